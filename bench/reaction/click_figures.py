"""From a real button press to the changed pixels at the X server, for the busiest
reactions of both programs, next to a floor measured in the same run: a bare Qt
widget of the work area's size that copies a 505 x 481 picture at every press and
asks for its repaint.

Each case runs its own program on its own private X server under reaction_timer,
which sends the press through XTest and times until the damage of the reaction
has arrived (nothing more drawn for 0.1 s after it). The cases take turns in
batches, so that a busy moment hurts all alike. Prints for each case the median
time to the last damage with the middle half of the presses, the ratio to the
floor's median, and what the reaction repainted: the damaged rectangles relative
to the window (the most frequent set) and the largest bounding box of them.
A push button acts on release, so the undo is timed from the release.

    python3 bench/reaction/click_figures.py BUILD_DIR [PRESSES] [BATCH]
"""
import collections
import os
import shutil
import statistics
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from timed_session import TimedProgram, build_paths, load_average, run_folder, scratch_folder, spread, start_display, stop_all  # noqa: E402

# The studio's window, in its own pixels: the work area, and the controls used.
WORK_AREA = (36, 52)
JOINED_LINES = (622, 195)   # "Линии есть"
FILL_ON = (622, 323)        # "Заливка есть" on the first page
UNDO = (65, 15)
REDO = (88, 15)
NEUTRAL = (790, 590)        # an empty spot of the window, for the first click

# The game's board and Start button, in its client area below the menu bar.
BOARD = (152, 104)
START = (336, 556)
GAME_CLIENT_HEIGHT = 577


def node_path(count):
    """Distinct grid nodes of the work area, a few units apart, as a pupil draws."""
    nodes = []
    row = 1
    while len(nodes) < count:
        columns = range(1, 42, 3) if row % 4 == 1 else range(40, 0, -3)
        nodes += [(12 * c, 12 * row) for c in columns]
        row += 2
    return nodes[:count]


def cell_path(count):
    """Centres of distinct empty cells of the upper rows, in a snake; from the
    fourth row on, as the "Y" above the axis joins two cells of the second."""
    cells = []
    row = 3
    while len(cells) < count:
        columns = range(1, 41) if row % 2 else range(40, 0, -1)
        cells += [(12 * c + 6, 12 * row + 6) for c in columns]
        row += 1
    return cells[:count]


def level_points():
    """A 100-point level without breaks: a snake over the lower rows of the board."""
    points = []
    for y in range(1, 8):
        xs = range(1, 16) if y % 2 else range(15, 0, -1)
        points += [(x, y) for x in xs]
    return points[:100]


def area(rect):
    width, height = rect.split("+")[0].split("x")
    return int(width) * int(height)


def at(origin, point):
    return f"{origin[0] + point[0]} {origin[1] + point[1]}"


class Case:
    """A program prepared for one kind of press; press(i) gives the commands of the
    i-th press, the last one timed."""
    program = None
    source = None

    def __init__(self, paths, scratch, presses):
        self.folder = run_folder(paths[self.source] if self.source else None, scratch, self.name)
        self.presses = presses

    def prepare(self, session):
        pass


class AreaFloor(Case):
    name = "floor: copy 505x481, repaint"
    program = "area floor"

    def press(self, i):
        return [f"press {100 + i % 300} {100 + i % 280}"]


class StudioCase(Case):
    program = "gridstudio"
    source = "gridstudio run"

    def prepare(self, session):
        session.send(f"click {NEUTRAL[0]} {NEUTRAL[1]}")


class JoinedPoint(StudioCase):
    name = "studio: joined point"

    def prepare(self, session):
        super().prepare(session)
        session.send(f"click {JOINED_LINES[0]} {JOINED_LINES[1]}")
        self.nodes = node_path(self.presses)

    def press(self, i):
        return [f"press {at(WORK_AREA, self.nodes[i])}"]


class DragFill(StudioCase):
    name = "studio: drag fill step"

    def prepare(self, session):
        super().prepare(session)
        session.send(f"click {FILL_ON[0]} {FILL_ON[1]}")
        self.cells = cell_path(self.presses + 1)
        session.send(f"hold {at(WORK_AREA, self.cells[0])}")

    def press(self, i):
        return [f"drag {at(WORK_AREA, self.cells[i + 1])}"]


