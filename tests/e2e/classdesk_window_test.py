"""The teachers' desk on a class folder named in the teacher's coordplane.conf,
read as a screen reader reads it, over the real accessibility bus: the ten levels
and the exercises listed with their verdicts, a faulty level's line named as the
checker names it. Only ASCII is ever typed."""
import os
import sys
import tempfile

from a11ybus import AccessibilityBus, application, nodes
from xsession import XSession, run_checks, wait_until

FAULTY_LEVEL = b"(1,1)\r\n(17,3)\r\n(5,5)\r\n"
GOOD_LEVEL = b"(2,2)\r\n(2,6)\r\n(6,6)\r\n"
EXERCISE = b"-3;4#\r\n5;7\r\n3;-4\r\n"
NAMED_ROLES = {"push button", "page tab", "list", "text", "check box", "radio button", "spin button", "combo box"}


class Teacher:
    """A teacher's home whose coordplane.conf names a class folder with a faulty
    level 1, a good level 2, no other levels and one exercise."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="e2e-desk-")
        self.home = os.path.join(self.root, "home")
        self.config = os.path.join(self.home, ".config")
        self.class_folder = os.path.join(self.root, "class")
        self.game = os.path.join(self.class_folder, "pointquest")
        exercises = os.path.join(self.class_folder, "gridstudio", "exercises")
        for folder in (self.config, self.game, exercises):
            os.makedirs(folder)
        self.write(os.path.join(self.config, "coordplane.conf"), f"class_folder={self.class_folder}\n".encode())
        self.write(os.path.join(self.game, "1.txt"), FAULTY_LEVEL)
        self.write(os.path.join(self.game, "2.txt"), GOOD_LEVEL)
        self.write(os.path.join(exercises, "triangle.txt"), EXERCISE)
        self.env = {"HOME": self.home, "XDG_CONFIG_HOME": self.config, "XDG_CONFIG_DIRS": os.path.join(self.root, "none"),
                    "XDG_DATA_HOME": os.path.join(self.home, ".local/share"), "LC_ALL": "C.UTF-8"}

    @staticmethod
    def write(path, data):
        with open(path, "wb") as f:
            f.write(data)


def found(pyatspi, app, role, name=None):
    """The nodes of a role (and name) in the program's windows."""
    return [n for n in nodes(app, pyatspi) if n[0] == role and (name is None or n[1] == name)]


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def desk(bus, pyatspi, program):
    teacher = Teacher()
    x = XSession(program, teacher.root, width=1024, height=768, env=dict(bus.env, **teacher.env))
    x.__enter__()
    x.start()
    return x, teacher, application(pyatspi, x.app.pid)


def lists_the_class_with_verdicts(bus, pyatspi, program, run_folder):
    x, teacher, app = desk(bus, pyatspi, program)
    with x:
        items = []

        def listed():
            lists = found(pyatspi, app, "list", "Уровни и задания")
            items[:] = [n[1] for n in nodes(lists[0][4], pyatspi) if n[0] == "list item"] if lists else []
            return len(items) == 11

        wait_until(listed, "the ten levels and the exercise in the list")
        assert items[0] == "Уровень 1 (1.txt) — есть проблемы", items
        assert items[1] == "Уровень 2 (2.txt) — всё в порядке", items
        assert items[2:10] == [f"Уровень {n} ({n}.txt) — нет файла" for n in range(3, 11)], items
        assert items[10] == "triangle — всё в порядке", items

        verdict = found(pyatspi, app, "text", "Проверка файла")
        assert verdict, "no verdict pane"
        shown = []
        wait_until(lambda: shown.append(text_of(verdict[0][4])) or "1.txt:2: «(17,3)»" in shown[-1],
                   "the faulty line of level 1 in the verdict")
        assert shown[-1].endswith("1.txt: уровень игры, 3 строки, 1 точка, проблем: 1.") or "проблем: 1" in shown[-1], \
            shown[-1]

        unnamed = [f"{role} in {name!r}" for role, name, _, _, _ in nodes(app, pyatspi)
                   if role in NAMED_ROLES and not name]
        assert not unnamed, unnamed


if __name__ == "__main__":
    with AccessibilityBus() as session_bus:
        import pyatspi

        run_checks([lists_the_class_with_verdicts], session_bus, pyatspi, *sys.argv[1:3])
