"""The built program, started on the suite's desktop and read through its accessibility tree.

pyatspi is imported only once the desktop runs: it finds the accessibility bus
through the session bus named in the environment at import.
"""

import os
import subprocess
import tempfile
import time

from desktop import wait_until

GLib = None
MENU_ITEM_ROLES = {"menu item", "check menu item", "radio menu item", "menu"}

pyatspi = None

# Roles of the windows a person sees as boxes and dialogs.
BOX_ROLES = {"dialog", "alert", "file chooser", "color chooser", "font chooser"}


def load_pyatspi(desktop):
    global pyatspi, GLib
    if pyatspi is None:
        os.environ.update(desktop.env)
        import pyatspi as module
        from gi.repository import GLib as glib
        pyatspi = module
        GLib = glib
    return pyatspi


def walk(node):
    """Every node under node, node first; dead nodes are left out."""
    stack = [node]
    while stack:
        current = stack.pop()
        if current is None:
            continue
        yield current
        try:
            children = [current.getChildAtIndex(i) for i in range(current.childCount)]
        except Exception:
            continue
        stack.extend(reversed(children))


def role(node):
    try:
        return node.getRoleName()
    except Exception:
        return ""


def name(node):
    try:
        return node.name or ""
    except Exception:
        return ""


def showing(node):
    try:
        return node.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def text_of(node):
    """The text a node shows: its name, else its text contents."""
    if name(node):
        return name(node)
    try:
        text = node.queryText()
        return text.getText(0, text.characterCount)
    except Exception:
        return ""


