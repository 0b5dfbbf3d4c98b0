"""The desk's library and class folder pages, on an installed build, found as a
screen reader finds them (the accessibility bus) and driven with real clicks and
keys: a library picture put on level 3 keeps the old file in a dated copy and the
game, started from its menu entry's script, then plays the picture on level 3;
a class folder chosen with the dialog is written to the teacher's coordplane.conf,
whose other lines stay, and the script then starts the game in that folder. Only
ASCII is ever typed."""
import contextlib
import glob
import os
import shutil
import subprocess
import sys
import tempfile

from a11ybus import AccessibilityBus, nodes
from class_folder_test import build_folder
from pointquest_window_test import START, Game, read_level
from xsession import XSession, run_checks, wait_until

OLD_LEVEL = b"(1,1)\r\n(2,2)\r\n"
CONF = "# the teacher's own lines\njournal_folder=/var/tmp/journal\n"


class School:
    """An installed build, a teacher's home and a class folder with the game's
    subfolder as the teacher's first start leaves it."""

    def __init__(self, program, class_folder_set=True):
        self.root = tempfile.mkdtemp(prefix="e2e-library-")
        os.chmod(self.root, 0o755)
        self.prefix = os.path.join(self.root, "prefix")
        subprocess.run(["cmake", "--install", build_folder(program), "--prefix", self.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        self.desk = os.path.join(self.prefix, "bin", "classdesk")
        self.start = os.path.join(self.prefix, "libexec", "coordplane", "start")
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.home, ".config")
        self.class_folder = os.path.join(self.root, "class")
        self.game = os.path.join(self.class_folder, "pointquest")
        os.makedirs(self.config)
        os.makedirs(self.class_folder, mode=0o755)
        shutil.copytree(os.path.join(self.prefix, "share", "pointquest"), self.game)
        with open(os.path.join(self.game, "3.txt"), "wb") as f:
            f.write(OLD_LEVEL)
        self.conf = os.path.join(self.config, "coordplane.conf")
        with open(self.conf, "w", encoding="utf-8") as f:
            f.write(CONF + (f"class_folder={self.class_folder}\n" if class_folder_set else ""))
        self.env = {"HOME": self.home, "XDG_CONFIG_HOME": self.config,
                    "XDG_CONFIG_DIRS": os.path.join(self.root, "none"),
                    "XDG_DATA_HOME": os.path.join(self.home, ".local", "share"), "XDG_STATE_HOME":
                    os.path.join(self.home, ".local", "state"), "LC_ALL": "C.UTF-8"}

    def library_file(self, name):
        return os.path.join(self.prefix, "share", "classdesk", "library", name)


class Desk:
    """The desk in a session, its controls found on the accessibility bus."""

    def __init__(self, x, pyatspi):
        self.x = x
        self.pyatspi = pyatspi
        self.app = self.on_bus(x.app.pid)

    def on_bus(self, pid):
        """The desk's accessible application. The bus's list of programs is kept
        current by its events, which come in only while the main loop turns: the
        desk of a second check would not show without."""
        from gi.repository import GLib
        context = GLib.MainContext.default()
        found = []

        def listed():
            while context.iteration(False):
                pass
            desktop = self.pyatspi.Registry.getDesktop(0)
            found[:] = [a for a in (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
                        if a is not None and a.get_process_id() == pid]
            return bool(found)

        wait_until(listed, f"the desk {pid} on the accessibility bus")
        return found[0]

    def find(self, role, name):
        hits = []

        def found():
            hits[:] = [n[4] for n in nodes(self.app, self.pyatspi)
                       if n[0] == role and (n[1] == name or callable(name) and name(n[1]))]
            return bool(hits)

        wait_until(found, f"{role} {name}")
        return hits[0]

    def click(self, accessible):
        """A real click in the middle of the control, as the screen shows it."""
        box = accessible.queryComponent().getExtents(self.pyatspi.DESKTOP_COORDS)
        self.x.xdotool("mousemove", box.x + box.width // 2, box.y + box.height // 2, "click", 1)

    def page(self, name):
        self.click(self.find("page tab", name))

    def text(self, accessible):
        text = accessible.queryText()
        return text.getText(0, text.characterCount)


@contextlib.contextmanager
def desk_session(school, bus):
    """The desk started for the teacher on a private X server; the server and the
    school go afterwards."""
    x = XSession(school.desk, school.root, width=1024, height=768, env=dict(bus.env, **school.env))
    try:
        with x:
            x.start()
            yield x
    finally:
        shutil.rmtree(school.root, ignore_errors=True)


def start_level(game, x, level):
    """"Выбор уровня", then the level's item with the keyboard, then Start once the
    level's lines are listed."""
    x.click(40, game.menu // 2)
    x.wait_window(exclude=(x.window,))
    for _ in range(level):
        x.key("Down")
    x.key("Return")
    x.expect(game.shows_the_level, f"the lines of level {level} in the list")
    x.click(START[0], game.menu + START[1])


def close_desk(x):
    """Ends the desk the way a window manager's close does, so that it leaves the
    accessibility bus before the next program starts."""
    x.app.terminate()
    x.app.wait()


def start_game(x, school, bus):
    """The game, started by the menu entries' script, off the accessibility bus that
    the next check's desk is looked up on."""
    x.env = {k: v for k, v in x.env.items() if k not in bus.env}
    x.program = school.start
    x.start("pointquest")
    assert os.readlink(f"/proc/{x.app.pid}/cwd") == school.game


def plays(x, level, picture):
    """Marks every point of the picture on the game's level: each is taken, so the
    game plays that very picture."""
    game = Game(x)
    start_level(game, x, level)
    strokes = read_level(picture)
    for stroke in strokes:
        for point in stroke:
            game.mark(*point)
    x.expect(lambda p: all(game.has_mark(p, *point) for stroke in strokes for point in stroke),
             "every point of the picture marked")
    x.expect(game.congratulates, "the congratulation")


def puts_a_library_picture_on_level_three(bus, pyatspi, program, run_folder):
    school = School(program)
    flag = school.library_file("01-flag.txt")
    with desk_session(school, bus) as x:
        desk = Desk(x, pyatspi)
        desk.page("Библиотека")
        desk.click(desk.find("table cell", "Флажок"))
        desk.click(desk.find("spin button", "Номер уровня"))
        x.key("ctrl+a")
        x.type("3")
        desk.click(desk.find("push button", "Поставить рисунок на уровень 3"))
        level = os.path.join(school.game, "3.txt")
        with open(flag, "rb") as f:
            picture = f.read()
        wait_until(lambda: open(level, "rb").read() == picture, "the flag on level 3")
        copies = glob.glob(os.path.join(school.game, "3 (*).txt"))
        assert len(copies) == 1, copies
        with open(copies[0], "rb") as f:
            assert f.read() == OLD_LEVEL
        name = os.path.basename(copies[0])
        desk.find("list item", lambda shown: shown.endswith(name))
        close_desk(x)

        start_game(x, school, bus)
        plays(x, 3, level)


def chooses_the_class_folder(bus, pyatspi, program, run_folder):
    school = School(program, class_folder_set=False)
    with desk_session(school, bus) as x:
        desk = Desk(x, pyatspi)
        desk.page("Папка класса")
        desk.click(desk.find("push button", "Выбрать папку класса"))
        x.type_into_file_dialog(school.class_folder)
        wait_until(lambda: open(school.conf, encoding="utf-8").read() ==
                   CONF + f"class_folder={school.class_folder}\n", "the class folder in the teacher's conf")
        line = desk.find("text", "Строка для администратора")
        wait_until(lambda: desk.text(line) == f"class_folder={school.class_folder}", "the administrator's line")
        said = desk.text(desk.find("text", "Кто может писать в папку"))
        assert said.startswith("Ученики не могут писать в эту папку"), said
        close_desk(x)

        # The script the menu entries run now starts the game in the class folder.
        start_game(x, school, bus)


CHECKS = [puts_a_library_picture_on_level_three, chooses_the_class_folder]

if __name__ == "__main__":
    # pyatspi keeps the first bus it finds, and on one bus the desk of a second check
    # was now and then never listed: each check runs in a process and on a bus of its own.
    if len(sys.argv) > 3:
        with AccessibilityBus() as session_bus:
            import pyatspi

            run_checks([c for c in CHECKS if c.__name__ == sys.argv[3]], session_bus, pyatspi, *sys.argv[1:3])
    failed = [c.__name__ for c in CHECKS
              if subprocess.run([sys.executable, __file__, *sys.argv[1:3], c.__name__]).returncode]
    print(f"{len(CHECKS) - len(failed)} passed, {len(failed)} failed")
    sys.exit(1 if failed else 0)
