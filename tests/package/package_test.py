"""Checks the Debian package as a school's machine gets it: the package passes
lintian, its metainfo and desktop entries validate and show in openbox's menu,
and, unpacked into a scratch root, each program started by its entry's Exec line
under a private X server runs in the folder it should, with a scratch HOME:
  - no class folder: the user's own folder, filled at the first start, and a
    changed file survives the next start while a deleted one comes back;
  - a class folder (with a name full of shell characters): the program runs there,
    the first start fills it (a subfolder made by hand too); a pupil who may not
    write there plays the game there, but runs the studio in their own folder;
  - a class folder that is missing: a message box that names it, then the user's
    own folder; settings that are no full path, or cannot be read, are told of;
  - a class folder that pupils may write, where one pupil plants links to the
    teacher's and another pupil's files: no start changes any of them;
and the teachers' desk, started by its entry, shows its window. The teacher's
guide, the manual pages in English and Russian and the desk's picture library are
in the package.

    python3 package_test.py coordplane_VERSION_amd64.deb
"""
import filecmp
import glob
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from xsession import XSession, wait_until  # noqa: E402

TITLES = {"gridstudio": "Ольвента", "pointquest": "Ворбинка"}
# The programs in the menu: the pupils' two, started by the launcher, and the
# teachers' desk, which finds the class folder itself.
MENU_TITLES = dict(TITLES, classdesk="Учительская")
# A file of each program that a teacher or pupil changes, and one they delete.
CHANGED = {"gridstudio": "exercises/Домик.txt", "pointquest": "3.txt"}
DELETED = {"gridstudio": "yes.wav", "pointquest": "5.txt"}
# What a program writes in its folder at start, when it can.
WRITTEN = {"gridstudio": ["License_ZQ.txt"], "pointquest": []}
# Quotes, a command substitution, a glob and separators: the launcher must take the
# configured path as it is written.
SHELL_WORDS = "5 «А» $(touch pwned) `touch pwned` * ; & ' \" \\"

passes = []
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    (passes if condition else failures).append(what)


def same_files(shipped, folder):
    """True when every shipped file is in folder with the shipped content."""
    for path in glob.glob(os.path.join(shipped, "**", "*"), recursive=True):
        if os.path.isfile(path):
            copy = os.path.join(folder, os.path.relpath(path, shipped))
            if not os.path.isfile(copy) or not filecmp.cmp(path, copy, shallow=False):
                return False
    return True


def read_only(folder, on):
    """Takes the write permission of the folder's tree away (for a user who is not
    root: root's own files are read-only to the pupil anyway) or gives it back."""
    for path in [folder] + glob.glob(os.path.join(glob.escape(folder), "**"), recursive=True):
        mode = os.stat(path).st_mode
        os.chmod(path, mode & ~0o222 if on else mode | 0o200)


