"""The class journal through the menu entries of an installed build, with
journal_folder set in its coordplane.conf: a level played to the end with two
misses adds one finished line with the right figures, the same level started again
and left for another adds an unfinished one, and an exercise finished on page
«Режим 2» adds one. A journal folder that is missing, read-only or full (a small
tmpfs, where this machine lets the test mount one) changes nothing the pupil sees:
the level plays to its end and no box appears; what the missing folder did not take
reaches it at the next start once it is there. Run by root, the pupil is another
user (setpriv).

Only ASCII is ever typed."""
import os
import shlex
import shutil
import socket
import subprocess
import sys
import tempfile

from class_folder_test import PUPIL, build_folder
from gridstudio_exercise_test import FACE, NAVY, Studio, node
from pointquest_window_test import WRONG, Game, read_level
from xsession import XSession, run_checks, wait_until

COLUMNS = ["Дата и время", "Ученик", "Имя", "Компьютер", "Программа", "Задание", "Отпечаток", "Точек",
           "Промахов", "Секунд", "Закончено"]
EXERCISE = b"-3;4#\r\n5;7\r\n"


class School:
    """An installed build whose setting names a journal folder, and a pupil's home."""

    def __init__(self, program):
        self.scratch = tempfile.mkdtemp(prefix="e2e-journal-")
        os.chmod(self.scratch, 0o755)
        self.prefix = os.path.join(self.scratch, "prefix")
        subprocess.run(["cmake", "--install", build_folder(program), "--prefix", self.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        # E2E_JOURNAL_PARENT puts the journal on a mounted share (tests/share/).
        self.journal = os.path.join(os.environ.get("E2E_JOURNAL_PARENT", self.scratch),
                                    "journal-" + os.path.basename(self.scratch))
        with open(os.path.join(self.prefix, "etc/xdg/coordplane.conf"), "w", encoding="utf-8") as conf:
            conf.write(f"journal_folder={self.journal}\n")
        self.home = os.path.join(self.scratch, "pupil")
        os.mkdir(self.home)
        self.as_pupil = []
        if os.getuid() == 0:
            os.chown(self.home, PUPIL, PUPIL)
            self.as_pupil = ["setpriv", f"--reuid={PUPIL}", f"--regid={PUPIL}", "--clear-groups", "--"]
        self.pupil = subprocess.run(self.as_pupil + ["id", "-un"], capture_output=True, text=True,
                                    check=True).stdout.strip()

    def make_journal_folder(self):
        """The folder as the guide recommends it: pupils create their own files."""
        os.mkdir(self.journal)
        os.chmod(self.journal, 0o1733 if self.as_pupil else 0o700)

    def session(self, program):
        with open(os.path.join(self.prefix, f"share/applications/{program}.desktop"), encoding="utf-8") as entry:
            exec_line = next(line[5:].strip() for line in entry if line.startswith("Exec="))
        menu_entry = os.path.join(self.scratch, f"menu-entry-{program}")
        with open(menu_entry, "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\nexec " + shlex.join(self.as_pupil + shlex.split(exec_line)) + "\n")
        os.chmod(menu_entry, 0o755)
        x = XSession(menu_entry, self.home)
        x.__enter__()
        x.env = {k: v for k, v in x.env.items() if not k.startswith("XDG_")}
        x.env.update(HOME=self.home, XDG_CONFIG_DIRS=os.path.join(self.prefix, "etc/xdg"), LC_ALL="C.UTF-8")
        return x

    def records(self):
        """The pupil's lines in the journal, as dictionaries by column."""
        path = os.path.join(self.journal, self.pupil + ".tsv")
        if not os.path.exists(path) or os.path.getsize(path) == 0:
            return []  # a full folder may take the file and not its first line
        with open(path, encoding="utf-8", newline="") as f:
            lines = f.read().split("\n")
        assert lines[0].split("\t") == COLUMNS, lines[0]
        assert lines[-1] == "", "the last line is not whole"
        return [dict(zip(COLUMNS, line.split("\t"))) for line in lines[1:-1]]

    def wait_records(self, count):
        wait_until(lambda: len(self.records()) >= count, f"{count} lines in the journal")
        records = self.records()
        assert len(records) == count, records
        return records

    def level_one(self):
        return read_level(os.path.join(self.home, ".local/share/pointquest/1.txt"))

    def close(self):
        shutil.rmtree(self.journal, ignore_errors=True)
        shutil.rmtree(self.scratch, ignore_errors=True)


def expect_line(record, school, program, task, points, misses, finished):
    expected = {"Ученик": school.pupil, "Компьютер": socket.gethostname(), "Программа": program, "Задание": task,
                "Точек": str(points), "Промахов": str(misses), "Закончено": "да" if finished else "нет"}
    assert {k: record[k] for k in expected} == expected, record
    assert len(record["Отпечаток"]) == 12 and int(record["Секунд"]) >= 0, record


def play_level_one(x, g, strokes, misses):
    """Plays level 1 to its end with the given number of wrong clicks after the first point."""
    points = [p for s in strokes for p in s]
    g.start_level_one()
    g.mark(*points[0])
    for _ in range(misses):
        g.mark(*WRONG)
    if misses:
        x.expect(lambda p: g.board_pixel(p, *WRONG) == 0x0000FF, "the red cross of the wrong click")
    for p in points[1:]:
        g.mark(*p)
    x.expect(g.congratulates, "the congratulation in blue")


def records_a_level_finished_and_one_left(program, run_folder):
    school = School(program)
    school.make_journal_folder()
    x = school.session("pointquest")
    try:
        x.start()
        g = Game(x)
        strokes = school.level_one()
        play_level_one(x, g, strokes, misses=2)
        expect_line(school.wait_records(1)[0], school, "pointquest", "1", 8, 2, True)

        # Start again, one point and one miss, then level 2 from the menu.
        x.click(336, g.menu + 556)  # "Начать игру"
        g.mark(*strokes[0][0])
        g.mark(*WRONG)
        x.expect(lambda p: g.board_pixel(p, *WRONG) == 0x0000FF, "the cross")
        x.click(40, g.menu // 2)
        x.wait_window(exclude=(x.window,))
        x.key("Down", "Down", "Return")
        expect_line(school.wait_records(2)[1], school, "pointquest", "1", 8, 1, False)
        assert not x.boxes(), "a box appeared"
    finally:
        x.__exit__(None, None, None)
        school.close()


def records_an_exercise_finished_on_page_two(program, run_folder):
    school = School(program)
    school.make_journal_folder()
    exercise = os.path.join(school.home, "square.txt")
    with open(exercise, "wb") as f:
        f.write(EXERCISE)
    if school.as_pupil:
        os.chown(exercise, PUPIL, PUPIL)
    x = school.session("gridstudio")
    try:
        s = Studio(x)
        before = s.open_typed(exercise)
        x.click(676, 254)  # "Координата": (-3;4)
        s.press(node(-3, 4))
        p = x.expect(lambda p: s.at(p, *node(-3, 4)) == NAVY and s.region(p, FACE) != s.region(before, FACE),
                     "the first point and the boy's face")
        boy = s.region(p, FACE)
        x.click(676, 254)  # (5;7), the last line
        s.press(node(1, 1))
        x.expect(lambda p: s.region(p, FACE) != boy, "the girl's face")
        s.press(node(5, 7))
        x.expect(lambda p: s.at(p, *node(5, 7)) == NAVY, "the last point")
        expect_line(school.wait_records(1)[0], school, "gridstudio", "square.txt", 2, 1, True)
        assert not x.boxes(), "a box appeared"
    finally:
        x.__exit__(None, None, None)
        school.close()


def mount_full_tmpfs(folder):
    """A tmpfs of 64 KiB at folder, filled up; False where mounting is not allowed."""
    os.mkdir(folder)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k,mode=1777", "tmpfs", folder],
                      capture_output=True).returncode != 0:
        return False
    try:
        with open(os.path.join(folder, "filler"), "wb") as f:
            while True:
                f.write(b"\0" * 4096)
                f.flush()
    except OSError:
        pass
    return True


def play_is_unchanged_whatever_the_folder(program, run_folder):
    school = School(program)
    try:
        kinds = ["missing", "read-only"]
        full = os.path.join(school.scratch, "full")
        if mount_full_tmpfs(full):
            kinds.append("full")
        else:
            print("a full journal folder is not tried: this machine does not let the test mount a tmpfs")
        for kind in kinds:
            if kind == "read-only":
                os.mkdir(school.journal)
                os.chmod(school.journal, 0o555)
            if kind == "full":
                os.rmdir(school.journal)
                os.symlink(full, school.journal)
            x = school.session("pointquest")
            try:
                x.start()
                g = Game(x)
                play_level_one(x, g, school.level_one(), misses=1)
                assert not x.boxes(), f"a box appeared with the folder {kind}"
            finally:
                x.__exit__(None, None, None)
            assert not school.records(), kind
            print(f"journal folder {kind}: level 1 played to its end, no box")

        # The folder made as it should be: the next start carries what waited.
        if os.path.islink(school.journal):
            os.unlink(school.journal)
        else:
            os.rmdir(school.journal)
        school.make_journal_folder()
        x = school.session("pointquest")
        try:
            x.start()
            for record in school.wait_records(len(kinds)):
                expect_line(record, school, "pointquest", "1", 8, 1, True)
        finally:
            x.__exit__(None, None, None)
    finally:
        subprocess.run(["umount", os.path.join(school.scratch, "full")], capture_output=True)
        school.close()


if __name__ == "__main__":
    run_checks([records_a_level_finished_and_one_left, records_an_exercise_finished_on_page_two,
                play_is_unchanged_whatever_the_folder], *sys.argv[1:3])
