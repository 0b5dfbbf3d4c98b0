"""Memory that stays put: each program driven through its real window for a long
lesson while its resident memory is read from /proc.

- The studio: 200 saves through the save dialog (the first with a typed name, then
  Return on the name it offers), 1,000 clicks on the work area that place points,
  each batch of 25 taken back by undo and brought back by redo.
- The game: all ten levels played twice, each chosen from the level menu (by its
  item's place in the open menu), started, and every point of it marked until the
  congratulation shows, which also proves that the menu chose the right level.

Prints the resident memory (VmRSS) after the first minute and at every step of the
lesson, and how far it went above the figure after the first minute; the goal is
5 MB. No figure here is checked against a limit.

    python3 bench/soak/soak_figures.py BUILD_DIR [studio|game]
"""
import os
import shutil
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
from pointquest_window_test import START, Game, read_level  # noqa: E402
from xsession import XSession, temp_copy, wait_until  # noqa: E402

SAVE, UNDO, REDO = (42, 15), (65, 15), (88, 15)
LINES_JOINED = (646, 195)
WORK = (36, 52)
SAVES, CLICKS, BATCHES = 200, 1000, 40  # clicks in batches of 25, one undo and redo of each
SETTLE_S = 60
LEVELS, ROUNDS = 10, 2


def load_average():
    with open("/proc/loadavg") as f:
        return " ".join(f.read().split()[:3])


def resident_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024
    return 0.0


class Record:
    """The figure after the first minute and every later reading."""

    def __init__(self, name, pid):
        self.name, self.pid, self.started = name, pid, time.time()
        self.baseline, self.highest = None, 0.0

    def read(self, step):
        now = resident_mib(self.pid)
        if self.baseline is None and time.time() - self.started >= SETTLE_S:
            self.baseline = now
            print(f"{self.name}: {now:.1f} MiB after the first minute ({step})", flush=True)
        elif self.baseline is not None:
            self.highest = max(self.highest, now)
            print(f"{self.name}: {now:.1f} MiB ({step}), {now - self.baseline:+.1f} MiB", flush=True)
        return now

    def finish(self):
        """Waits out the first minute if the lesson was shorter, and sums up."""
        while self.baseline is None:
            time.sleep(1)
            self.read("waiting")
        rise = self.highest - self.baseline if self.baseline is not None else float("nan")
        print(f"{self.name}: after the first minute {self.baseline:.1f} MiB, highest later {self.highest:.1f} MiB, "
              f"rise {rise:+.1f} MiB (goal: within 5 MB)", flush=True)


def save_again(x):
    """Save, and Return on the name the dialog offers: the picture saved last."""
    x.click(*SAVE)
    dialog = x.wait_window(exclude=(x.window,))
    x.wait_focus(dialog)
    x.key("Return")
    wait_until(lambda: dialog not in x.windows(), "the save dialog to close")


def soak_studio(build):
    folder = temp_copy(os.path.join(build, "gridstudio", "run"))
    picture = os.path.join(folder, "soak.bmp")
    with XSession(os.path.join(build, "gridstudio", "gridstudio"), folder) as x:
        x.start()
        record = Record("studio", x.app.pid)
        x.click(*LINES_JOINED)
        x.click(*SAVE)
        x.type_into_file_dialog(picture)
        wait_until(lambda: os.path.exists(picture), picture)
        saves, clicks = 1, 0
        for batch in range(BATCHES):
            for i in range(CLICKS // BATCHES):
                n = clicks + i
                x.click(WORK[0] + 12 * (1 + n % 40), WORK[1] + 12 * (1 + (n // 40) % 38), pause=0.02)
            clicks += CLICKS // BATCHES
            x.click(*UNDO, pause=0.05)
            x.click(*REDO, pause=0.05)
            while saves < SAVES * (batch + 1) // BATCHES:
                save_again(x)
                saves += 1
            record.read(f"{saves} saves, {clicks} clicks")
        record.finish()
    shutil.rmtree(folder, ignore_errors=True)


def choose_level(x, game, level):
    """Opens «Выбор уровня» and clicks the level's item where the open menu shows
    it: the items are the menu's ten rows of equal height."""
    x.click(40, game.menu // 2)
    menu = x.wait_window(exclude=(x.window,))
    _, _, width, height = x.geometry(menu)
    x.click(width // 2, (2 * level - 1) * height // (2 * LEVELS), window=menu)
    wait_until(lambda: menu not in x.windows(), "the level menu to close")


def play_level(x, game, folder, level):
    """Chooses the level, starts it and marks every point; the congratulation
    shows only when the marked points were the level's own."""
    choose_level(x, game, level)
    # The level is read while the menu closes, before this click is handled.
    x.click(START[0], game.menu + START[1])
    points = [p for stroke in read_level(os.path.join(folder, f"{level}.txt")) for p in stroke]
    for p in points:
        x.click(*game.on_board(*p), pause=0.05)
    x.expect(game.congratulates, f"the congratulation for level {level}")
    return len(points)


def soak_game(build):
    folder = temp_copy(os.path.join(build, "pointquest", "run"))
    with XSession(os.path.join(build, "pointquest", "pointquest"), folder) as x:
        x.start()
        game = Game(x)
        record = Record("game", x.app.pid)
        clicks = 0
        for round_ in range(1, ROUNDS + 1):
            for level in range(1, LEVELS + 1):
                clicks += play_level(x, game, folder, level)
                record.read(f"round {round_}, level {level} played, {clicks} points marked")
        record.finish()
    shutil.rmtree(folder, ignore_errors=True)


def main():
    build = os.path.abspath(sys.argv[1])
    lessons = {"studio": soak_studio, "game": soak_game}
    chosen = sys.argv[2:] or list(lessons)
    print(f"load average {load_average()} before", flush=True)
    for name in chosen:
        lessons[name](build)
    print(f"load average {load_average()} after", flush=True)


if __name__ == "__main__":
    main()
