"""Drives a real program window under a private X server with xdotool, and reads
the pixels of screenshots, for the window tests."""
import atexit
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

# How long a wait for something on the screen may last. A wait ends as soon as its
# condition holds, so a long limit costs nothing when the machine is quiet and keeps a
# loaded machine (or a sanitizer build) from failing a test that would pass.
PATIENCE = 60


def window_manager_asked():
    """Whether the tests run under a real window manager: CTest registers each
    window test once without and once with one (E2E_WINDOW_MANAGER=openbox)."""
    return os.environ.get("E2E_WINDOW_MANAGER") == "openbox"


# Put before each server and program the session starts: the kernel kills it when
# the test program ends, even when a time-out kills the test, so no program or X
# server is left running behind it. (A preexec_fn would do the same, but is not
# safe in a test that has threads, as the accessibility tests have.)
ENDS_WITH_TEST = ["setpriv", "--pdeathsig", "KILL", "--"]


class XSession:
    """A private Xvfb display with one program started in a given folder, and with
    the openbox window manager on it when wm is true (by default when the test runs
    under one)."""

    def __init__(self, program, folder, width=1280, height=1024, zoom=1, wm=None, env=None):
        self.program = program
        self.extra_env = env or {}  # what the program's environment adds, such as a desktop theme
        self.wm = window_manager_asked() if wm is None else wm
        self.wm_process = None
        self.folder = folder
        self.zoom = zoom  # the program's whole-number zoom: each layout pixel is zoom x zoom
        self.display = None
        self.xvfb = None
        self.app = None
        self.window = None
        self.size = (width, height)

    def __enter__(self):
        # Xvfb picks a free display itself and tells its number, so parallel tests
        # never race for one. Without -noreset it resets whenever its last client
        # leaves (the xdotool call that finds it ready), and a program that connects
        # during the reset fails with "could not connect to display".
        self.xvfb = subprocess.Popen(
            [*ENDS_WITH_TEST, "Xvfb", "-displayfd", "1", "-screen", "0", f"{self.size[0]}x{self.size[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.display = ":" + self.xvfb.stdout.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(self.zoom),
                        **self.extra_env)
        self._wait(lambda: self.xdotool("getmouselocation", check=False).returncode == 0, PATIENCE, "X server")
        if self.wm:
            self._start_window_manager()
        return self

    def _start_window_manager(self):
        """Starts openbox and waits until it owns the screen: a window manager that
        has taken over names its check window on the root window."""
        self.wm_process = subprocess.Popen([*ENDS_WITH_TEST, "openbox", "--sm-disable"], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def owns_screen():
            if self.wm_process.poll() is not None:
                raise AssertionError(f"openbox ended with status {self.wm_process.returncode}")
            return "window id #" in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK")

        self._wait(owns_screen, PATIENCE, "the window manager")

    def __exit__(self, *exc):
        if self.app and self.app.poll() is None:
            self.app.kill()
            self.app.wait()
        if self.wm_process:
            self.wm_process.terminate()
            self.wm_process.wait()
        if self.xvfb:
            self.xvfb.send_signal(signal.SIGTERM)
            self.xvfb.wait()

    @staticmethod
    def _wait(condition, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            if condition():
                return
            time.sleep(0.05)
        raise AssertionError(f"timed out waiting for {what}")

    def xdotool(self, *args, check=True):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, capture_output=True, text=True,
                              check=check)

    def xprop(self, *args):
        return subprocess.run(["xprop", *map(str, args)], env=dict(self.env, LC_ALL="C.UTF-8"), capture_output=True,
                              text=True).stdout

    def start(self, *args, seconds=PATIENCE):
        """Starts the program with the given command-line arguments; returns the id
        of its first visible window."""
        started = time.time()
        self.output = tempfile.TemporaryFile()
        self.app = subprocess.Popen([*ENDS_WITH_TEST, self.program, *args], cwd=self.folder, env=self.env,
                                    stdout=self.output, stderr=subprocess.STDOUT)
        self.window = self.wait_window(seconds=seconds)
        self.startup_seconds = time.time() - started
        return self.window

    def printed(self):
        """What the program has printed so far."""
        self.output.seek(0)
        return self.output.read().decode(errors="replace")[-4000:]

    def windows(self, name=None):
        args = ["search", "--onlyvisible", "--pid", self.app.pid] if name is None else \
            ["search", "--onlyvisible", "--name", name]
        out = self.xdotool(*args, check=False).stdout.split()
        return [w for w in out if w]

    def wait_window(self, name=None, seconds=PATIENCE, exclude=()):
        found = []

        def visible():
            found[:] = [w for w in self.windows(name) if w not in exclude]
            if not found and self.app.poll() is not None:
                raise AssertionError(f"the program ended with status {self.app.returncode} before its window "
                                     f"{name or ''} showed; it printed:\n{self.printed()}")
            return bool(found)

        try:
            self._wait(visible, seconds, f"window {name or ''}")
        except AssertionError as timeout:
            if self.app.poll() is not None:
                raise
            raise AssertionError(f"{timeout}; the program is still running and printed:\n{self.printed()}") from None
        return found[0]

    def geometry(self, window=None):
        """(x, y, width, height) of a window's client area on the screen. Read with
        xwininfo: xdotool counts a window manager's frame offset twice."""
        out = subprocess.run(["xwininfo", "-id", str(window or self.window)], env=self.env, capture_output=True,
                             text=True, check=True).stdout
        values = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
        return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))

    def frame_extents(self, window=None):
        """(left, right, top, bottom): what the window manager's frame adds on each
        side of a window; nothing without a window manager."""
        out = self.xprop("-id", window or self.window, "_NET_FRAME_EXTENTS")
        if "=" not in out:
            return 0, 0, 0, 0
        return tuple(int(v) for v in out.split("=", 1)[1].split(","))

    def outer_geometry(self, window=None):
        """(x, y, width, height) of a window's outer frame on the screen: the client
        area itself without a window manager."""
        x, y, width, height = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return x - left, y - top, width + left + right, height + top + bottom

    def wait_outer_geometry(self, window=None, place=None, size=None):
        """Waits until a window's outer frame lies at place (x, y) and has the outer
        size (width, height), each when given: a window manager frames a window a
        moment after it shows, and the window then settles."""
        seen = []

        def placed():
            seen[:] = [self.outer_geometry(window)]
            return (place is None or seen[0][:2] == tuple(place)) and (size is None or seen[0][2:] == tuple(size))

        try:
            self._wait(placed, PATIENCE, "the window's place")
        except AssertionError:
            raise AssertionError(f"the window's outer frame is {seen[0]}, not at {place} of size {size}") from None
        return seen[0]

    def task_bar_name(self, window=None):
        """The name a task bar shows for a window: its icon name."""
        out = self.xprop("-id", window or self.window, "_NET_WM_ICON_NAME")
        return out.split("=", 1)[1].strip().strip('"') if "=" in out else ""

    def window_class(self, window=None):
        """The window's WM_CLASS, as (instance, class)."""
        out = self.xprop("-id", window or self.window, "WM_CLASS")
        return tuple(v.strip().strip('"') for v in out.split("=", 1)[1].split(",")) if "=" in out else ()

    def click(self, x, y, button=1, window=None, pause=0.15):
        """Clicks at client coordinates (x, y) of a window with a real mouse event."""
        self.xdotool("mousemove", "--window", window or self.window, x, y, "click", button)
        time.sleep(pause)

    def others(self, *known):
        """The program's visible windows other than the main one and those known."""
        return [w for w in self.windows() if w not in (self.window, *known)]

    def boxes(self, *known):
        """Like others, without the popups that the window manager never sees (a
        completion list, a menu, a tooltip): those never take the keyboard."""
        def box(w):
            shown = subprocess.run(["xwininfo", "-id", w], env=self.env, capture_output=True, text=True)
            # A window that closed since it was listed is no box either.
            return shown.returncode == 0 and "Override Redirect State: no" in shown.stdout
        return [w for w in self.others(*known) if box(w)]

    def file_dialog(self):
        """The file dialog that has just opened, once its file list is drawn: its id
        and client geometry."""
        dialog = self.wait_window(exclude=(self.window,))
        left, top, width, height = self.geometry(dialog)
        self.expect(lambda p: p.rgb(left + width // 2, top + height // 2) == 0xFFFFFF, "the file list")
        return dialog, (left, top, width, height)

    def type_into_file_dialog(self, typed):
        """Types an ASCII file name into the file-name field of the real Qt file dialog
        that has just opened (the field runs along the dialog's bottom, above the
        filter box), and waits until the dialog has taken it. Should a key still go
        astray, the dialog reports a file it cannot find in a box of its own: the box
        is closed and the name typed again."""
        assert typed.isascii(), typed
        dialog, (_, _, width, height) = self.file_dialog()
        for _ in range(3):
            self.click(width // 2, height - 54 * self.zoom, window=dialog)
            self.wait_focus(dialog)
            self.key("ctrl+a", "BackSpace")
            self.type(typed)
            self.key("Return")
            # The name field's completion list may still be up while the dialog
            # takes the name: it is no box, and it goes with the dialog.
            wait_until(lambda: dialog not in self.windows() or self.boxes(dialog),
                       "the dialog to close or to report the name")
            if dialog not in self.windows():
                return
            box = self.boxes(dialog)[0]
            self.wait_focus(box)
            self.key("Return")
            wait_until(lambda: box not in self.windows(), "the dialog's message box to close")
        raise AssertionError(f"the dialog did not take {typed}")

    def wait_focus(self, window):
        """Waits until a window has the keyboard. Keys go to the window that has the
        X input focus, and a newly shown or clicked window takes it only when the
        program gets round to it: keys sent before then go to the window behind,
        which a modal dialog blocks, and are lost."""
        wait_until(lambda: self.xdotool("getwindowfocus", check=False).stdout.strip() == str(window),
                   f"window {window} to take the keyboard")

    def drag(self, points, window=None, pause=0.15):
        w = window or self.window
        self.xdotool("mousemove", "--window", w, *points[0])
        self.xdotool("mousedown", 1)
        for p in points[1:]:
            self.xdotool("mousemove", "--window", w, *p)
            time.sleep(0.03)
        self.xdotool("mouseup", 1)
        time.sleep(pause)

    def key(self, *keys, pause=0.15):
        self.xdotool("key", *keys)
        time.sleep(pause)

    def type(self, text, pause=0.15):
        self.xdotool("type", "--delay", "20", text)
        time.sleep(pause)

    def screenshot(self, path=None):
        """The whole screen as a Picture; saved as PNG too when path is given."""
        data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env, capture_output=True,
                              check=True).stdout
        if path:
            subprocess.run(["convert", "ppm:-", path], input=data, check=True)
        return Picture(data)

    def expect(self, condition, what, seconds=PATIENCE):
        """Takes screenshots until condition(picture) holds: a slow machine may
        take a moment to show what a click changed."""
        deadline = time.time() + seconds
        while True:
            picture = self.screenshot()
            if condition(picture):
                return picture
            if time.time() > deadline:
                raise AssertionError(f"not shown: {what}")
            time.sleep(0.1)

    def wait_exit(self, seconds=PATIENCE):
        """The program's exit status; what it printed is shown when that is not 0."""
        try:
            status = self.app.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end")
        if status != 0:
            print(self.printed())
        return status


def wait_until(condition, what, seconds=PATIENCE):
    """Waits for a condition outside the screen, such as a file that a save writes."""
    deadline = time.time() + seconds
    while not condition():
        if time.time() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        time.sleep(0.05)


def run_checks(checks, *args):
    """Runs each check with args (the program and its run folder), reports each by
    name, and ends with the count of checks passed and failed; the exit status is 1
    if any failed."""
    passed = failed = 0
    for check in checks:
        try:
            check(*args)
            passed += 1
            print(f"ok: {check.__name__}")
        except Exception:
            failed += 1
            print(f"FAILED: {check.__name__}")
            traceback.print_exc(file=sys.stdout)
    print(f"{passed} passed, {failed} failed")
    sys.exit(1 if failed else 0)


class Picture:
    """Pixels of a binary PPM screenshot; colours as 0xRRGGBB."""

    def __init__(self, ppm):
        parts = ppm.split(maxsplit=4)
        assert parts[0] == b"P6", "not a PPM picture"
        self.width, self.height, maxval = int(parts[1]), int(parts[2]), int(parts[3])
        assert maxval == 255
        self.data = parts[4]

    def rgb(self, x, y):
        i = (y * self.width + x) * 3
        r, g, b = self.data[i], self.data[i + 1], self.data[i + 2]
        return (r << 16) | (g << 8) | b

    def bgr(self, x, y):
        """The colour in the programs' own BGR order."""
        c = self.rgb(x, y)
        return ((c & 0xFF) << 16) | (c & 0xFF00) | (c >> 16)


def scratch_folder(prefix="e2e-"):
    """A new empty folder, removed when the test program ends: a test run by hand
    or in a loop would otherwise leave thousands of them behind."""
    target = tempfile.mkdtemp(prefix=prefix)
    atexit.register(shutil.rmtree, target, ignore_errors=True)
    return target


def temp_copy(folder):
    """A scratch copy of a program's run folder."""
    target = scratch_folder()
    shutil.copytree(folder, target, dirs_exist_ok=True)
    return target