class Program:
    """One run of the built program, with a home of its own."""

    def __init__(self, desktop, binary, arguments=(), home=None):
        load_pyatspi(desktop)
        self.desktop = desktop
        self.home = home or tempfile.mkdtemp(prefix="home-", dir=desktop.folder)
        env = dict(desktop.env)
        env.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, ".config"),
            "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"),
            "XDG_CACHE_HOME": os.path.join(self.home, ".cache"),
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            # No print server: the program meets the same "no printer" every time.
            "CUPS_SERVER": os.path.join(self.home, "no-cups-here"),
        })
        for variable in ("QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "VOKIRA_DIALOGS"):
            env.pop(variable, None)
        self.log = open(os.path.join(self.home, "program.log"), "w+")
        self.process = subprocess.Popen([binary, *arguments], env=env, cwd=self.home,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.app = wait_until(self._find_app, timeout=30, what="the program on the accessibility bus")
        self.highlighted = None
        pyatspi.Registry.registerEventListener(self._on_focus, "object:state-changed:focused")

    def _find_app(self):
        if self.process.poll() is not None:
            raise AssertionError(f"the program ended at start: {self.output()}")
        registry = pyatspi.Registry.getDesktop(0)
        for i in range(registry.childCount):
            app = registry.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.process.pid:
                    return app
            except Exception:
                continue
        return None

    def output(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def stop(self):
        pyatspi.Registry.deregisterEventListener(self._on_focus, "object:state-changed:focused")
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()

    def ended(self, timeout=10):
        try:
            self.process.wait(timeout=timeout)
            return True
        except subprocess.TimeoutExpired:
            return False

    # ---- Windows

    def windows(self):
        """The program's top-level windows that show."""
        try:
            return [self.app.getChildAtIndex(i) for i in range(self.app.childCount)
                    if showing(self.app.getChildAtIndex(i))]
        except Exception:
            return []

    def window(self, title, timeout=20):
        return wait_until(lambda: next((w for w in self.windows() if name(w) == title), None),
                          timeout=timeout, what=f"a window titled {title!r}")

    def main_window(self):
        return wait_until(lambda: next((w for w in self.windows()
                                        if self.find(w, None, "CADRE 1", wait=0)
                                        or self.find(w, None, "FRAME 1", wait=0)), None),
                          what="the main window")

    def boxes(self):
        return [w for w in self.windows() if role(w) in BOX_ROLES]

    def box(self, timeout=20):
        return wait_until(lambda: next(iter(self.boxes()), None), timeout=timeout,
                          what="a box to open")

    def box_texts(self, box):
        """The texts a box shows: its labels, without its buttons."""
        return [text_of(n) for n in walk(box) if role(n) == "label" and text_of(n)]

    def no_box_within(self, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            boxes = self.boxes()
            if boxes:
                return boxes
            time.sleep(0.1)
        return []

    def titles(self):
        """The titles of the program's windows, as their title bars read."""
        return self.desktop.window_titles(self.process.pid)

    # ---- Controls

    def find(self, within, role_name, caption, wait=10):
        def look():
            for node in walk(within):
                if (role_name is None or role(node) == role_name) and name(node) == caption \
                        and showing(node):
                    return node
            return None
        if wait == 0:
            return look()
        return wait_until(look, timeout=wait, what=f"{role_name} {caption!r}")

    def centre(self, node):
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return extents.x + extents.width // 2, extents.y + extents.height // 2

    def click(self, node):
        self.desktop.click_at(*self.centre(node))

    def press_button(self, within, caption):
        self.click(self.find(within, "push button", caption))

    def choose(self, *path):
        """Opens a command panel's menu with the mouse and goes down it to an item.

        Qt leaves popup menus out of the accessibility tree; it tells the item
        under the keyboard's highlight by a focus event. The keys go down the
        menu as a person's would until the item with the caption is lit, a
        submenu opens with the Right key, and the last item is clicked.
        """
        # A command panel paints its caption: whatever role Qt gives it, its name is that.
        node = self.find(self.main_window(), None, path[0])
        self.choose_at(*self.centre(node), *path[1:])

    def choose_at(self, x, y, *path):
        """Clicks where a menu opens (a panel, a window's background) and goes down it."""
        self._pump()
        self.highlighted = None
        self.desktop.click_at(x, y)
        for depth, caption in enumerate(path):
            item = self._highlight(caption)
            if depth == len(path) - 1:
                self.click(item)
            else:
                self.desktop.key("Right")
                self._wait_for_highlight()

    def focused(self, within):
        """The control that has the keyboard's focus, as a screen reader learns it."""
        for node in walk(within):
            try:
                if node.getState().contains(pyatspi.STATE_FOCUSED):
                    return node
            except Exception:
                continue
        return None

    def go_down_to(self, *path):
        """In a menu opened by keys, goes down to an item with the keys alone and presses Return.

        A submenu on the way opens with the Right key.
        """
        for depth, caption in enumerate(path):
            self._highlight(caption)
            if depth == len(path) - 1:
                self.desktop.key("Return")
            else:
                self.desktop.key("Right")
                self._wait_for_highlight()

    def open_menu_by_keys(self, *keys):
        """Presses keys that open a menu and waits for its first item to light up."""
        self._pump()
        self.highlighted = None
        self.desktop.key(*keys)
        lit = self._wait_for_highlight()
        if lit is None:
            raise AssertionError(f"no menu opened with {keys}")
        return lit[0]

    def menu_captions(self, panel):
        """The items of a command panel's menu, read as the highlight goes down it."""
        self._pump()
        self.highlighted = None
        self.click(self.find(self.main_window(), None, panel))
        captions = self._read_down()
        self.desktop.key("Escape")
        return captions

    def submenu_captions(self, panel, submenu):
        """The items of a submenu of a command panel's menu, read the same way."""
        self._pump()
        self.highlighted = None
        self.click(self.find(self.main_window(), None, panel))
        self._highlight(submenu)
        self.desktop.key("Right")
        # A submenu opens with its first item lit.
        first = self._wait_for_highlight()
        captions = self._read_down([first[0]] if first else [])
        self.desktop.key("Escape", "Escape")
        return captions

    def _read_down(self, captions=None):
        """Goes down the open menu until an item comes round again."""
        captions = list(captions or [])
        for _ in range(40):
            self.desktop.key("Down")
            if self._wait_for_highlight() is None or self.highlighted[0] in captions:
                break
            captions.append(self.highlighted[0])
        return captions

    def _pump(self, seconds=0.0):
        context = GLib.MainContext.default()
        deadline = time.monotonic() + seconds
        while True:
            while context.iteration(False):
                pass
            if time.monotonic() >= deadline:
                return
            time.sleep(0.02)

    def _on_focus(self, event):
        if event.detail1 == 1 and role(event.source) in MENU_ITEM_ROLES:
            self.highlighted = (name(event.source), event.source)

    def _wait_for_highlight(self, timeout=5):
        self.highlighted = None
        deadline = time.monotonic() + timeout
        while self.highlighted is None and time.monotonic() < deadline:
            self._pump(0.05)
        return self.highlighted

    def _highlight(self, caption):
        passed = []
        for _ in range(40):
            if self.highlighted and self.highlighted[0] == caption:
                return self.highlighted[1]
            if self.highlighted:
                passed.append(self.highlighted[0])
            self.desktop.key("Down")
            if self._wait_for_highlight() is None:
                break
        raise AssertionError(f"no menu item {caption!r}; the menu went through {passed}")

    def answer(self, box, caption):
        self.press_button(box, caption)
        wait_until(lambda: not showing(box) or box not in self.windows(), what="the box to close")

    def type_into(self, node, text, then="Return"):
        """Clicks into a field, replaces its text by typing and presses a key."""
        self.click(node)
        time.sleep(0.1)
        self.desktop.key("ctrl+a")
        self.desktop.type_text(text)
        if then:
            self.desktop.key(then)

    def enter_file_name(self, dialog, path):
        """Types a path into a file dialog's name field and confirms."""
        self.type_into(self.find(dialog, "text", "Nom de fichier :"), path)
        wait_until(lambda: dialog not in self.windows(), what="the file dialog to close")
