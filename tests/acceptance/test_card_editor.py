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
import program as program_module  # noqa: E402

UNSAVED = "Vous avez des changements non transférés dans la sauvegarde"
MAIN_TITLE = "édition de cartes"


def title(path, unsaved=False):
    """The main window's title for a card file."""
    return os.path.basename(path) + ("*" if unsaved else "") + " — Vokira"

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

    def choose_font_size(self, group, button, size, first=False):
        """Opens a frame's font dialog and sets the size."""
        self.program.click(self.program.find(self.group(group), "push button", button))
        if first:
            # Without a printer, the first font choice says the fonts are the screen's.
            notice = self.program.box()
            if name(notice) != "Police":
                self.program.answer(notice, "OK")
        dialog = self.program.window("Police")
        self.program.type_into(self.program.find(dialog, "text", "Taille :"), size, then=None)
        self.program.answer(dialog, "OK")

    def choose_colour(self, group, html):
        self.program.click(self.program.find(self.group(group), "push button", "couleur de fond"))
        dialog = self.program.window("Sélectionner une couleur")
        self.program.type_into(self.program.find(dialog, "text", "HTML :"), html, then=None)
        self.program.answer(dialog, "OK")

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
        wait_until(lambda: self.program.titles() == [title(self.example)],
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

    def test_reset_boxes_and_the_pattern_box(self):
        before = self.info(self.example)
        self.start(self.example)
        # With the example's frame 1 transparent, a card change first tells
        # that it waits for opaque frames.
        self.program.click(self.program.find(self.group("CADRE 1"), "check box", "T1"))
        self.increment("CARTE", "largeur", "largeur+10")
        self.increment("ICONE", "marge", "marge+5")
        grown = os.path.join(self.work, "grown.vk1")
        self.save_as(grown)
        self.assertEqual(before["width"] + 10, self.info(grown)["width"])
        self.assertEqual(before["icon"]["left"] + 5, self.info(grown)["icon"]["left"])
        # Each reset box, named after the entry beside it, puts that entry's
        # size or place back as the card was read.
        reset = "remise à l'état initial : "
        self.program.click(self.program.find(self.group("CARTE"), "check box", reset + "largeur"))
        self.program.click(self.program.find(self.group("ICONE"), "check box", reset + "marge"))
        # The pattern box goes round dim, brush, stretch; the word beside it
        # says which. The word is read afresh, not from the bus's cache.
        card = self.group("CARTE")
        motif = self.program.find(card, "check box", "MOTIF ")
        mode = self.program.find(card, "label", "dim")

        def shown():
            program_module.pyatspi.Atspi.Accessible.clear_cache(mode)
            return name(mode)
        for word in ("brush", "stretch", "dim"):
            self.program.click(motif)
            wait_until(lambda: shown() == word, what=f"the pattern mode {word!r}")
        self.assert_no_box(1)
        saved = os.path.join(self.work, "reset.vk1")
        self.save_as(saved)
        after = self.info(saved)
        self.assertEqual(before["width"], after["width"])
        self.assertEqual(before["height"], after["height"])
        self.assertEqual(before["icon"]["left"], after["icon"]["left"])

    def test_fonts_through_the_font_dialog(self):
        self.start(self.example)
        self.choose_font_size("CADRE 1", "fonte en-tête ", "18", first=True)
        with_header = os.path.join(self.work, "header.vk1")
        self.save_as(with_header)
        self.choose_font_size("CADRE 1", "fonte", "11")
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
        self.choose_colour("CADRE 2", "#336699")
        saved = os.path.join(self.work, "colour.vk1")
        self.save_as(saved)
        self.assertEqual("#336699", self.info(saved)["frames"][1]["backgroundColor"].lower())

    def test_reload_with_the_card_window_shown(self):
        # Started as from a shell in the example's folder, with a relative name.
        os.makedirs(os.path.join(self.work, "home"), exist_ok=True)
        relative = os.path.relpath(self.example, os.path.join(self.work, "home"))
        self.start(relative)
        self.assertEqual([title(self.example)], self.program.titles())
        self.program.press_button(self.main, " voir carte")
        self.program.find(self.main, "push button", "masquer")
        self.load(self.example)
        self.assert_no_box(3)
        self.assertIn(title(self.example), self.program.titles())

    def test_save_under_a_new_name(self):
        self.start(self.example)
        saved = os.path.join(self.work, "neu.vk1")
        self.save_as(saved)
        wait_until(lambda: self.program.titles() == [title(saved)],
                   what="the title to follow the saved name")
        self.program.find(self.main, "label", "Enregistré : neu.vk1")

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

    def test_load_with_unsaved_changes_asks(self):
        self.start(self.example)
        self.increment("ICONE", "marge", "marge+5")
        self.wait_for_title(title(self.example, unsaved=True))
        self.program.choose("fichier", "Charger")
        box = self.program.box()
        self.assertIn(UNSAVED + " : voulez-vous les sauvegarder ?", self.program.box_texts(box))
        self.program.answer(box, "Annuler")
        # Nothing replaced: the card keeps its change and its mark.
        self.assert_no_box(1)
        self.wait_for_title(title(self.example, unsaved=True))
        self.program.choose("fichier", "Charger")
        self.program.answer(self.program.box(), "Non")
        self.program.enter_file_name(self.open_file_dialog(), self.example)
        self.wait_for_title(title(self.example))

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

    def test_keys_alone_reach_the_commands(self):
        """Tab, Alt and a letter, F10, the arrows and Ctrl+E: no mouse at all."""
        self.start(self.example)
        panels = ("fichier", "éléments", "contrôle", "Mini-CV", "aide")
        # A screen reader offers each panel as a button that opens a menu.
        def offered(node):
            actions = node.queryAction()
            return role(node), [actions.getName(i) for i in range(actions.nActions)][:1]
        self.assertEqual({caption: ("push button", ["ShowMenu"]) for caption in panels},
                         {caption: offered(self.program.find(self.main, None, caption))
                          for caption in panels})

        def tab_to(accept, what):
            for _ in range(80):
                node = self.program.focused(self.main)
                if node is not None and accept(node):
                    return node
                self.desktop_key("Tab")
                time.sleep(0.05)
            raise AssertionError(f"Tab never reached {what}")

        # Tab reaches "fichier"; Return opens its menu on its first item.
        tab_to(lambda node: name(node) == "fichier", "the file panel")
        self.assertEqual("Charger", self.program.open_menu_by_keys("Return"))
        self.desktop_key("Escape")

        # From an entry field: Alt+F opens the same menu, Ctrl+E the PDF export,
        # and the file name typed goes into the dialog, not into the entry.
        def typed(field):
            texts = [node.queryText() for node in walk(field) if role(node) == "text"]
            return [text.getText(0, text.characterCount) for text in texts]
        field = tab_to(lambda node: role(node) == "combo box" and name(node) == "largeur",
                       "an entry field")
        before = typed(field)
        self.assertEqual("Charger", self.program.open_menu_by_keys("alt+f"))
        self.desktop_key("Escape")
        pdf = os.path.join(self.work, "keys.pdf")
        self.desktop_key("ctrl+e")
        dialog = self.open_file_dialog()
        SUITE.desktop.type_text(pdf)
        self.desktop_key("Return")
        wait_until(lambda: dialog not in self.program.windows(), what="the export dialog to close")
        wait_until(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, what="the PDF")
        self.assertEqual(before, typed(field))

        # F10 opens the first panel; Right goes on to the next panel's menu.
        self.program.open_menu_by_keys("F10")
        self.desktop_key("Right")
        self.program.go_down_to("accès carte")
        self.desktop_key("Escape")
        self.program.open_menu_by_keys("F10")
        self.program.go_down_to("Disposition des cartes…")
        layouts = self.program.window("Vokira : disposition des cartes")
        self.desktop_key("Escape")
        wait_until(lambda: layouts not in self.program.windows(), what="the layout dialog to close")

        # Alt+M: the mini-CV editor.
        self.program.open_menu_by_keys("alt+m")
        self.program.go_down_to("Editer")
        wait_until(lambda: next((w for w in self.program.windows()
                                 if self.program.find(w, "push button", "fin", wait=0)), None),
                   what="the mini-CV editor")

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
        self.program.find(dialog, "label", "A4 : 2 × 5 cartes de 85 × 55 mm, la première à 20 mm "
                          "du bord gauche et 11 mm du haut, au pas de 85 × 55 mm")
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

    def wait_for_title(self, expected):
        # The card window, when shown, has its own.
        wait_until(lambda: expected in self.program.titles(),
                   what=f"the title {expected!r}; it reads {self.program.titles()}")

    def opaque_and_saved(self):
        """The example with both frames opaque, saved as it is: nothing left to undo."""
        self.program.click(self.program.find(self.group("CADRE 1"), "check box", "T1"))
        self.wait_for_title(title(self.example, unsaved=True))
        self.focus_main()
        self.desktop_key("ctrl+s")
        self.wait_for_title(title(self.example))
        return self.info(self.example)

    def desktop_key(self, *keys):
        SUITE.desktop.key(*keys)

    def focus_main(self):
        """Clicks the main window's bare corner, so that the keys go to it and nothing else."""
        extents = self.main.queryComponent().getExtents(0)
        SUITE.desktop.click_at(extents.x + 3, extents.y + 3)

    def test_undo_and_redo(self):
        self.start(self.example)
        before = self.opaque_and_saved()
        self.increment("CADRE 1", "largeur", "largeur+12")
        self.choose_font_size("CADRE 2", "fonte", "18", first=True)
        self.choose_colour("CADRE 2", "#336699")
        self.wait_for_title(title(self.example, unsaved=True))

        self.focus_main()
        self.desktop_key("ctrl+z", "ctrl+z", "ctrl+z")
        self.wait_for_title(title(self.example))
        undone = os.path.join(self.work, "undone.vk1")
        self.save_as(undone)
        as_loaded = self.info(undone)
        for key in ("width", "height", "backgroundColor"):
            self.assertEqual(before[key], as_loaded[key])
        self.assertEqual(before["frames"][0]["width"], as_loaded["frames"][0]["width"])
        self.assertEqual(before["frames"][1]["bodyFont"], as_loaded["frames"][1]["bodyFont"])
        self.assertEqual(before["frames"][1]["backgroundColor"],
                         as_loaded["frames"][1]["backgroundColor"])

        self.focus_main()
        self.desktop_key("ctrl+shift+z", "ctrl+shift+z", "ctrl+shift+z")
        self.wait_for_title(title(undone, unsaved=True))
        redone = os.path.join(self.work, "redone.vk1")
        self.save_as(redone)
        changed = self.info(redone)
        self.assertEqual(before["frames"][0]["width"] + 12, changed["frames"][0]["width"])
        self.assertEqual(18, changed["frames"][1]["bodyFont"]["size"])
        self.assertEqual("#336699", changed["frames"][1]["backgroundColor"].lower())
        self.assertIn("Annuler", self.program.menu_captions("éléments"))

    def test_drag_a_frame_on_the_card(self):
        # Frame 1 of the example has 7 pixels to its right and 50 to its left.
        self.start(self.example)
        before = self.opaque_and_saved()["frames"][0]
        self.program.press_button(self.main, " voir carte")
        self.program.find(self.main, "push button", "masquer")
        corner = wait_until(lambda: SUITE.desktop.window_geometry(self.program.process.pid, "carte"),
                            what="the card window")
        x = corner[0] + before["left"] + before["width"] // 2
        y = corner[1] + before["top"] + before["height"] // 2
        SUITE.desktop.drag(x, y, -20, 0)
        moved_left = before["left"] - 20
        self.program.find(self.main, "label",
                          f"CADRE 1 : bord gauche {moved_left}, hauteur {before['top']}, "
                          f"largeur {before['width']}, longueur {before['height']}")
        self.wait_for_title(title(self.example, unsaved=True))
        moved = os.path.join(self.work, "moved.vk1")
        self.save_as(moved)
        self.assertEqual(moved_left, self.info(moved)["frames"][0]["left"])
        self.assertEqual(before["top"], self.info(moved)["frames"][0]["top"])
        self.focus_main()
        self.desktop_key("ctrl+z")
        self.wait_for_title(title(moved, unsaved=True))
        back = os.path.join(self.work, "back.vk1")
        self.save_as(back)
        self.assertEqual(before["left"], self.info(back)["frames"][0]["left"])

    def test_recent_files_survive_a_restart(self):
        self.start()
        self.load(self.example)
        self.wait_for_title(title(self.example))
        second = os.path.join(self.work, "seconde.vk1")
        self.save_as(second)
        self.load(self.example)
        self.wait_for_title(title(self.example))
        expected = [self.example, second]
        self.assertEqual(expected, self.program.submenu_captions("fichier", "Fichiers récents"))
        self.program.choose("fichier", "Quitter")
        self.assertTrue(self.program.ended())
        self.start()
        self.assertEqual(expected, self.program.submenu_captions("fichier", "Fichiers récents"))
        # A card gone from its folder is said and taken off the list.
        os.remove(second)
        self.program.choose("fichier", "Fichiers récents", second)
        box = self.program.box()
        self.assertIn("Ce fichier n'existe plus ; il est retiré de la liste : " + second,
                      self.program.box_texts(box))
        self.program.answer(box, "OK")
        self.assertEqual([self.example],
                         self.program.submenu_captions("fichier", "Fichiers récents"))

    def test_svg_icon_and_png_pattern_export_sharp(self):
        from PIL import Image
        icon = os.path.join(self.work, "rond.svg")
        with open(icon, "w") as out:
            out.write('<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
                      'viewBox="0 0 32 32"><circle cx="16" cy="16" r="15" fill="#ff00ff"/></svg>')
        pattern = os.path.join(self.work, "papier.png")
        Image.new("RGB", (40, 40), (255, 255, 220)).save(pattern)
        self.start(self.example)
        dialog = self.file_dialog("éléments", "Icone")
        self.program.enter_file_name(dialog, icon)
        dialog = self.file_dialog("éléments", "Motif")
        self.program.enter_file_name(dialog, pattern)
        self.assert_no_box(1)
        pdf = os.path.join(self.work, "vectoriel.pdf")
        dialog = self.file_dialog("fichier", "Exporter en PDF…")
        self.program.enter_file_name(dialog, pdf)
        wait_until(lambda: os.path.exists(pdf) and os.path.getsize(pdf) > 0, what="the PDF")
        self.program.find(self.main, "label", "PDF écrit : vectoriel.pdf")
        subprocess.run(["pdftoppm", "-r", "600", "-f", "1", "-l", "1", "-png", pdf,
                        os.path.join(self.work, "page")], check=True)
        page = Image.open(os.path.join(self.work, "page-1.png")).convert("RGB")
        pixels = page.load()
        width, height = page.size

        def magenta(x, y):
            r, g, b = pixels[x, y]
            return g < 30 and r > 200 and b > 200

        top = next(y for y in range(height) if any(magenta(x, y) for x in range(0, width, 2)))
        # The first icon's left edge, row by row, down its upper part, where a
        # disc's edge moves sideways more than a pixel a row.
        middle = next(x for x in range(width) if magenta(x, top + 90))
        edges = [next(x for x in range(middle - 5, width) if magenta(x, row))
                 for row in range(top + 3, top + 26)]
        # Blown up from 32 pixels, the edge would stand still for six rows at
        # a time, in steps.
        still = sum(1 for a, b in zip(edges, edges[1:]) if a == b)
        self.assertLessEqual(still, 4, f"left edges from row {top + 3}: {edges}")
        # Nor is it blurred: from the paper to the ink in a pixel or two.
        row = top + 90
        ramp = [x for x in range(middle - 12, middle) if 30 < pixels[x, row][1] < 225]
        self.assertLessEqual(len(ramp), 3, f"edge at ({middle}, {row}): {ramp}")

    def captions(self):
        return [(role(n), name(n)) for n in walk(self.main)
                if role(n) in ("push button", "check box", "panel", "label") and showing(n)]


if __name__ == "__main__":
    sys.exit(run())
