"""A print server of the test's own: cupsd with its configuration, spool and logs in
a temporary folder, listening only on a socket there, and one queue of Debian's
cups-pdf as its default printer, whose PDFs land in a folder of the test's. A program
reaches it through CUPS_SERVER and never sees the machine's own printers."""
import glob
import os
import shutil
import subprocess

from xsession import ENDS_WITH_TEST, PATIENCE, scratch_folder, wait_until

PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"
# cups-pdf reads its settings from /etc/cups only: the settings of a queue whose
# device is cups-pdf:/NAME from /etc/cups/cups-pdf-NAME.conf, beside the machine's
# own cups-pdf.conf, which stays as it is.
CUPS_PDF_SETTINGS = "/etc/cups/cups-pdf-{}.conf"


def remove_settings_of_ended_tests(queue):
    """Settings a test left behind when it was killed, named by its process id."""
    for settings in glob.glob(CUPS_PDF_SETTINGS.format(f"{queue}_*")):
        pid = settings.rsplit("_", 1)[1].split(".")[0]
        if pid.isdigit() and not os.path.exists(f"/proc/{pid}"):
            try:
                os.remove(settings)
            except FileNotFoundError:
                pass  # another test removed it first


class PrivateCups:
    def __init__(self, queue="desk_pdf"):
        self.queue = queue
        self.root = None
        self.cupsd = None
        self.settings = None

    def __enter__(self):
        self.root = scratch_folder(prefix="cups-")
        # cupsd runs its filters as the user lp, which must reach the spool.
        os.chmod(self.root, 0o755)
        for folder in ("etc", "spool", "spool/tmp", "cache", "state", "log", "out", "pdf-spool"):
            os.makedirs(self.path(folder), exist_ok=True)
        self.socket = self.path("cups.sock")
        self._write("etc/cupsd.conf", f"""LogLevel info
Listen {self.socket}
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
""")
        self._write("etc/cups-files.conf", f"""ServerRoot {self.path("etc")}
RequestRoot {self.path("spool")}
TempDir {self.path("spool/tmp")}
CacheDir {self.path("cache")}
StateDir {self.path("state")}
ServerBin /usr/lib/cups
DataDir /usr/share/cups
AccessLog {self.path("log/access_log")}
ErrorLog {self.path("log/error_log")}
PageLog {self.path("log/page_log")}
Sandboxing Relaxed
""")
        remove_settings_of_ended_tests(self.queue)
        try:
            # It ends with the test, even when a time-out kills the test.
            self.cupsd = subprocess.Popen([*ENDS_WITH_TEST, "cupsd", "-f", "-c", self.path("etc/cupsd.conf"),
                                           "-s", self.path("etc/cups-files.conf")],
                                          stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
            wait_until(lambda: self._ready(), "cupsd to listen")
            device = f"{self.queue}_{os.getpid()}"
            self.settings = CUPS_PDF_SETTINGS.format(device)
            with open(self.settings, "w") as settings:
                settings.write(f"Out {self.path('out')}\nSpool {self.path('pdf-spool')}\n"
                               f"Log {self.path('log')}\nAnonDirName {self.path('out')}\nGrp root\n")
            # Poppler's PostScript of the default renderer loses which glyph is which
            # letter, so the printed PDF's text could not be read back; Cairo's keeps it
            # (the paper looks the same either way).
            self.lp("lpadmin", "-p", self.queue, "-E", "-v", f"cups-pdf:/{device}", "-P", PPD,
                    "-o", "pdftops-renderer-default=pdftocairo")
            self.lp("lpadmin", "-d", self.queue)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        if self.cupsd and self.cupsd.poll() is None:
            self.cupsd.terminate()
            try:
                self.cupsd.wait(timeout=PATIENCE)
            except subprocess.TimeoutExpired:
                self.cupsd.kill()
                self.cupsd.wait()
        if self.settings and os.path.exists(self.settings):
            os.remove(self.settings)
        if self.root:
            shutil.rmtree(self.root, ignore_errors=True)

    def path(self, name):
        return os.path.join(self.root, name)

    def _write(self, name, text):
        with open(self.path(name), "w") as file:
            file.write(text)

    def _ready(self):
        if self.cupsd.poll() is not None:
            raise AssertionError(f"cupsd ended with status {self.cupsd.returncode}:\n{self.log()}")
        return os.path.exists(self.socket) and subprocess.run(
            ["lpstat", "-r"], env=self.env(), capture_output=True).returncode == 0

    def env(self):
        """What a program's environment needs to print here."""
        return dict(os.environ, CUPS_SERVER=self.socket)

    def lp(self, *command):
        return subprocess.run(command, env=self.env(), capture_output=True, text=True, check=True).stdout

    def log(self):
        try:
            with open(self.path("log/error_log"), errors="replace") as log:
                return log.read()[-4000:]
        except OSError:
            return ""

    def printed(self, seconds=PATIENCE):
        """The PDFs printed so far, once every job has ended."""
        def done():
            return not self.lp("lpstat", "-o").strip() and self.outputs()

        try:
            wait_until(done, "the printer to finish", seconds)
        except AssertionError:
            raise AssertionError(f"nothing printed; cupsd's log:\n{self.log()}") from None
        return self.outputs()

    def outputs(self):
        return sorted(os.path.join(self.path("out"), n) for n in os.listdir(self.path("out")) if n.endswith(".pdf"))
