"""What the suite's journeys share: the desktop started once for a run, a folder of each
journey's own with a copy of the examples, the program started as a person starts it, and
the batch tool's reading of a file.

A journey module calls run() as its main; setUpModule and tearDownModule come from here.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from desktop import Desktop, wait_until
from program import Program, role

NO_PRINTER = "Aucune imprimante définie, vous ne pourrez pas lancer d'impression - Avertissement 10"


class Suite:
    """The run's command-line options and desktop."""
    options = None
    desktop = None


SUITE = Suite()


def setUpModule():
    SUITE.desktop = Desktop()


def tearDownModule():
    if SUITE.desktop:
        SUITE.desktop.stop()


class Journey(unittest.TestCase):

    def setUp(self):
        self.program = None
        self.work = os.path.join(SUITE.desktop.folder, self.id().rsplit(".", 1)[-1])
        os.makedirs(self.work)
        # The examples beside the run's home, so that what is saved never lands in the sources.
        shutil.copytree(SUITE.options.examples, os.path.join(self.work, "examples"))

    def tearDown(self):
        if self.program:
            result = self._outcome.result
            if any(test is self for test, _ in result.errors + result.failures):
                # Kept after the run, for a person to look at.
                shots = os.path.join(tempfile.gettempdir(), "vokira-acceptance-failures")
                os.makedirs(shots, exist_ok=True)
                shot = os.path.join(shots, self.id().rsplit(".", 1)[-1] + ".png")
                SUITE.desktop.screenshot(shot)
                sys.stderr.write(f"screen at the failure: {shot}\n")
                sys.stderr.write(f"program output:\n{self.program.output()}\n")
            self.program.stop()

    def start(self, *arguments):
        """Starts the program in the run's folder; the warning about printers is answered."""
        home = os.path.join(self.work, "home")
        os.makedirs(home, exist_ok=True)
        self.program = Program(SUITE.desktop, SUITE.options.vokira, arguments, home=home)
        box = self.program.box(timeout=30)
        self.assertIn(NO_PRINTER, self.program.box_texts(box))
        self.program.answer(box, "OK")
        self.main = self.program.main_window()
        return self.program

    def open_file_dialog(self):
        """The file dialog once it shows."""
        return wait_until(lambda: next((w for w in self.program.boxes()
                                        if self.program.find(w, "push button", "Annuler", wait=0)
                                        and role(w) in ("dialog", "file chooser")), None),
                          what="the file dialog")

    def info(self, path):
        result = subprocess.run([SUITE.options.batch, "info", path], capture_output=True,
                                text=True, env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        self.assertEqual(result.returncode, 0, result.stderr)
        return json.loads(result.stdout)


def run():
    parser = argparse.ArgumentParser()
    parser.add_argument("--vokira", required=True)
    parser.add_argument("--batch", required=True)
    parser.add_argument("--examples", required=True)
    options, rest = parser.parse_known_args()
    for option in ("vokira", "batch", "examples"):
        setattr(options, option, os.path.abspath(getattr(options, option)))
    SUITE.options = options
    # A missing tool fails setUpModule, which fails the run with the tool's name.
    result = unittest.main(module="__main__", argv=[sys.argv[0], *rest], exit=False,
                           verbosity=2)
    return 0 if result.result.wasSuccessful() else 1
