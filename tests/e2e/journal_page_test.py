"""The desk's page «Журнал» on a journal folder named in the teacher's
coordplane.conf: the table of two pupils' files as a screen reader reads it, pupils
down and tasks across; the table after the days are chosen and after one task is
chosen, each by the mouse on the real controls; and the chosen table exported to a
CSV file through the real save dialog. Run with the system's Python, which has
pyatspi. Only ASCII is ever typed."""
import datetime
import os
import sys
import tempfile

from a11ybus import AccessibilityBus, application, nodes
from xsession import XSession, run_checks, wait_until

HEADER = "\t".join(["Дата и время", "Ученик", "Имя", "Компьютер", "Программа", "Задание", "Отпечаток", "Точек",
                    "Промахов", "Секунд", "Закончено"]) + "\n"


def line(days_ago, login, name, program, task, misses, seconds, finished):
    day = datetime.date.today() - datetime.timedelta(days=days_ago)
    return (f"{day.isoformat()}T10:15:00+03:00\t{login}\t{name}\tpc07\t{program}\t{task}\t0123456789ab\t12\t"
            f"{misses}\t{seconds}\t{'да' if finished else 'нет'}\n")


class Teacher:
    """A teacher's home with a coordplane.conf that names a journal folder of two
    pupils' files: a run two months ago and runs three days ago."""

    def __init__(self):
        self.scratch = tempfile.mkdtemp(prefix="e2e-journal-")
        self.journal = os.path.join(self.scratch, "journal")
        os.mkdir(self.journal)
        os.makedirs(os.path.join(self.scratch, "config"))
        with open(os.path.join(self.scratch, "config", "coordplane.conf"), "w", encoding="utf-8") as conf:
            conf.write(f"journal_folder={self.journal}\n")
        files = {
            "ivanov": [line(3, "ivanov", "Иванов Иван", "pointquest", "4", 5, 90, True),
                       line(3, "ivanov", "Иванов Иван", "pointquest", "4", 2, 75, True),
                       line(3, "ivanov", "Иванов Иван", "gridstudio", "house.txt", 1, 30, False)],
            "petrov": [line(60, "petrov", "Петров Пётр", "pointquest", "4", 1, 50, True),
                       line(3, "petrov", "Петров Пётр", "pointquest", "2", 0, 40, True)],
        }
        for login, lines in files.items():
            with open(os.path.join(self.journal, login + ".tsv"), "w", encoding="utf-8") as f:
                f.write(HEADER + "".join(lines))
        self.env = {"HOME": self.scratch, "XDG_CONFIG_HOME": os.path.join(self.scratch, "config"),
                    "XDG_CONFIG_DIRS": os.path.join(self.scratch, "none"),
                    "XDG_DATA_HOME": os.path.join(self.scratch, "data"), "LC_ALL": "C.UTF-8"}


def find(app, pyatspi, role, name):
    found = []

    def there():
        found[:] = [a for r, n, _, _, a in nodes(app, pyatspi) if r == role and n == name]
        return bool(found)

    wait_until(there, f"{role} «{name}»")
    return found[0]


def click_node(x, pyatspi, node):
    """A real click in the middle of a control, where the accessibility bus says it is."""
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    x.xdotool("mousemove", box.x + box.width // 2, box.y + box.height // 2)
    x.xdotool("click", 1)


def table_of(table):
    """The column headers and each row's header and cells, as their names."""
    table.clearCache()
    t = table.queryTable()
    columns = [t.getColumnHeader(c).name if t.getColumnHeader(c) else "" for c in range(t.nColumns)]
    rows = [[t.getRowHeader(r).name if t.getRowHeader(r) else ""] +
            [t.getAccessibleAt(r, c).name for c in range(t.nColumns)] for r in range(t.nRows)]
    return columns, rows


def wait_table(table, expected, what):
    seen = []

    def shown():
        seen[:] = [table_of(table)]
        return seen[0] == expected

    try:
        wait_until(shown, what)
    except AssertionError:
        raise AssertionError(f"{what}: shown {seen}")


def shows_and_filters_the_journal(bus, pyatspi, desk):
    teacher = Teacher()
    with XSession(desk, teacher.scratch, width=1024, height=768, env={**bus.env, **teacher.env}) as x:
        x.start()
        app = application(pyatspi, x.app.pid)
        click_node(x, pyatspi, find(app, pyatspi, "page tab", "Журнал"))
        table = find(app, pyatspi, "table", "Журнал класса")
        level4 = "«Ворбинка», уровень 4"
        wait_table(table, (["«Ворбинка», уровень 2", level4, "«Ольвента», задание «house.txt»"], [
            ["Иванов Иван (ivanov)", "не начато", "закончено, 2 промаха, 1 мин 15 с", "начато, не закончено"],
            ["Петров Пётр (petrov)", "закончено, 0 промахов, 40 с", "закончено, 1 промах, 50 с", "не начато"],
        ]), "the whole journal")

        # The last month only: Petrov's level 4 of two months ago is gone.
        click_node(x, pyatspi, find(app, pyatspi, "check box", "За все дни"))
        wait_table(table, (["«Ворбинка», уровень 2", level4, "«Ольвента», задание «house.txt»"], [
            ["Иванов Иван (ivanov)", "не начато", "закончено, 2 промаха, 1 мин 15 с", "начато, не закончено"],
            ["Петров Пётр (petrov)", "закончено, 0 промахов, 40 с", "не начато", "не начато"],
        ]), "the last month")

        # One task: level 4, the second in the list after «Все задания».
        click_node(x, pyatspi, find(app, pyatspi, "combo box", "Все задания"))  # named by its choice
        x.wait_window(exclude=(x.window,))
        x.key("Down", "Down", "Return")
        wait_table(table, ([level4], [
            ["Иванов Иван (ivanov)", "закончено, 2 промаха, 1 мин 15 с"],
            ["Петров Пётр (petrov)", "не начато"],
        ]), "level 4 alone")

        out = os.path.join(teacher.scratch, "level4.csv")
        click_node(x, pyatspi, find(app, pyatspi, "push button", "Сохранить журнал для электронной таблицы"))
        x.type_into_file_dialog(out)
        wait_until(lambda: os.path.exists(out), "the CSV file")
        with open(out, "rb") as f:
            csv = f.read().decode("utf-8")
        assert csv == ("\ufeffУченик;Имя;Ворбинка, уровень 4: закончено;Ворбинка, уровень 4: промахов;"
                       "Ворбинка, уровень 4: секунд;Ворбинка, уровень 4: попыток\r\n"
                       "ivanov;Иванов Иван;да;2;75;2\r\npetrov;Петров Пётр;;;;0\r\n"), csv
        assert not x.boxes(), "no message box"


if __name__ == "__main__":
    with AccessibilityBus() as accessibility:
        import pyatspi
        run_checks([shows_and_filters_the_journal], accessibility, pyatspi, sys.argv[1])
