"""The desk prints a level on a real print server: a cupsd of the test's own with a
cups-pdf queue as its default printer. The teacher ticks the level on the page
«Печать», presses «Печать…» and takes the real print dialog's printer with Return;
the PDF the queue writes holds every point of the level in order, and the text of
each page is that of the checker's worksheets. Needs root, as cupsd and cups-pdf do;
otherwise skipped. Only ASCII is ever typed."""
import os
import subprocess
import sys

from a11ybus import AccessibilityBus, application, nodes
from private_cups import PrivateCups
from xsession import XSession, run_checks, scratch_folder, wait_until

SKIPPED = 77
LEVEL = b"(2,2)\r\n(2,9)\r\n(5,12)\r\n(8,9)\r\n(8,2)\r\n(2,2)\r\n\r\n(4,4)\r\n(6,4)\r\n"
ROWS = ["1. (2,2)", "2. (2,9)", "3. (5,12)", "4. (8,9)", "5. (8,2)", "6. (2,2)", "новая линия", "7. (4,4)",
        "8. (6,4)"]


class Teacher:
    """A teacher's home whose coordplane.conf names a class folder with level 3."""

    def __init__(self):
        self.root = scratch_folder(prefix="e2e-print-")
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.home, ".config")
        self.class_folder = os.path.join(self.root, "class")
        self.level = os.path.join(self.class_folder, "pointquest", "3.txt")
        for folder in (self.config, os.path.dirname(self.level), os.path.join(self.class_folder, "gridstudio")):
            os.makedirs(folder)
        with open(os.path.join(self.config, "coordplane.conf"), "w") as conf:
            conf.write(f"class_folder={self.class_folder}\n")
        with open(self.level, "wb") as level:
            level.write(LEVEL)
        self.env = {"HOME": self.home, "XDG_CONFIG_HOME": self.config, "XDG_CONFIG_DIRS": os.path.join(self.root, "none"),
                    "XDG_DATA_HOME": os.path.join(self.home, ".local/share"), "LC_ALL": "C.UTF-8"}


def node(pyatspi, root, role, name):
    for found in nodes(root, pyatspi):
        if found[0] == role and found[1] == name:
            return found[4]
    return None


def click_on(x, pyatspi, accessible):
    """A real click in the middle of a control, where the screen reader says it is."""
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x.xdotool("mousemove", extents.x + extents.width // 2, extents.y + extents.height // 2, "click", 1)


def page_text(pdf, page):
    return subprocess.run(["pdftotext", "-raw", "-f", str(page), "-l", str(page), pdf, "-"], capture_output=True,
                          text=True, check=True).stdout.split("\n")


def pages(pdf):
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True, check=True).stdout
    return int(next(line.split()[1] for line in info.splitlines() if line.startswith("Pages:")))


def prints_the_level_through_the_print_dialog(bus, pyatspi, desk, checker):
    teacher = Teacher()
    with PrivateCups() as cups, XSession(desk, teacher.root, width=1024, height=768,
                                         env=dict(bus.env, **teacher.env, CUPS_SERVER=cups.socket)) as x:
        x.start()
        app = application(pyatspi, x.app.pid)
        found = {}

        def shown(role, name):
            def there():
                found[name] = node(pyatspi, app, role, name)
                return found[name] is not None
            wait_until(there, f"{role} «{name}»")
            return found[name]

        click_on(x, pyatspi, shown("page tab", "Печать"))
        files = shown("list", "Файлы для печати")
        level = next(n[4] for n in nodes(files, pyatspi) if n[0] == "list item" and n[1] == "Уровень 3")
        click_on(x, pyatspi, level)
        wait_until(lambda: "focused" in {pyatspi.stateToString(s) for s in level.getState().getStates()},
                   "the level to have the keyboard")
        x.key("space")
        wait_until(lambda: "checked" in {pyatspi.stateToString(s) for s in level.getState().getStates()},
                   "the level to be ticked")

        click_on(x, pyatspi, shown("push button", "Печать…"))
        dialog = x.wait_window("Печать листов")
        x.wait_focus(dialog)
        # The dialog offers the system's default printer, the test's queue.
        x.key("Return")
        printed = cups.printed()
        assert len(printed) == 1, printed

        sheet = page_text(printed[0], 1)
        assert sheet[0] == "3", sheet
        rows = [line for line in sheet if line in ROWS]
        assert rows == ROWS, sheet

        ours = os.path.join(teacher.root, "checker.pdf")
        subprocess.run([checker, "--worksheet", ours, "--level", teacher.level], capture_output=True, check=True)
        assert pages(printed[0]) == pages(ours) == 2
        for page in (1, 2):
            assert page_text(printed[0], page) == page_text(ours, page), (page_text(printed[0], page),
                                                                           page_text(ours, page))


if __name__ == "__main__":
    if os.geteuid() != 0:
        print("skipped: cupsd and cups-pdf need root")
        sys.exit(SKIPPED)
    with AccessibilityBus() as bus:
        import pyatspi
        run_checks([prints_the_level_through_the_print_dialog], bus, pyatspi, sys.argv[1], sys.argv[3])
