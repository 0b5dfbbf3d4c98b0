"""A private session bus with the accessibility bus on it, as a desktop starts them
for a screen reader, and what a screen reader reads there: the tree of a program's
windows and the events it listens to. Run with the system's Python, which has
pyatspi (python3-pyatspi)."""
import os
import shutil
import signal
import subprocess
import tempfile
import time

from xsession import PATIENCE, wait_until

LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


class AccessibilityBus:
    """Starts a session bus and the accessibility bus launcher; sets this process's
    environment to them, so that pyatspi, imported afterwards, reads that bus. The
    programs get `env` to join it. pyatspi keeps the bus it first found: one bus
    serves a whole test run."""

    def __enter__(self):
        self.session = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                                        start_new_session=True)
        address = self.session.stdout.readline().strip()
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        # Its own process group: the launcher starts the accessibility bus and its
        # registry, and all of them end with it. Without a runtime folder of its own
        # the launcher puts the bus's socket at one path in the home folder, which the
        # bus of every other test run by this user at the same time then takes over.
        self.runtime = tempfile.mkdtemp(prefix="a11y-runtime-")
        self.launcher = subprocess.Popen([LAUNCHER, "--launch-immediately"], stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL, start_new_session=True,
                                         env=dict(os.environ, XDG_RUNTIME_DIR=self.runtime))
        wait_until(self._bus_answers, "the accessibility bus")
        self.env = {"DBUS_SESSION_BUS_ADDRESS": address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                    "QT_ACCESSIBILITY": "1"}
        return self

    @staticmethod
    def _bus_answers():
        """Whether the launcher has taken its name; asked without starting one."""
        out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                              "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
                             capture_output=True, text=True).stdout
        return "boolean true" in out

    def __exit__(self, *exc):
        for process in (self.launcher, self.session):
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            process.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)


def application(pyatspi, pid):
    """The accessible application of the program with this process id, once it is
    on the bus."""
    found = []

    def listed():
        desktop = pyatspi.Registry.getDesktop(0)
        found[:] = [a for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
                    if a is not None and a.get_process_id() == pid]
        return bool(found)

    wait_until(listed, f"the program {pid} on the accessibility bus")
    return found[0]


def nodes(accessible, pyatspi, depth=0):
    """Every node under an accessible, as (role name, name, description, states,
    accessible), depth first."""
    states = {pyatspi.stateToString(s) for s in accessible.getState().getStates()}
    yield accessible.getRoleName(), accessible.name, accessible.description, states, accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from nodes(child, pyatspi, depth + 1)


class EventLog:
    """The events of some kinds that programs send, as (kind, source's role, source's
    name, detail) in the order they came; read while the GLib main loop turns."""

    def __init__(self, pyatspi, kinds):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.events = []
        self.pyatspi = pyatspi
        for kind in kinds:
            pyatspi.Registry.registerEventListener(self._heard, kind)

    def _heard(self, event):
        try:
            self.events.append((event.type, event.source.getRoleName(), event.source.name, event.detail1))
        except Exception:  # a source gone meanwhile tells nothing
            pass

    def wait(self, condition, what, seconds=PATIENCE):
        """Turns the main loop until condition(events) holds."""
        deadline = time.time() + seconds
        while not condition(self.events):
            if time.time() > deadline:
                raise AssertionError(f"not heard: {what}; heard {self.events[-12:]}")
            if not self.context.iteration(False):
                time.sleep(0.02)

    def said(self, text):
        """Whether a notification showed with the text: a screen reader reads a
        notification's name whenever it shows."""
        return any(kind == "object:state-changed:showing" and role == "notification" and shown and text in name
                   for kind, role, name, shown in self.events)
