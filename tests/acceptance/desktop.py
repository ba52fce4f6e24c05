"""A desktop of the suite's own for driving the built program as a person does.

The suite starts an X server (Xvfb), a session bus and the accessibility bus,
and stops each by its own process id; nothing of the machine's display or
session is used. The program reads its settings from a temporary home.

What a person sees is read from the accessibility tree (captions, titles, the
texts of boxes) and from the X server (window titles, the clipboard); what a
person does goes through the X server with xdotool: pointer moves, clicks and
keys, never an event handed to a widget.
"""

import importlib.util
import os
import shutil
import subprocess
import tempfile
import time

REQUIRED_TOOLS = {
    "Xvfb": "xvfb",
    "dbus-daemon": "dbus",
    "xdotool": "xdotool",
    "xclip": "xclip",
}
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class SetupError(RuntimeError):
    """A tool the suite needs is missing or would not start."""


def missing_tools():
    """What is missing, as 'tool (Debian package)' texts."""
    missing = [f"{tool} (package {package})" for tool, package in REQUIRED_TOOLS.items()
               if shutil.which(tool) is None]
    if not os.access(BUS_LAUNCHER, os.X_OK):
        missing.append(f"{BUS_LAUNCHER} (package at-spi2-core)")
    for module, package in (("gi", "python3-gi"), ("pyatspi", "python3-pyatspi"),
                            ("PIL", "python3-pil")):
        if importlib.util.find_spec(module) is None:
            missing.append(f"{module} (package {package})")
    return missing


def wait_until(predicate, timeout=20.0, interval=0.1, what="the condition"):
    """Polls until predicate() gives a true value, which it returns."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class Desktop:
    """Xvfb, a session bus and the accessibility bus, for the suite's run."""

    def __init__(self):
        missing = missing_tools()
        if missing:
            raise SetupError("the acceptance suite needs: " + ", ".join(missing))
        self.folder = tempfile.mkdtemp(prefix="vokira-acceptance-")
        self.processes = []
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "XDG_RUNTIME_DIR": self._folder("runtime", mode=0o700),
        }
        try:
            self._start_x()
            self._start_buses()
        except BaseException:
            self.stop()
            raise

    def _folder(self, name, mode=0o755):
        path = os.path.join(self.folder, name)
        os.makedirs(path, mode=mode, exist_ok=True)
        os.chmod(path, mode)
        return path

    def _start_x(self):
        read_end, write_end = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            env=self.env)
        os.close(write_end)
        self.processes.append(xvfb)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            raise SetupError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number

    def _start_buses(self):
        config = os.path.join(self.folder, "session.conf")
        with open(config, "w") as out:
            # The session bus of the distribution, but listening in our folder.
            out.write(f"""<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={self.folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
  <servicedir>/usr/share/dbus-1/services</servicedir>
</busconfig>
""")
        bus = subprocess.Popen(
            ["dbus-daemon", f"--config-file={config}", "--nofork", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=self.env, text=True)
        self.processes.append(bus)
        address = bus.stdout.readline().strip()
        if not address:
            raise SetupError("the session bus did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    env=self.env)
        self.processes.append(launcher)
        # The launcher publishes the accessibility bus on the root window.
        wait_until(lambda: self._bus_named("org.a11y.Bus"), what="the accessibility bus")

    def _bus_named(self, name):
        names = self.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                          "/org/freedesktop/DBus", "org.freedesktop.DBus.ListNames"],
                         check=False)
        return f'"{name}"' in names

    def run(self, command, check=True, **kwargs):
        result = subprocess.run(command, env=self.env, capture_output=True, text=True, **kwargs)
        if check and result.returncode != 0:
            raise AssertionError(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result.stdout

    def stop(self):
        for process in reversed(self.processes):
            if process.stdout:
                process.stdout.close()
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        self.processes.clear()
        shutil.rmtree(self.folder, ignore_errors=True)

    # ---- Input, as a person's

    def click_at(self, x, y, button=1):
        self.move_to(x, y)
        time.sleep(0.05)
        self.run(["xdotool", "click", str(button)])

    def move_to(self, x, y):
        # "--sync" waits for the pointer to move, which it never does when it
        # is already there (a second click on the same box): xdotool then
        # waits many seconds before it gives up.
        where = self.run(["xdotool", "getmouselocation", "--shell"])
        if f"X={x}\n" in where and f"Y={y}\n" in where:
            return
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y)])

    def drag(self, x, y, dx, dy, steps=10):
        """Presses the left button at (x, y), moves by (dx, dy) in steps and lets go."""
        self.move_to(x, y)
        self.run(["xdotool", "mousedown", "1"])
        for i in range(1, steps + 1):
            time.sleep(0.02)
            self.move_to(x + dx * i // steps, y + dy * i // steps)
        time.sleep(0.05)
        self.run(["xdotool", "mouseup", "1"])

    def window_geometry(self, pid, title):
        """The (x, y) of the program's mapped window with exactly that title."""
        ids = self.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                        "--name", f"^{title}$"], check=False).split()
        for window in ids:
            shown = self.run(["xdotool", "getwindowgeometry", "--shell", window], check=False)
            values = dict(line.split("=", 1) for line in shown.split() if "=" in line)
            if "X" in values:
                return int(values["X"]), int(values["Y"])
        return None

    def type_text(self, text):
        self.run(["xdotool", "type", "--delay", "30", text])

    def key(self, *keys):
        for name in keys:
            self.run(["xdotool", "key", "--delay", "30", name])
            time.sleep(0.05)

    # ---- What the X server shows

    def window_titles(self, pid):
        """The titles of the program's mapped windows, as the title bar reads them."""
        ids = self.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                        "--name", ""], check=False).split()
        titles = []
        for window in ids:
            name = self.run(["xdotool", "getwindowname", window], check=False).rstrip("\n")
            if name:
                titles.append(name)
        return titles

    def clipboard_png(self):
        result = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                                env=self.env, capture_output=True, timeout=20)
        return result.stdout if result.returncode == 0 else b""

    def grab(self):
        """What the screen shows, read from the X server by python3-pil itself."""
        from PIL import ImageGrab
        return ImageGrab.grab(xdisplay=self.env["DISPLAY"])

    def screenshot(self, path):
        """A picture of the screen, written to `path`."""
        self.grab().save(path)