class UndoReplay(StudioCase):
    name = "studio: undo, 99 replayed"

    def prepare(self, session):
        super().prepare(session)
        session.send(f"click {JOINED_LINES[0]} {JOINED_LINES[1]}")
        for node in node_path(100):
            session.send(f"click {at(WORK_AREA, node)}")

    def press(self, i):
        return ([f"click {REDO[0]} {REDO[1]}"] if i else []) + [f"release {UNDO[0]} {UNDO[1]}"]


class GameCase(Case):
    program = "pointquest"
    source = "pointquest run"

    def __init__(self, paths, scratch, presses):
        super().__init__(paths, scratch, presses)
        with open(os.path.join(self.folder, "1.txt"), "w") as level:
            level.writelines(f"({x},{y})\n" for x, y in level_points())

    def prepare(self, session):
        self.client = (0, session.height - GAME_CLIENT_HEIGHT)
        for command in (f"click {at(self.client, (300, 10))}",
                        f"click {at(self.client, (40, -self.client[1] // 2))}",  # "Выбор уровня"
                        "key Down", "key Return",  # "Уровень 1"
                        f"click {at(self.client, START)}"):
            session.send(command)
            session.send("settle")

    def board(self, point):
        x, y = point
        return at(self.client, (BOARD[0] + 25 * x + 25, BOARD[1] + 400 - 25 * y))


class CorrectClick(GameCase):
    name = "game: correct, 100 drawn"

    def press(self, i):
        points = level_points()
        return ([f"click {at(self.client, START)}"] if i else []) + \
            [f"click {self.board(p)}" for p in points[:-1]] + [f"press {self.board(points[-1])}"]


class Miss(GameCase):
    name = "game: miss (cross)"

    def press(self, i):
        x, y = 20 + 19 * (i % 20), 20 + 19 * (i // 20 % 10)
        return [f"press {at(self.client, (BOARD[0] + x, BOARD[1] + y))}"]


CASES = [AreaFloor, JoinedPoint, DragFill, UndoReplay, CorrectClick, Miss]


def main():
    paths = build_paths(sys.argv[1])
    presses = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    batch = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    load_before = load_average()
    scratch = scratch_folder("clicks-")
    running = []
    results = collections.OrderedDict()
    try:
        for kind in CASES:
            case = kind(paths, scratch, presses)
            xvfb, env = start_display()
            running.append(xvfb)
            session = TimedProgram(paths["timer"], paths[case.program], case.folder, env)
            running.append(session)
            case.prepare(session)
            results[case.name] = (case, session, [], [])
        for start in range(0, presses, batch):
            for case, session, times, regions in results.values():
                for i in range(start, min(start + batch, presses)):
                    for command in case.press(i):
                        answer = session.send(command)
                    if answer.get("last_ms", "none") == "none":
                        raise SystemExit(f"{case.name}: press {i} drew nothing")
                    times.append(float(answer["last_ms"]))
                    regions.append((answer["region"], answer["distinct"]))
    finally:
        stop_all(running)
        shutil.rmtree(scratch, ignore_errors=True)
    load_after = load_average()

    floor = statistics.median(next(iter(results.values()))[2])
    print(f"{presses} presses each, in batches of {batch}; load average {load_before} before, {load_after} after")
    print(f"{'':28} {'press to pixels (ms): median [middle half]':>43} {'x floor':>7}"
          "   repainted rectangles (WxH+X+Y), the most frequent set")
    for name, (_, _, times, regions) in results.items():
        median, low, high = spread(times)
        common, count = collections.Counter(distinct for _, distinct in regions).most_common(1)[0]
        largest = max((box for box, _ in regions), key=area)
        print(f"{name:28} {median:24.2f} [{low:6.2f} - {high:6.2f}] {median / floor:7.2f}"
              f"   {common} ({count}x); largest box {largest}")
    print("goal: each within 1.1x the floor, repainting no more than what changed")


if __name__ == "__main__":
    main()
