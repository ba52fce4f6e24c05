"""The card editor's journeys, driven as a person does: real X input on a display of the
suite's own, and only what a person sees or gets checked.

Run: /usr/bin/python3 test_card_editor.py --vokira BUILD/vokira --batch BUILD/vokira-batch
     --examples SOURCE/examples
"""

import io
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from desktop import wait_until  # noqa: E402
from journeys import SUITE, Journey, run, setUpModule, tearDownModule  # noqa: E402,F401
from program import name, role, showing, walk  # noqa: E402

UNSAVED = "Vous avez des changements non transférés dans la sauvegarde"
MAIN_TITLE = "édition de cartes"

# The roles of what a person operates or reads on the main window.
CONTROL_ROLES = {"push button", "frame", "check box", "combo box", "slider", "text", "panel",
                 "label", "menu item", "menu", "check menu item", "radio menu item", "list", "list item",
                 "image"}


class CardEditorJourneys(Journey):

    def setUp(self):
        super().setUp()
        self.example = os.path.join(self.work, "examples", "carte-demo.vk1")

    # ---- Steps a person takes

    def group(self, caption):
        return self.program.find(self.main, "panel", caption)

    def entry(self, group, caption):
        return self.program.find(self.group(group), "combo box", caption)

    def increment(self, group, caption, text):
        self.program.type_into(self.entry(group, caption), text)

    def file_dialog(self, *menu_path):
        self.program.choose(*menu_path)
        return self.open_file_dialog()

    def save_as(self, path):
        dialog = self.file_dialog("fichier", "Sauvegarder")
        self.program.enter_file_name(dialog, path)
        wait_until(lambda: os.path.exists(path), what=f"{path} to be written")

    def load(self, path):
        dialog = self.file_dialog("fichier", "Charger")
        self.program.enter_file_name(dialog, path)

    def assert_no_box(self, seconds):
        boxes = self.program.no_box_within(seconds)
        self.assertEqual([], [(name(b), self.program.box_texts(b)) for b in boxes])

    # ---- Journeys

    def test_start_without_a_file(self):
        self.start()
        self.assertEqual([MAIN_TITLE], self.program.titles())
        for caption in ("CADRE 1", "CADRE 2", "CARTE", "ICONE"):
            self.group(caption)

    def test_every_control_of_the_main_window_has_a_name(self):
        self.start(self.example)
        unnamed = []
        for node in walk(self.main):
            if role(node) in CONTROL_ROLES and not name(node) and showing(node):
                parent = node.parent
                unnamed.append(f"{role(node)} in {role(parent)} {name(parent)!r}")
        self.assertEqual([], unnamed)

    def test_open_the_example(self):
        self.start()
        self.load(self.example)
        self.assert_no_box(2)
        wait_until(lambda: self.program.titles() == [self.example[:-len(".vk1")]],
                   what="the title to name the card")
        self.program.press_button(self.main, " voir carte")
        self.program.find(self.main, "push button", "masquer")

    def test_increments_typed_with_enter(self):
        before = self.info(self.example)
        self.start(self.example)
        # The example's frame 1 is transparent; frames move once both are opaque.
        self.program.click(self.program.find(self.group("CADRE 1"), "check box", "T1"))
        self.increment("CADRE 1", "largeur", "largeur+12")
        self.increment("CADRE 2", "hauteur", "hauteur -4")
        self.increment("CARTE", "longueur", "longueur+6")
        self.increment("ICONE", "marge", "marge+5")
        self.assert_no_box(1)
        saved = os.path.join(self.work, "grown.vk1")
        self.save_as(saved)
        after = self.info(saved)
        self.assertEqual(before["frames"][0]["width"] + 12, after["frames"][0]["width"])
        self.assertEqual(before["frames"][1]["top"] - 4, after["frames"][1]["top"])
        self.assertEqual(before["height"] + 6, after["height"])
        self.assertEqual(before["icon"]["left"] + 5, after["icon"]["left"])

    def test_fonts_through_the_font_dialog(self):
        self.start(self.example)
        group = self.group("CADRE 1")
        self.program.click(self.program.find(group, "push button", "fonte en-tête "))
        # Without a printer, the first font choice says the fonts are the screen's.
        notice = self.program.box()
        if name(notice) != "Police":
            self.program.answer(notice, "OK")
        dialog = self.program.window("Police")
        self.program.type_into(self.program.find(dialog, "text", "Taille :"), "18", then=None)
        self.program.answer(dialog, "OK")
        with_header = os.path.join(self.work, "header.vk1")
        self.save_as(with_header)
        self.program.click(self.program.find(group, "push button", "fonte"))
        dialog = self.program.window("Police")
        self.program.type_into(self.program.find(dialog, "text", "Taille :"), "11", then=None)
        self.program.answer(dialog, "OK")
        with_body = os.path.join(self.work, "body.vk1")
        self.save_as(with_body)
        header_line = self.info(with_header)["frames"][0]["lines"][0]["runs"][0]
        frame = self.info(with_body)["frames"][0]
        self.assertEqual(18, header_line["size"])
        self.assertEqual(11, frame["bodyFont"]["size"])
        # The body font leaves the header line as the header font made it.
        self.assertEqual(header_line, frame["lines"][0]["runs"][0])
        self.assertEqual(11, frame["lines"][1]["runs"][0]["size"])

    def test_background_colour(self):
        self.start(self.example)
        self.program.click(self.program.find(self.group("CADRE 2"), "push button",
                                              "couleur de fond"))
        dialog = self.program.window("Sélectionner une couleur")
        self.program.type_into(self.program.find(dialog, "text", "HTML :"), "#336699", then=None)
        self.program.answer(dialog, "OK")
        saved = os.path.join(self.work, "colour.vk1")
        self.save_as(saved)
        self.assertEqual("#336699", self.info(saved)["frames"][1]["backgroundColor"].lower())

    def test_reload_with_the_card_window_shown(self):
        # Started as from a shell in the example's folder, with a relative name.
        os.makedirs(os.path.join(self.work, "home"), exist_ok=True)
        relative = os.path.relpath(self.example, os.path.join(self.work, "home"))
        self.start(relative)
        self.assertEqual([self.example[:-len(".vk1")]], self.program.titles())
        self.program.press_button(self.main, " voir carte")
        self.program.find(self.main, "push button", "masquer")
        self.load(self.example)
        self.assert_no_box(3)
        self.assertIn(self.example[:-len(".vk1")], self.program.titles())

    def test_save_under_a_new_name(self):
        self.start(self.example)
        saved = os.path.join(self.work, "neu.vk1")
        self.save_as(saved)
        wait_until(lambda: self.program.titles() == [saved[:-len(".vk1")]],
                   what="the title to follow the saved name")

    def test_quit_with_unsaved_changes_asks(self):
        self.start(self.example)
        self.increment("ICONE", "marge", "marge+5")
        self.program.choose("fichier", "Quitter")
        box = self.program.box()
        self.assertIn(UNSAVED + " : voulez-vous les sauvegarder ?", self.program.box_texts(box))
        self.program.answer(box, "Annuler")
        self.assertFalse(self.program.ended(timeout=1))
        self.program.choose("fichier", "Quitter")
        self.program.answer(self.program.box(), "Non")
        self.assertTrue(self.program.ended())

    def test_quit_without_changes_is_not_asked(self):
        self.start(self.example)
        self.program.choose("fichier", "Quitter")
        if not self.program.ended():
            self.fail(f"not ended; boxes: {[self.program.box_texts(b) for b in self.program.boxes()]}")

    def test_export_pdf(self):
        self.start(self.example)
        pdf = os.path.join(self.work, "carte.pdf")
        dialog = self.file_dialog("fichier", "Exporter en PDF…")
        self.program.enter_file_name(dialog, pdf)
        wait_until(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, what="the PDF")
        with open(pdf, "rb") as data:
            content = data.read()
        self.assertTrue(content.startswith(b"%PDF-"))
        self.assertIn(b"%%EOF", content[-64:])

    def test_card_sheet_layout_with_crop_marks(self):
        """A pre-cut card sheet chosen in the layout dialog, with crop marks, in the PDF."""
        self.start(self.example)
        self.program.choose("fichier", "Disposition des cartes…")
        dialog = self.program.window("Vokira : disposition des cartes")
        # The list opens on the design's layout (a combo box is named by what
        # it shows); the A4 sheet of 2 x 5 cards is the fourth, below the two
        # centred ones.
        self.program.click(self.program.find(dialog, "combo box", "disposition d'origine"))
        time.sleep(0.3)
        for _ in range(3):
            SUITE.desktop.key("Down")
        SUITE.desktop.key("Return")
        self.program.find(dialog, "combo box", "A4 2x5 85x55 mm centré")
        self.program.find(dialog, "label", "A4 2x5 card 85x55 mm first 20,11 mm pitch 85,55 mm")
        self.program.click(self.program.find(dialog, "check box", "traits de coupe"))
        self.program.press_button(dialog, "OK")
        wait_until(lambda: dialog not in self.program.windows(), what="the dialog to close")
        pdf = os.path.join(self.work, "feuille.pdf")
        self.program.enter_file_name(self.file_dialog("fichier", "Exporter en PDF…"), pdf)
        wait_until(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, what="the PDF")
        text = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
        self.assertEqual(10, text.count("Anne Lefèvre"))
        # The first card's corner, 20 mm and 11 mm in: its crop mark stands
        # above it in the margin, at a tenth of a millimetre a pixel.
        page = os.path.join(self.work, "feuille")
        subprocess.run(["pdftoppm", "-r", "254", "-gray", "-singlefile", pdf, page], check=True)
        from PIL import Image
        picture = Image.open(page + ".pgm")
        self.assertLess(min(picture.getpixel((x, 80)) for x in range(198, 203)), 128)
        self.assertEqual(255, picture.getpixel((150, 80)))

    def test_copy_to_the_clipboard(self):
        from PIL import Image, ImageChops
        self.start(self.example)
        self.program.press_button(self.main, "Presse Papier")
        copied = wait_until(SUITE.desktop.clipboard_png, what="a picture on the clipboard")
        drawn = os.path.join(self.work, "drawn.png")
        subprocess.run([SUITE.options.batch, "png", self.example, drawn], check=True,
                       capture_output=True, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        clipboard = Image.open(io.BytesIO(copied)).convert("RGB")
        expected = Image.open(drawn).convert("RGB")
        self.assertEqual(expected.size, clipboard.size)
        self.assertIsNone(ImageChops.difference(expected, clipboard).getbbox())

    def test_start_up_icon_is_copied(self):
        # The start-up card shows a small picture of its own in the icon box; the copy (as the
        # paper) had the box empty.
        from PIL import Image
        self.start()
        self.program.press_button(self.main, "Presse Papier")
        copied = wait_until(SUITE.desktop.clipboard_png, what="a picture on the clipboard")
        box = Image.open(io.BytesIO(copied)).convert("RGB").crop((8, 24, 40, 56))
        stroke = [p for p in box.getdata() if p[0] > 100 and p[1] < 60 and p[2] > 100]
        self.assertGreater(len(stroke), 20)

    def test_language_switch_and_back(self):
        self.start()
        # The window starts with its own captions; a switch puts the catalogue's
        # French ones, a few of which are spelt otherwise ("Presse-papier").
        self.program.choose("contrôle", "language", "français")
        # With the card shown, its toggle names the hiding in every language.
        self.program.press_button(self.main, "Voir carte")
        self.program.find(self.main, "push button", "masquer")
        french = self.captions()
        self.program.choose("Contrôle", "Language", "Anglais")
        wait_until(lambda: self.program.find(self.main, "panel", "FRAME 1", wait=0),
                   what="English captions")
        self.program.find(self.main, "push button", "hide")
        self.assertIn("Export as PDF…", self.program.menu_captions("File"))
        self.program.choose("Control", "Language", "French")
        wait_until(lambda: self.program.find(self.main, "panel", "CADRE 1", wait=0),
                   what="French captions")
        self.maxDiff = None
        self.assertEqual(french, self.captions())
        self.assertIn("Exporter en PDF…", self.program.menu_captions("Fichier"))

    def captions(self):
        return [(role(n), name(n)) for n in walk(self.main)
                if role(n) in ("push button", "check box", "panel", "label") and showing(n)]


if __name__ == "__main__":
    sys.exit(run())
