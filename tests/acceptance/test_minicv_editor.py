"""The mini-CV editor's journeys, driven as a person does: real X input on a display of the
suite's own, and only what a person sees or gets checked.

Run: /usr/bin/python3 test_minicv_editor.py --vokira BUILD/vokira --batch BUILD/vokira-batch
     --examples SOURCE/examples
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import Desktop, wait_until  # noqa: E402
import program as program_module  # noqa: E402
from program import Program, name, role, showing, walk  # noqa: E402

OPTIONS = None
DESKTOP = None

NO_PRINTER = "Aucune imprimante définie, vous ne pourrez pas lancer d'impression - Avertissement 10"
# The example's own zone titles and colour (0xBBGGRR in the file).
TITLES = ["Formation", "Expérience professionnelle", "Langues", "Centres d'intérêt"]
COLOUR = (0xE4, 0xED, 0xF5)
CLEAN = (0x00, 0x80, 0x00)


def setUpModule():
    global DESKTOP
    DESKTOP = Desktop()


def tearDownModule():
    if DESKTOP:
        DESKTOP.stop()


class MiniCvEditorJourneys(unittest.TestCase):

    def setUp(self):
        self.program = None
        self.work = os.path.join(DESKTOP.folder, self.id().rsplit(".", 1)[-1])
        os.makedirs(self.work)
        shutil.copytree(OPTIONS.examples, os.path.join(self.work, "examples"))
        self.cv = os.path.join(self.work, "examples", "cv-demo.vk4")

    def tearDown(self):
        if self.program:
            result = self._outcome.result
            if any(test is self for test, _ in result.errors + result.failures):
                shots = os.path.join(tempfile.gettempdir(), "vokira-acceptance-failures")
                os.makedirs(shots, exist_ok=True)
                shot = os.path.join(shots, self.id().rsplit(".", 1)[-1] + ".png")
                DESKTOP.screenshot(shot)
                sys.stderr.write(f"screen at the failure: {shot}\n")
                sys.stderr.write(f"program output:\n{self.program.output()}\n")
            self.program.stop()

    # ---- Steps a person takes

    def start(self):
        home = os.path.join(self.work, "home")
        os.makedirs(home, exist_ok=True)
        self.program = Program(DESKTOP, OPTIONS.vokira, (), home=home)
        box = self.program.box(timeout=30)
        self.assertIn(NO_PRINTER, self.program.box_texts(box))
        self.program.answer(box, "OK")
        self.main = self.program.main_window()

    def editor(self, end="fin"):
        return wait_until(lambda: next((w for w in self.program.windows()
                                        if self.program.find(w, "push button", end, wait=0)),
                                       None), what="the mini-CV editor")

    def file_dialog(self):
        return wait_until(lambda: next((w for w in self.program.boxes()
                                        if self.program.find(w, "push button", "Annuler", wait=0)
                                        and role(w) in ("dialog", "file chooser")), None),
                          what="the file dialog")

    def editor_menu(self, editor, *path):
        """Clicks the editor's background, which opens its menu, and goes down it."""
        p = self.program
        p._pump()
        p.highlighted = None
        extents = editor.queryComponent().getExtents(program_module.pyatspi.DESKTOP_COORDS)
        DESKTOP.click_at(extents.x + 3, extents.y + extents.height // 2)
        for depth, caption in enumerate(path):
            item = p._highlight(caption)
            if depth == len(path) - 1:
                p.click(item)
            else:
                DESKTOP.key("Right")
                p._wait_for_highlight()

    def pixel(self, x, y):
        from PIL import Image
        shot = os.path.join(self.work, f"screen-{time.monotonic_ns()}.png")
        DESKTOP.screenshot(shot)
        return Image.open(shot).convert("RGB").getpixel((x, y))

    def window_colour(self, editor):
        extents = editor.queryComponent().getExtents(program_module.pyatspi.DESKTOP_COORDS)
        return self.pixel(extents.x + 3, extents.y + 10)

    def indicator(self, editor, end="fin"):
        button = self.program.find(editor, "push button", end)
        extents = button.queryComponent().getExtents(program_module.pyatspi.DESKTOP_COORDS)
        return self.pixel(extents.x + extents.width // 2, extents.y - 3)

    def assert_titles(self, editor):
        for title in TITLES:
            self.program.find(editor, "label", title)

    def info(self, path):
        result = subprocess.run([OPTIONS.batch, "info", path], capture_output=True, text=True,
                                env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)

    # ---- Journeys

    def test_the_cv_survives_reopening_languages_and_element_boxes(self):
        with open(self.cv, "rb") as f:
            original = f.read()
        before = self.info(self.cv)
        self.start()
        # Read from the main window into the editor, which then opens on it.
        self.program.choose("Mini-CV", "Charger")
        self.program.enter_file_name(self.file_dialog(), self.cv)
        self.program.choose("Mini-CV", "Editer")
        editor = self.editor()
        self.assert_titles(editor)
        self.assertEqual(COLOUR, self.window_colour(editor))

        # "fin", and opened again.
        self.program.press_button(editor, "fin")
        self.main = self.program.main_window()
        self.program.choose("Mini-CV", "Editer")
        editor = self.editor()
        self.assert_titles(editor)
        self.assertEqual(COLOUR, self.window_colour(editor))

        # English and back to French: the window's captions change, the CV's titles stay.
        self.editor_menu(editor, "language", "anglais")
        editor = self.editor("end")
        self.assert_titles(editor)
        self.editor_menu(editor, "language", "french")
        editor = self.editor()
        self.assert_titles(editor)

        # The box named after the zone titled "Langues" hides that zone, and shows it again.
        box = self.program.find(editor, "check box", "Langues")
        self.program.click(box)
        wait_until(lambda: not self.program.find(editor, "label", "Langues", wait=0),
                   what="the zone titled Langues to hide")
        self.program.find(editor, "label", "Formation")
        self.program.click(box)
        self.assert_titles(editor)
        self.assertEqual(CLEAN, self.indicator(editor))

        # Saved over itself: the file is as it was.
        self.editor_menu(editor, "sauvegarder")
        self.program.enter_file_name(self.file_dialog(), self.cv)
        question = self.program.box()
        self.program.answer(question, "Oui")
        wait_until(lambda: not self.program.boxes(), what="the save to end")
        with open(self.cv, "rb") as f:
            self.assertEqual(original, f.read())
        self.assertEqual(before, self.info(self.cv))
        self.assertEqual(CLEAN, self.indicator(editor))


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--vokira", required=True)
    parser.add_argument("--batch", required=True)
    parser.add_argument("--examples", required=True)
    OPTIONS, rest = parser.parse_known_args()
    for option in ("vokira", "batch", "examples"):
        setattr(OPTIONS, option, os.path.abspath(getattr(OPTIONS, option)))
    run = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    return 0 if run.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
