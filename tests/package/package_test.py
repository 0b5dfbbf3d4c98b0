"""Checks the Debian package as a school's machine gets it: the package passes
lintian, its metainfo and desktop entries validate, and, unpacked into a scratch
root, each program started by its entry's Exec line under a private X server runs
in the folder it should, with a scratch HOME:
  - no class folder: the user's own folder, filled at the first start, and a
    changed file survives the next start while a deleted one comes back;
  - a class folder (with a name full of shell characters): the program runs there,
    the first start fills it, and a pupil who may not write there runs there too;
  - a class folder that is missing: a message box that names it, then the user's
    own folder.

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


class Machine:
    """The unpacked package and one scratch user."""

    def __init__(self, deb, scratch, session):
        self.root = os.path.join(scratch, "root")
        subprocess.run(["dpkg-deb", "-x", deb, self.root], check=True)
        self.home = os.path.join(scratch, "home")
        os.makedirs(self.home)
        self.session = session
        # A pupil who may only read the class folder: as root, another user.
        self.pupil_home = os.path.join(scratch, "pupil")
        os.makedirs(self.pupil_home)
        self.pupil = []
        if os.getuid() == 0:
            os.chmod(scratch, 0o755)
            os.chown(self.pupil_home, 65534, 65534)
            self.pupil = ["setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"]

    def shipped(self, program):
        return os.path.join(self.root, "usr/share", program)

    def own_folder(self, program):
        return os.path.join(self.home, ".local/share", program)

    def set_class_folder(self, line):
        with open(os.path.join(self.root, "etc/xdg/coordplane.conf"), "w", encoding="utf-8") as conf:
            conf.write("# the class's share\n" + line + "\n")

    def exec_line(self, program):
        """The entry's Exec command, its program looked up in the scratch root."""
        with open(os.path.join(self.root, "usr/share/applications", program + ".desktop"), encoding="utf-8") as entry:
            exec_value = next(line[5:].strip() for line in entry if line.startswith("Exec="))
        argv = shlex.split(exec_value)
        return [self.root + argv[0], *argv[1:]]

    def start(self, program, notice=False, pupil=False):
        """Starts the program from its entry and returns the folder it runs in. With
        notice, first waits for the launcher's message box and returns its text too.
        With pupil, the program runs as the pupil who may only read the class folder."""
        home = self.pupil_home if pupil else self.home
        env = {k: v for k, v in self.session.env.items() if not k.startswith("XDG_")}
        env.update(HOME=home, XDG_CONFIG_DIRS=os.path.join(self.root, "etc/xdg"), LC_ALL="C.UTF-8")
        self.session.output = tempfile.TemporaryFile()
        app = subprocess.Popen((self.pupil if pupil else []) + self.exec_line(program), cwd=home, env=env,
                               stdout=self.session.output, stderr=subprocess.STDOUT)
        self.session.app = app
        text = None
        try:
            if notice:
                # The box is the launcher's child's, headed with the program's name.
                box = self.session.wait_window(name=TITLES[program])
                box_pid = self.session.xdotool("getwindowpid", box).stdout.strip()
                with open(f"/proc/{box_pid}/cmdline", "rb") as f:
                    text = f.read().decode().split("\0")
                check(text[1] == TITLES[program], f"{program}: the message box is headed «{TITLES[program]}»")

                def closed():  # Return on its OK button, again if a busy machine lost it
                    # The X server may give the program's window the box's old id.
                    if self.session.xdotool("getwindowpid", box, check=False).stdout.strip() != box_pid:
                        return True
                    self.session.xdotool("windowfocus", "--sync", box, check=False)
                    self.session.xdotool("key", "Return", check=False)
                    return False

                wait_until(closed, "the message box to close")
            # The launcher execs the program, which keeps the launcher's process id.
            wait_until(lambda: self._program_window(app, program), f"{program}'s window")
            folder = os.readlink(f"/proc/{app.pid}/cwd")
        finally:
            app.kill()
            app.wait()
        return (folder, text) if notice else folder

    def _program_window(self, app, program):
        if app.poll() is not None:
            raise AssertionError(f"{program}: the launcher ended with status {app.returncode} and no window; "
                                 f"it printed:\n{self.session.printed()}")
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
    check(len(metainfo) == 2 and subprocess.run(["appstreamcli", "validate", "--no-net", *metainfo],
                                                stdout=subprocess.DEVNULL).returncode == 0,
          "appstreamcli validates the metainfo of both programs")
    entries = sorted(glob.glob(os.path.join(root, "usr/share/applications/*.desktop")))
    check(len(entries) == 2 and subprocess.run(["desktop-file-validate", *entries]).returncode == 0,
          "desktop-file-validate accepts both entries")


def check_own_folder(machine, program):
    own = machine.own_folder(program)
    check(machine.start(program) == own and same_files(machine.shipped(program), own),
          f"{program}: the first start runs in the user's folder, filled with the shipped files")
    changed = os.path.join(own, CHANGED[program])
    with open(changed, "w", encoding="utf-8") as f:
        f.write("the user's own\n")
    os.remove(os.path.join(own, DELETED[program]))
    check(machine.start(program) == own, f"{program}: the second start runs in the user's folder again")
    with open(changed, encoding="utf-8") as f:
        check(f.read() == "the user's own\n", f"{program}: a changed file survives the next start")
    check(filecmp.cmp(os.path.join(machine.shipped(program), DELETED[program]), os.path.join(own, DELETED[program]),
                      shallow=False), f"{program}: a deleted file comes back")


def check_class_folder(machine, scratch, program):
    share = os.path.join(scratch, "share " + SHELL_WORDS)
    os.makedirs(share, exist_ok=True)
    machine.set_class_folder("class_folder=" + share)
    folder = os.path.join(share, program)
    check(machine.start(program) == folder and same_files(machine.shipped(program), folder),
          f"{program}: with a class folder set it runs there, filled at the first start")
    changed = os.path.join(folder, CHANGED[program])
    with open(changed, "w", encoding="utf-8") as f:
        f.write("the teacher's\n")
    check(machine.start(program) == folder, f"{program}: the next start runs in the class folder again")
    with open(changed, encoding="utf-8") as f:
        check(f.read() == "the teacher's\n", f"{program}: the teacher's file is kept")
    check(not glob.glob(os.path.join(scratch, "**", "pwned"), recursive=True),
          f"{program}: nothing in the configured path is run")
    for name in WRITTEN[program]:
        os.remove(os.path.join(folder, name))
    read_only(folder, True)
    check(machine.start(program, pupil=True) == folder and not any(
        os.path.exists(os.path.join(folder, name)) for name in WRITTEN[program]),
        f"{program}: a pupil who may not write there runs there too, writing nothing")
    read_only(folder, False)

    missing = os.path.join(scratch, "not mounted " + SHELL_WORDS)
    machine.set_class_folder("class_folder=" + missing)
    folder, text = machine.start(program, notice=True)
    check(folder == machine.own_folder(program), f"{program}: with the class folder missing it runs in the user's folder")
    check(os.path.join(missing, program) in text[2] and "не найдена" in text[2],
          f"{program}: the message names the missing class folder")
    machine.set_class_folder("#class_folder=/mnt/class")


def main():
    deb = os.path.abspath(sys.argv[1])
    scratch = tempfile.mkdtemp(prefix="package-test-")
    try:
        with XSession(None, scratch) as session:
            machine = Machine(deb, scratch, session)
            check_package(deb, machine.root)
            for program in TITLES:
                check_own_folder(machine, program)
                check_class_folder(machine, scratch, program)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print(f"{len(passes)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