class User:
    """Who starts a program: a home of their own and, for another user than the
    one running the test, the setpriv words that start it as that user."""

    def __init__(self, home, uid=None):
        self.home = home
        os.makedirs(home, exist_ok=True)
        self.uid = os.getuid() if uid is None else uid
        self.argv = []
        if uid is not None:
            os.chown(home, uid, uid)
            os.chmod(home, 0o700)
            self.argv = ["setpriv", f"--reuid={uid}", f"--regid={uid}", "--clear-groups", "--"]

    def own_folder(self, program):
        return os.path.join(self.home, ".local/share", program)

    def write(self, relative, text):
        """Writes a file of the user's, owned by them."""
        path = os.path.join(self.home, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        for p in (path, os.path.dirname(path)):
            os.chown(p, self.uid, self.uid)
        return path


class Machine:
    """The unpacked package and its scratch users."""

    def __init__(self, deb, scratch, session):
        self.root = os.path.join(scratch, "root")
        subprocess.run(["dpkg-deb", "-x", deb, self.root], check=True)
        self.session = session
        self.user = User(os.path.join(scratch, "home"))
        self.home = self.user.home
        # As root, other users: a pupil who may only read the class folder, and for
        # the planted links a teacher and two more pupils, one of whom plants them.
        self.multi_user = os.getuid() == 0
        if self.multi_user:
            os.chmod(scratch, 0o755)
            self.pupil = User(os.path.join(scratch, "pupil"), 65534)
            self.teacher = User(os.path.join(scratch, "teacher"), 61001)
            self.planter = User(os.path.join(scratch, "planter"), 61002)
            self.victim = User(os.path.join(scratch, "victim"), 61003)
        else:
            self.pupil = self.user

    def shipped(self, program):
        return os.path.join(self.root, "usr/share", program)

    def own_folder(self, program):
        return self.user.own_folder(program)

    def set_class_folder(self, line):
        with open(os.path.join(self.root, "etc/xdg/coordplane.conf"), "w", encoding="utf-8") as conf:
            conf.write("# the class's share\n" + line + "\n")

    def exec_line(self, program):
        """The entry's Exec command, its program looked up in the scratch root."""
        with open(os.path.join(self.root, "usr/share/applications", program + ".desktop"), encoding="utf-8") as entry:
            exec_value = next(line[5:].strip() for line in entry if line.startswith("Exec="))
        argv = shlex.split(exec_value)
        return [self.root + argv[0], *argv[1:]]

    def start(self, program, user=None, **environment):
        """Starts the program from its entry as user (the test's own by default) and
        returns the folder it runs in and the texts of the launcher's message boxes,
        each closed with Return."""
        user = user or self.user
        env = {k: v for k, v in self.session.env.items() if not k.startswith("XDG_")}
        env.update(HOME=user.home, XDG_CONFIG_DIRS=os.path.join(self.root, "etc/xdg"), LC_ALL="C.UTF-8")
        env.update(environment)
        self.session.output = tempfile.TemporaryFile()
        app = subprocess.Popen(user.argv + self.exec_line(program), cwd=user.home, env=env,
                               stdout=self.session.output, stderr=subprocess.STDOUT)
        self.session.app = app
        texts = {}

        def started():
            if app.poll() is not None:
                raise AssertionError(f"{program}: the launcher ended with status {app.returncode} and no window; "
                                     f"it printed:\n{self.session.printed()}")
            # The box is the launcher's child's, headed with the program's name.
            for box in self.session.windows(name=TITLES[program]):
                pid = self.session.xdotool("getwindowpid", box, check=False).stdout.strip()
                try:
                    if not os.readlink(f"/proc/{pid}/exe").endswith("/libexec/coordplane/notice"):
                        continue
                    with open(f"/proc/{pid}/cmdline", "rb") as f:
                        texts.setdefault(pid, f.read().decode().split("\0"))
                except OSError:
                    continue
                # Return on its OK button, again if a busy machine lost it.
                self.session.xdotool("windowfocus", "--sync", box, check=False)
                self.session.xdotool("key", "Return", check=False)
                return False
            return self._program_window(app, program)

        try:
            # The launcher execs the program, which keeps the launcher's process id.
            wait_until(started, f"{program}'s window")
            folder = os.readlink(f"/proc/{app.pid}/cwd")
        finally:
            app.kill()
            app.wait()
        for text in texts.values():
            check(text[1] == TITLES[program], f"{program}: the message box is headed «{TITLES[program]}»")
        return folder, "\n".join(text[2] for text in texts.values())

    def _program_window(self, app, program):
        try:
            exe = os.readlink(f"/proc/{app.pid}/exe")
        except OSError:
            return False
        return exe.endswith("/usr/bin/" + program) and bool(self.session.windows())


def check_package(deb, root):
    lint = subprocess.run(["lintian", deb], capture_output=True, text=True)
    errors = [line for line in lint.stdout.splitlines() if line.startswith("E:")]
    check(lint.returncode == 0 and not errors, "lintian reports no error " + " ".join(errors))
    metainfo = sorted(glob.glob(os.path.join(root, "usr/share/metainfo/*.metainfo.xml")))
    check(len(metainfo) == len(MENU_TITLES) and subprocess.run(["appstreamcli", "validate", "--no-net", *metainfo],
                                                             stdout=subprocess.DEVNULL).returncode == 0,
          "appstreamcli validates the metainfo of every program in the menu")
    entries = sorted(glob.glob(os.path.join(root, "usr/share/applications/*.desktop")))
    check(len(entries) == len(MENU_TITLES) and subprocess.run(["desktop-file-validate", *entries]).returncode == 0,
          "desktop-file-validate accepts every entry")
    documents = ["usr/share/doc/coordplane/teachers-guide.ru.md"] + [
        f"usr/share/man/{section}/{program}.1.gz" for section in ("man1", "ru/man1")
        for program in ("gridstudio", "pointquest", "coordcheck", "classdesk")] + [
        "usr/share/classdesk/library/library.tsv", "usr/share/classdesk/library/game-levels.tsv"]
    missing = [path for path in documents if not os.path.isfile(os.path.join(root, path))]
    check(not missing, "the teacher's guide, the manual pages in English and Russian and the desk's picture "
          "library are in the package " + " ".join(missing))


def check_menus(root):
    """openbox's menu of installed programs sorts entries into its own fixed
    sections, which have no Education: every program must land in one of them."""
    obamenu = shutil.which("obamenu")
    if not obamenu:
        print("skip: openbox's menu generator is not installed")
        return
    with open(obamenu, encoding="utf-8") as f:
        script = f.read().replace('"/usr/share/applications"', repr(os.path.join(root, "usr/share/applications")))
    menu = subprocess.run([sys.executable, "-c", script], capture_output=True, text=True).stdout
    check(all(f'label="{title}"' in menu for title in MENU_TITLES.values()), "every program is in openbox's menu")


def check_desk(machine):
    """The desk started by its entry's Exec line, with a class folder named in the
    unpacked root's setting, shows its window."""
    share = os.path.join(os.path.dirname(machine.root), "desk class")
    os.makedirs(os.path.join(share, "pointquest"), exist_ok=True)
    machine.set_class_folder("class_folder=" + share)
    env = {k: v for k, v in machine.session.env.items() if not k.startswith("XDG_")}
    env.update(HOME=machine.home, XDG_CONFIG_DIRS=os.path.join(machine.root, "etc/xdg"), LC_ALL="C.UTF-8")
    machine.session.output = tempfile.TemporaryFile()
    desk = subprocess.Popen(machine.exec_line("classdesk"), cwd=machine.home, env=env,
                            stdout=machine.session.output, stderr=subprocess.STDOUT)
    machine.session.app = desk

    def shown():
        if desk.poll() is not None:
            raise AssertionError(f"the desk ended with status {desk.returncode}; it printed:\n"
                                 f"{machine.session.printed()}")
        return bool(machine.session.windows(name=MENU_TITLES["classdesk"]))

    try:
        wait_until(shown, "the desk's window")
        exe = os.readlink(f"/proc/{desk.pid}/exe")
    finally:
        desk.kill()
        desk.wait()
    check(exe == os.path.join(machine.root, "usr/bin/classdesk"), "classdesk: its entry starts the desk, which shows its window")
    machine.set_class_folder("#class_folder=/mnt/class")


def check_own_folder(machine, program):
    own = machine.own_folder(program)
    folder, text = machine.start(program)
    check(folder == own and not text and same_files(machine.shipped(program), own),
          f"{program}: the first start runs in the user's folder, filled with the shipped files")
    changed = os.path.join(own, CHANGED[program])
    with open(changed, "w", encoding="utf-8") as f:
        f.write("the user's own\n")
    os.remove(os.path.join(own, DELETED[program]))
    check(machine.start(program)[0] == own, f"{program}: the second start runs in the user's folder again")
    with open(changed, encoding="utf-8") as f:
        check(f.read() == "the user's own\n", f"{program}: a changed file survives the next start")
    check(filecmp.cmp(os.path.join(machine.shipped(program), DELETED[program]), os.path.join(own, DELETED[program]),
                      shallow=False), f"{program}: a deleted file comes back")


def check_class_folder(machine, scratch, program):
    share = os.path.join(scratch, "share " + SHELL_WORDS)
    os.makedirs(share, exist_ok=True)
    machine.set_class_folder("class_folder=" + share)
    folder = os.path.join(share, program)
    # The game's subfolder made by hand before the first start, the studio's by it.
    if program == "pointquest":
        os.makedirs(folder)
    check(machine.start(program) == (folder, "") and same_files(machine.shipped(program), folder),
          f"{program}: with a class folder set it runs there, filled at the first start")
    changed = os.path.join(folder, CHANGED[program])
    with open(changed, "w", encoding="utf-8") as f:
        f.write("the teacher's\n")
    os.remove(os.path.join(folder, DELETED[program]))
    check(machine.start(program)[0] == folder, f"{program}: the next start runs in the class folder again")
    with open(changed, encoding="utf-8") as f:
        check(f.read() == "the teacher's\n", f"{program}: the teacher's file is kept")
    check(os.path.isfile(os.path.join(folder, DELETED[program])), f"{program}: a deleted shipped file comes back")
    check(not glob.glob(os.path.join(scratch, "**", "pwned"), recursive=True),
          f"{program}: nothing in the configured path is run")
    for name in WRITTEN[program]:
        os.remove(os.path.join(folder, name))
    read_only(folder, True)
    ran, text = machine.start(program, machine.pupil)
    wrote_nothing = not any(os.path.exists(os.path.join(folder, name)) for name in WRITTEN[program])
    if program == "pointquest":
        check(ran == folder and not text and wrote_nothing,
              f"{program}: a pupil who may not write the class folder plays there, writing nothing")
    else:
        own = machine.pupil.own_folder(program)
        link = os.path.join(own, "Задания класса")
        check(ran == own and not text and wrote_nothing and os.path.isfile(os.path.join(own, "License_ZQ.txt")),
              f"{program}: a pupil who may not write the class folder runs in their own folder, which gets the notice")
        check(os.path.islink(link) and os.path.samefile(link, os.path.join(folder, "exercises"))
              and os.path.isfile(os.path.join(own, "yes.wav")) and not os.path.exists(os.path.join(own, "exercises")),
              f"{program}: the pupil's folder has the sounds and, one folder down, the class's exercises")
    read_only(folder, False)

    missing = os.path.join(scratch, "not mounted " + SHELL_WORDS)
    machine.set_class_folder("class_folder=" + missing)
    folder, text = machine.start(program)
    check(folder == machine.own_folder(program), f"{program}: with the class folder missing it runs in the user's folder")
    check(os.path.join(missing, program) in text and "не найдена" in text,
          f"{program}: the message names the missing class folder")
    machine.set_class_folder("#class_folder=/mnt/class")


def check_settings(machine, scratch):
    """What a setting may hold that the launcher must not take from the folder it
    was started in, or pass over without a word."""
    share = os.path.join(scratch, "share " + SHELL_WORDS)
    in_class = os.path.join(share, "pointquest")
    own = machine.own_folder("pointquest")
    cases = [
        ("blanks before the name and around the equals sign", " \t class_folder = " + share, {}, in_class, ""),
        ("a class folder that is no full path", "class_folder=share", {}, own, "не полным путём: «share»"),
        ("an XDG_DATA_HOME that is no full path", "#", {"XDG_DATA_HOME": "data"}, own, "XDG_DATA_HOME"),
    ]
    for what, line, environment, expected, told in cases:
        machine.set_class_folder(line)
        folder, text = machine.start("pointquest", **environment)
        check(folder == expected and (told in text if told else not text)
              and not os.path.exists(os.path.join(machine.home, "data")), f"settings: {what}")

    # Root reads any file: the unreadable one is the pupil's.
    reader = machine.pupil
    machine.set_class_folder("class_folder=" + share)
    conf = reader.write(".config/coordplane.conf", "class_folder=/nowhere\n")
    os.chmod(conf, 0)
    folder, text = machine.start("pointquest", reader)
    check(folder == in_class and conf in text and "не удаётся прочитать" in text,
          "settings: an unreadable setting of the user's is told of and passed over")
    os.remove(conf)
    machine.set_class_folder("#class_folder=/mnt/class")


def snapshot(*trees):
    """Every entry of the trees: its kind, size, time and content."""
    state = {}
    for tree in trees:
        for folder, folders, files in os.walk(tree):
            for name in folders + files:
                path = os.path.join(folder, name)
                st = os.lstat(path)
                content = None
                if os.path.isfile(path) and not os.path.islink(path):
                    with open(path, "rb") as f:
                        content = f.read()
                state[path] = (st.st_mode, st.st_size, st.st_mtime_ns, content)
    return state


def check_planted_links(machine, scratch, mode):
    """A class folder that pupils may write (mode 1777 or 0777): one pupil plants
    links to the teacher's and another pupil's files; neither's start changes
    any of them."""
    teacher, planter, victim = machine.teacher, machine.planter, machine.victim
    name = f"{mode:04o}"
    share = os.path.join(scratch, f"class {name}")
    os.mkdir(share)
    os.chown(share, teacher.uid, teacher.uid)
    os.chmod(share, mode)
    machine.set_class_folder("class_folder=" + share)
    notes = teacher.write("documents/notes.txt", "the teacher's notes\n")
    teacher_work = os.path.dirname(teacher.write("documents/work/plan.txt", "the teacher's plan\n"))
    homework = victim.write("documents/homework.txt", "a pupil's homework\n")
    victim_work = os.path.dirname(victim.write("documents/work/story.txt", "a pupil's story\n"))
    documents = [os.path.join(user.home, "documents") for user in (teacher, victim)]
    before = snapshot(*documents)
    studio, game = os.path.join(share, "gridstudio"), os.path.join(share, "pointquest")

    def plant(link, target):
        if os.path.lexists(link):
            os.remove(link)
        os.symlink(target, link)
        os.lchown(link, planter.uid, planter.uid)

    # The planting pupil's start comes first and makes the studio's subfolder theirs.
    check(machine.start("gridstudio", planter)[0] == studio and os.stat(studio).st_uid == planter.uid,
          f"{name}: the first pupil's start makes the class's studio folder, theirs")
    plant(os.path.join(studio, "License_ZQ.txt"), notes)
    folder, text = machine.start("gridstudio", teacher)
    check(folder == teacher.own_folder("gridstudio") and "принадлежит пользователю" in text
          and "могут писать все" in text,
          f"{name}: the teacher's studio leaves a pupil's class folder, says why, and warns of the share")
    plant(os.path.join(studio, "License_ZQ.txt"), homework)
    folder, text = machine.start("gridstudio", victim)
    check(folder == victim.own_folder("gridstudio") and "принадлежит пользователю" in text,
          f"{name}: another pupil's studio leaves it too")

    # Links in place of the class subfolders.
    os.rename(studio, os.path.join(share, "moved"))
    plant(studio, teacher_work)
    plant(game, victim_work)
    for user, program, whose in [(teacher, "gridstudio", "teacher"), (teacher, "pointquest", "teacher"),
                                 (victim, "gridstudio", "other pupil"), (victim, "pointquest", "other pupil")]:
        folder, text = machine.start(program, user)
        check(folder == user.own_folder(program) and "ссылка" in text and "могут писать все" not in text,
              f"{name}: the {whose}'s {program} leaves a link in place of its class folder, warned only once")

    # The teacher's own studio folder left writable for all: the studio itself
    # writes no licence notice through a link.
    os.remove(studio)
    os.mkdir(studio)
    os.chown(studio, teacher.uid, teacher.uid)
    os.chmod(studio, 0o777)
    for user, target in [(teacher, notes), (victim, homework)]:
        plant(os.path.join(studio, "License_ZQ.txt"), target)
        check(machine.start("gridstudio", user)[0] == studio,
              f"{name}: the studio runs in the teacher's class folder that pupils may write")
    check(snapshot(*documents) == before, f"{name}: no file of the teacher's or the other pupil's changes")
    machine.set_class_folder("#class_folder=/mnt/class")


def main():
    deb = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="package-test-")
    try:
        with XSession(None, scratch) as session:
            machine = Machine(deb, scratch, session)
            check_package(deb, machine.root)
            check_menus(machine.root)
            check_desk(machine)
            for program in TITLES:
                check_own_folder(machine, program)
                check_class_folder(machine, scratch, program)
            if machine.multi_user:
                check_settings(machine, scratch)
                for mode in (0o1777, 0o777):
                    check_planted_links(machine, scratch, mode)
            else:
                print("skip: the users' own settings and planted links need other users, so root")
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{len(passes)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
