"""The teachers' desk on a class folder named in the teacher's coordplane.conf,
read as a screen reader reads it, over the real accessibility bus: the ten levels
and the exercises listed with their verdicts, a faulty level's line named as the
checker names it; the line mended with the keyboard turns the verdict, the save
writes the bytes the game reads, and edits not saved are not dropped unasked.
Only ASCII is ever typed."""
import os
import shutil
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


MENDED_LEVEL = b"(1,1)\r\n(7,3)\r\n(5,5)\r\n"
BOARD_SIZE = 425


def found(pyatspi, app, role, name=None):
    """The nodes of a role (and name) in the program's windows; None when a node
    went away while the tree was read (a window closing, the list filled anew)."""
    try:
        return [n for n in nodes(app, pyatspi) if n[0] == role and (name is None or n[1] == name)]
    except Exception:
        return None


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def one(pyatspi, app, role, name):
    """The one node of that role and name, once it shows."""
    nodes_found = []

    def shown():
        nodes_found[:] = found(pyatspi, app, role, name) or []
        return bool(nodes_found)

    wait_until(shown, f"{role} {name}")
    return nodes_found[0][4]


def list_items(pyatspi, app):
    """The names of the list's items; empty while the list is being filled."""
    try:
        lists = found(pyatspi, app, "list", "Уровни и задания")
        return [n[1] for n in nodes(lists[0][4], pyatspi) if n[0] == "list item"] if lists else []
    except Exception:
        return []


def click_on(x, pyatspi, accessible, dx=8, dy=8):
    """A real click near the top left corner of what the accessible shows."""
    ex = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x.xdotool("mousemove", ex.x + dx, ex.y + dy, "click", 1)


class Desk:
    """The desk started for a teacher, on a screen of 1024 x 768."""

    def __init__(self, bus, pyatspi, program):
        self.teacher = Teacher()
        self.x = XSession(program, self.teacher.root, width=1024, height=768, env=dict(bus.env, **self.teacher.env))

    def __enter__(self):
        self.x.__enter__()
        self.x.start()
        return self

    def __exit__(self, *exc):
        self.x.__exit__(*exc)
        shutil.rmtree(self.teacher.root, ignore_errors=True)


def lists_the_class_with_verdicts(bus, pyatspi, program, run_folder):
    with Desk(bus, pyatspi, program) as desk:
        app = application(pyatspi, desk.x.app.pid)
        items = []

        def listed():
            items[:] = list_items(pyatspi, app)
            return len(items) == 11

        wait_until(listed, "the ten levels and the exercise in the list")
        assert items[0] == "Уровень 1 (1.txt) — есть проблемы", items
        assert items[1] == "Уровень 2 (2.txt) — всё в порядке", items
        assert items[2:10] == [f"Уровень {n} ({n}.txt) — нет файла" for n in range(3, 11)], items
        assert items[10] == "triangle — всё в порядке", items

        # Exactly the checker's lines: the problem on its line, then the summary.
        verdict = one(pyatspi, app, "text", "Проверка файла")
        wait_until(lambda: text_of(verdict).startswith("1.txt:2: «(17,3)»: точка (17,3) лежит за краем поля"),
                   "the faulty line of level 1 in the verdict")
        assert text_of(verdict).endswith("\n1.txt: уровень игры, проблем: 1."), text_of(verdict)

        editor = one(pyatspi, app, "text", "Текст файла")
        assert "Строки с проблемами: 2" in editor.description, editor.description

        unnamed = [f"{role} in {name!r}" for role, name, _, _, _ in nodes(app, pyatspi)
                   if role in NAMED_ROLES and not name]
        assert not unnamed, unnamed


def a_mended_line_is_saved_as_the_game_reads_it(bus, pyatspi, program, run_folder):
    with Desk(bus, pyatspi, program) as desk:
        x, app = desk.x, application(pyatspi, desk.x.app.pid)
        editor = one(pyatspi, app, "text", "Текст файла")
        verdict = one(pyatspi, app, "text", "Проверка файла")
        wait_until(lambda: "1.txt:2:" in text_of(verdict), "the fault in the verdict")
        click_on(x, pyatspi, editor, dx=60)
        wait_until(lambda: "focused" in {pyatspi.stateToString(s) for s in editor.getState().getStates()},
                   "the keyboard in the text")
        x.key("ctrl+Home", "Down", "End", "shift+Home")
        x.type("(7,3)")
        wait_until(lambda: text_of(editor) == "(1,1)\n(7,3)\n(5,5)", "the mended text")
        wait_until(lambda: text_of(verdict) == "1.txt: уровень игры, 3 строки, 3 точки: всё в порядке.",
                   "the verdict turned")
        assert not editor.description, editor.description
        # The game's board, drawn by the checker's preview of the text as it stands.
        picture = one(pyatspi, app, "image", "Картинка ученика")
        wait_until(lambda: picture.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).width == BOARD_SIZE,
                   "the pupil's picture")
        level = os.path.join(desk.teacher.game, "1.txt")
        with open(level, "rb") as f:
            assert f.read() == FAULTY_LEVEL, "nothing is written before the save"

        x.key("ctrl+s")
        wait_until(lambda: open(level, "rb").read() == MENDED_LEVEL, "the saved level")
        wait_until(lambda: list_items(pyatspi, app)[:1] == ["Уровень 1 (1.txt) — всё в порядке"],
                   "the list's verdict turned")

        # An edit not saved: choosing another file asks first, and «Отмена» keeps it.
        x.key("ctrl+End")
        x.type("x")
        wait_until(lambda: text_of(editor).endswith("(5,5)x"), "the new edit")
        items = one(pyatspi, app, "list", "Уровни и задания")
        click_on(x, pyatspi, items.getChildAtIndex(1))
        question = one(pyatspi, app, "dialog", "Учительская")
        asked = [n[1] for n in nodes(question, pyatspi) if n[0] == "label"]
        assert "Сохранить изменения в файле «1.txt»?" in asked, asked
        cancel = [n[4] for n in nodes(question, pyatspi) if n[0] == "push button" and n[1] == "Отмена"]
        assert cancel, [(n[0], n[1]) for n in nodes(question, pyatspi)]
        cancel[0].queryAction().doAction(0)
        wait_until(lambda: found(pyatspi, app, "dialog", "Учительская") == [], "the question gone")
        assert text_of(editor).endswith("(5,5)x")
        first = items.getChildAtIndex(0)
        wait_until(lambda: "selected" in {pyatspi.stateToString(s) for s in first.getState().getStates()},
                   "level 1 chosen still")
        assert open(level, "rb").read() == MENDED_LEVEL


if __name__ == "__main__":
    with AccessibilityBus() as session_bus:
        import pyatspi

        run_checks([lists_the_class_with_verdicts, a_mended_line_is_saved_as_the_game_reads_it], session_bus, pyatspi,
                   *sys.argv[1:3])
