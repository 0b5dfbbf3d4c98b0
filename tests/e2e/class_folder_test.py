"""A pupil's studio on a class folder the pupil may only read, started from the
menu entry of an installed build: the first save with a typed name lands in the
pupil's own folder without a message box, and an exercise the teacher added to the
class folder opens from where the open dialog starts, one folder down. Run by root,
the pupil is another user (setpriv); otherwise the class folder is made read-only.

Only ASCII is ever typed."""
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

from gridstudio_exercise_test import FACE, NAVY, Studio, node
from xsession import XSession, run_checks, wait_until

PUPIL = 65534
EXERCISE = b"-3;4#\r\n5;7\r\n"


def build_folder(program):
    """The build tree the program was built in: the folder above it with CMake's cache."""
    folder = os.path.dirname(os.path.abspath(program))
    while not os.path.exists(os.path.join(folder, "CMakeCache.txt")):
        parent = os.path.dirname(folder)
        assert parent != folder, f"no build tree above {program}"
        folder = parent
    return folder


class School:
    """An installed build, a class folder as the teacher's first start leaves it
    with one exercise of the teacher's added, and a pupil's home."""

    def __init__(self, program):
        self.scratch = tempfile.mkdtemp(prefix="e2e-class-")
        os.chmod(self.scratch, 0o755)
        self.prefix = os.path.join(self.scratch, "prefix")
        subprocess.run(["cmake", "--install", build_folder(program), "--prefix", self.prefix], check=True,
                       stdout=subprocess.DEVNULL)
        self.class_folder = os.path.join(self.scratch, "class")
        studio = os.path.join(self.class_folder, "gridstudio")
        os.mkdir(self.class_folder)
        subprocess.run(["cp", "-R", os.path.join(self.prefix, "share/gridstudio"), studio], check=True)
        self.exercise = os.path.join(studio, "exercises", "square.txt")
        with open(self.exercise, "wb") as f:
            f.write(EXERCISE)
        with open(os.path.join(self.prefix, "etc/xdg/coordplane.conf"), "w", encoding="utf-8") as conf:
            conf.write(f"class_folder={self.class_folder}\n")
        self.home = os.path.join(self.scratch, "pupil")
        os.mkdir(self.home)
        if os.getuid() == 0:
            os.chown(self.home, PUPIL, PUPIL)
            as_pupil = ["setpriv", f"--reuid={PUPIL}", f"--regid={PUPIL}", "--clear-groups", "--"]
        else:
            subprocess.run(["chmod", "-R", "a-w", self.class_folder], check=True)
            as_pupil = []
        # What the menu runs: the entry's Exec line, as the pupil.
        with open(os.path.join(self.prefix, "share/applications/gridstudio.desktop"), encoding="utf-8") as entry:
            exec_line = next(line[5:].strip() for line in entry if line.startswith("Exec="))
        self.menu_entry = os.path.join(self.scratch, "menu-entry")
        with open(self.menu_entry, "w", encoding="utf-8") as f:
            f.write("#!/bin/sh\nexec " + shlex.join(as_pupil + shlex.split(exec_line)) + "\n")
        os.chmod(self.menu_entry, 0o755)

    def session(self):
        x = XSession(self.menu_entry, self.home)
        x.__enter__()
        x.env = {k: v for k, v in x.env.items() if not k.startswith("XDG_")}
        x.env.update(HOME=self.home, XDG_CONFIG_DIRS=os.path.join(self.prefix, "etc/xdg"), LC_ALL="C.UTF-8")
        return x

    def own_folder(self):
        return os.path.join(self.home, ".local/share/gridstudio")


def enter_first_folder(x):
    """Enters the first entry of the open dialog's list, a folder, with a click and
    Return, and waits until the folder box above the list names another folder."""
    dialog, (left, top, width, _) = x.file_dialog()
    row = (150, 70)  # the first row of the list

    def strip(p, y, h):
        return [p.rgb(left + i, top + y + j) for i in range(80, width - 200, 3) for j in range(h)]

    x.expect(lambda p: min(strip(p, row[1] - 6, 12)) < 0x808080, "the folder in the list")
    folder_box = strip(x.screenshot(), 8, 20)
    x.click(*row, window=dialog)
    x.wait_focus(dialog)
    x.key("Return")
    x.expect(lambda p: strip(p, 8, 20) != folder_box, "the dialog in the class's exercises")


def saves_and_opens_in_the_pupils_folder(program, run_folder):
    school = School(program)
    x = school.session()
    try:
        s = Studio(x)
        assert os.readlink(f"/proc/{x.app.pid}/cwd") == school.own_folder()
        s.press(node(2, 2))
        x.expect(lambda p: s.at(p, *node(2, 2)) == NAVY, "the point")

        # The save dialog starts in the pupil's folder: a bare name and Return.
        saved = os.path.join(school.own_folder(), "picture")
        x.click(42, 15)  # "Сохранение"
        x.type_into_file_dialog("picture")
        wait_until(lambda: os.path.exists(saved) or x.others(), "the picture or a message")
        assert os.path.isfile(saved) and not x.others(), f"a message instead of {saved}"
        assert os.stat(saved).st_uid == os.stat(school.home).st_uid

        # The open dialog starts there too; the class's exercises are its one folder.
        before = s.open_page_two()
        x.click(676, 182)  # "Открыть файл"
        enter_first_folder(x)
        x.type_into_file_dialog("square.txt")
        x.click(676, 254)  # "Координата": (-3;4), placed alone
        s.press(node(-3, 4))
        x.expect(lambda p: s.at(p, *node(-3, 4)) == NAVY and s.region(p, FACE) != s.region(before, FACE),
                 "the teacher's exercise: its first point and the boy's face")
        with open(school.exercise, "rb") as f:
            assert f.read() == EXERCISE
    finally:
        x.__exit__(None, None, None)
        shutil.rmtree(school.scratch, ignore_errors=True)


if __name__ == "__main__":
    run_checks([saves_and_opens_in_the_pupils_folder], *sys.argv[1:3])
