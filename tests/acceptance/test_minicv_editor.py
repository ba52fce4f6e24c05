"""The mini-CV editor's journeys, driven as a person does: real X input on a display of the
suite's own, and only what a person sees or gets checked.

Run: /usr/bin/python3 test_minicv_editor.py --vokira BUILD/vokira --batch BUILD/vokira-batch
     --examples SOURCE/examples
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import wait_until  # noqa: E402
from program import name, role, showing, walk  # noqa: E402
from journeys import SUITE, Journey, run, setUpModule, tearDownModule  # noqa: E402,F401
import program as program_module  # noqa: E402

# The example's own zone titles and colour (0xBBGGRR in the file).
TITLES = ["Formation", "Expérience professionnelle", "Langues", "Centres d'intérêt"]
COLOUR = (0xE4, 0xED, 0xF5)
CLEAN = (0x00, 0x80, 0x00)


class MiniCvEditorJourneys(Journey):

    def setUp(self):
        super().setUp()
        self.cv = os.path.join(self.work, "examples", "cv-demo.vk4")

    # ---- Steps a person takes

    def editor(self, end="fin"):
        return wait_until(lambda: next((w for w in self.program.windows()
                                        if self.program.find(w, "push button", end, wait=0)),
                                       None), what="the mini-CV editor")

    def editor_menu(self, editor, *path):
        """A click on the editor's background opens its menu; then down it."""
        extents = editor.queryComponent().getExtents(program_module.pyatspi.DESKTOP_COORDS)
        self.program.choose_at(extents.x + 3, extents.y + extents.height // 2, *path)

    def pixel(self, x, y):
        return SUITE.desktop.grab().convert("RGB").getpixel((x, y))

    def window_colour(self, editor):
        extents = editor.queryComponent().getExtents(program_module.pyatspi.DESKTOP_COORDS)
        return self.pixel(extents.x + 3, extents.y + 10)

    def indicator(self, editor, end="fin"):
        button = self.program.find(editor, "push button", end)
        extents = button.queryComponent().getExtents(program_module.pyatspi.DESKTOP_COORDS)
        return self.pixel(extents.x + extents.width // 2, extents.y - 3)

    def field_beside(self, editor, caption):
        """The entry field on the row of a label, right of it, as a person finds it."""
        label = self.program.find(editor, "label", caption)
        at = label.queryComponent().getExtents(program_module.pyatspi.DESKTOP_COORDS)
        row = at.y + at.height // 2

        def beside(node):
            box = node.queryComponent().getExtents(program_module.pyatspi.DESKTOP_COORDS)
            return box.x > at.x and box.y <= row <= box.y + box.height
        return next(node for node in walk(editor)
                    if role(node) == "text" and showing(node) and beside(node))

    @staticmethod
    def typed(field):
        text = field.queryText()
        return text.getText(0, text.characterCount)

    def assert_titles(self, editor):
        for title in TITLES:
            self.program.find(editor, "label", title)

    # ---- Journeys

    def test_the_cv_survives_reopening_languages_and_element_boxes(self):
        with open(self.cv, "rb") as f:
            original = f.read()
        before = self.info(self.cv)
        self.start()
        # Read from the main window into the editor, which then opens on it.
        self.program.choose("Mini-CV", "Charger")
        self.program.enter_file_name(self.open_file_dialog(), self.cv)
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
        self.program.enter_file_name(self.open_file_dialog(), self.cv)
        question = self.program.box()
        self.program.answer(question, "Oui")
        wait_until(lambda: not self.program.boxes(), what="the save to end")
        with open(self.cv, "rb") as f:
            self.assertEqual(original, f.read())
        self.assertEqual(before, self.info(self.cv))
        self.assertEqual(CLEAN, self.indicator(editor))

    def test_typing_taken_back_with_the_keys(self):
        self.start()
        self.program.choose("Mini-CV", "Charger")
        self.program.enter_file_name(self.open_file_dialog(), self.cv)
        self.program.choose("Mini-CV", "Editer")
        editor = self.editor()
        self.assertEqual(CLEAN, self.indicator(editor))
        field = self.field_beside(editor, "Prénom")
        before = self.typed(field)

        # Typed at the end of the first name: the CV differs from its file.
        self.program.click(field)
        SUITE.desktop.key("End")
        SUITE.desktop.type_text(" Marie")
        wait_until(lambda: self.typed(field) == before + " Marie", what="the typed name")
        wait_until(lambda: self.indicator(editor) != CLEAN, what="the indicator to turn red")

        # Ctrl+Z in the field takes the whole burst back: as read, green again.
        SUITE.desktop.key("ctrl+z")
        wait_until(lambda: self.typed(field) == before, what="the name as read")
        wait_until(lambda: self.indicator(editor) == CLEAN, what="the indicator to turn green")

        # Ctrl+Shift+Z does it again, and the menu offers both.
        SUITE.desktop.key("ctrl+shift+z")
        wait_until(lambda: self.typed(field) == before + " Marie", what="the name typed again")
        wait_until(lambda: self.indicator(editor) != CLEAN, what="the indicator to turn red")
        self.editor_menu(editor, "Annuler")
        wait_until(lambda: self.typed(field) == before, what="the name as read")
        wait_until(lambda: self.indicator(editor) == CLEAN, what="the indicator to turn green")
        # Nothing left to save: "fin" asks nothing.
        self.program.press_button(editor, "fin")
        self.program.main_window()
        self.assertEqual([], self.program.no_box_within(1))

    def test_the_editor_offers_the_printer_calibration_in_its_language(self):
        self.start()
        self.program.choose("Mini-CV", "Editer")
        editor = self.editor()
        self.editor_menu(editor, "language", "anglais")
        editor = self.editor("end")
        # The suite has no printer: the calibration says so, in English, as printing does.
        self.editor_menu(editor, "Printer calibration…")
        box = self.program.box()
        self.assertIn("No printer defined, you will not be able to launch printing - Warning 10",
                      self.program.box_texts(box))
        self.program.answer(box, "OK")
        wait_until(lambda: not self.program.boxes(), what="the notice to close")

    def unnamed_fields(self, editor):
        """What a screen reader would read as "edit" and nothing more, or as a bare number."""
        return [f"{role(node)} {name(node)!r}" for node in walk(editor)
                if role(node) in ("text", "combo box", "spin button") and showing(node)
                and (not name(node) or name(node).isdigit())]

    def shown_windows(self):
        """The program's windows the X server shows, its menus among them."""
        return set(SUITE.desktop.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                                      str(self.program.process.pid), "--name", ""],
                                     check=False).split())

    def menu_opened_with(self, key, first_item=None):
        """A key pressed on the button that has the focus opens its menu: a window more
        shows, and Down lights its first item when it has one to offer."""
        before = self.shown_windows()
        self.program._pump()
        self.program.highlighted = None
        SUITE.desktop.key(key)
        wait_until(lambda: self.shown_windows() - before, what=f"a menu to open on {key}")
        if first_item:
            self.program._highlight(first_item)
        SUITE.desktop.key("Escape")
        wait_until(lambda: not self.shown_windows() - before, what="the menu to close")

    def test_every_field_is_named_and_html_and_tests_are_buttons(self):
        self.start()
        self.program.choose("Mini-CV", "Editer")
        editor = self.editor()
        self.assertEqual([], self.unnamed_fields(editor))
        self.program.find(editor, "text", "Prénom")
        self.program.find(editor, "combo box", "largeur (%)")
        self.program.find(editor, "push button", "HTML")
        self.program.find(editor, "push button", "Tests")

        # In German the fields are named in German, the nationality's among them.
        self.editor_menu(editor, "language", "allemand")
        editor = self.editor("Ende")
        self.assertEqual([], self.unnamed_fields(editor))
        self.program.find(editor, "text", "Staatsangehoerigkeit")
        self.program.find(editor, "combo box", "Breite (%)")

        # From "ok", Tab reaches "HTML", whose menu Space and Return open; Tab again,
        # "Tests", whose menu they open too (without a printer nor a file, its items are
        # offered but not at hand).
        self.program.press_button(editor, "ok")
        SUITE.desktop.key("Tab")
        self.menu_opened_with("space", "Explorer")
        self.menu_opened_with("Return", "Explorer")
        SUITE.desktop.key("Tab")
        self.menu_opened_with("space")
        self.menu_opened_with("Return")


if __name__ == "__main__":
    sys.exit(run())
