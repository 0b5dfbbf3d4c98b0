"""The game in a real window under Xvfb, driven with real mouse events: the pupil
chooses level 1 from the menu, presses Start, makes a wrong click that leaves a red
cross, then marks every point of the level and sees the finished picture; a level
saved with a byte-order mark plays as well. The game is started with Qt's own
options, which it must not heed. Its windows stand at their
places by their outer frames, and the task bar names the game."""
import os
import sys

from xsession import XSession, run_checks, temp_copy

GREEN, BLUE, RED, WHITE = 0x008000, 0xFF0000, 0x0000FF, 0xFFFFFF
CLIENT_HEIGHT = 577          # the client area below the menu bar
BOARD = (152, 104)           # the board's top-left corner in the client area
START = (272 + 64, 544 + 12)  # the middle of "Начать игру"
VERDICT = (144, 64, 368, 31)  # the verdict line
LIST_FIRST_LINE = (26, 106)  # where the list's first line is written
WRONG = (12, 414)            # a board pixel far from every point: the margin under "0"


def read_level(path):
    """The level's strokes as lists of board pixels, in the order they are marked."""
    strokes, stroke = [], []
    with open(path, "rb") as f:
        for line in f.read().decode("utf-8-sig").splitlines():
            if not line or line.startswith("(-1,"):
                if stroke:
                    strokes.append(stroke)
                stroke = []
                continue
            x, y = (int(v) for v in line[1:-1].split(","))
            stroke.append((25 + 25 * x, 400 - 25 * y))
    if stroke:
        strokes.append(stroke)
    return strokes


class Game:
    """The game's main window in a session, with the steps the checks take."""

    def __init__(self, x):
        self.x = x
        self.wx, self.wy, self.width, height = x.geometry()
        self.menu = height - CLIENT_HEIGHT

    def on_board(self, px, py):
        return BOARD[0] + px, self.menu + BOARD[1] + py

    def board_pixel(self, picture, px, py):
        bx, by = self.on_board(px, py)
        return picture.bgr(self.wx + bx, self.wy + by)

    def mark(self, px, py):
        self.x.click(*self.on_board(px, py))

    def has_mark(self, picture, px, py):
        return any(self.board_pixel(picture, px + dx, py + dy) == GREEN for dx in range(-4, 4) for dy in range(-4, 4))

    def shows_the_level(self, picture):
        """The list beside the board holds the level's lines."""
        lx, ly = LIST_FIRST_LINE
        return any(picture.rgb(self.wx + px, self.wy + self.menu + py) < 0x404040
                   for px in range(lx, lx + 60) for py in range(ly, ly + 14))

    def start_level_one(self):
        """"Выбор уровня", then "Уровень 1" with the keyboard inside the open menu,
        then Start once the level's lines are listed."""
        self.x.click(40, self.menu // 2)
        self.x.wait_window(exclude=(self.x.window,))
        self.x.key("Down")
        self.x.key("Return")
        self.x.expect(self.shows_the_level, "the lines of level 1 in the list")
        self.x.click(START[0], self.menu + START[1])

    def congratulates(self, picture):
        """Blue text near both ends of the verdict line: the long congratulation,
        not the short "Верно!" in its middle."""
        vx, vy, vw, vh = VERDICT

        def blue_in(x1, x2):
            return any(picture.bgr(self.wx + px, self.wy + self.menu + py) == BLUE
                       for px in range(x1, x2) for py in range(vy, vy + vh))
        return blue_in(vx, vx + 40) and blue_in(vx + vw - 40, vx + vw)


def plays_level_one(program, run_folder):
    folder = temp_copy(run_folder)
    strokes = read_level(os.path.join(folder, "1.txt"))
    sheet = os.path.join(folder, "magenta.qss")
    with open(sheet, "w") as f:
        f.write("* { background: #ff00ff; }\n")
    with XSession(program, folder) as x:
        # A mirrored menu bar would put "Выбор уровня" at the right, where the
        # first click below finds nothing; a style sheet would paint the window.
        x.start("-reverse", "-stylesheet", sheet)
        g = Game(x)
        assert g.width == 617 and g.menu > 0, (g.width, g.menu)
        x.expect(lambda p: p.bgr(g.wx + 8, g.wy + g.menu + 8) == 0xF8FCCF, "the window's own pale aqua")
        g.start_level_one()

        first, rest = strokes[0][0], [p for s in strokes for p in s][1:]
        g.mark(*first)
        g.mark(*WRONG)
        x.expect(lambda p: g.board_pixel(p, *WRONG) == RED, "the red cross of the wrong click")
        crossed = x.screenshot(os.path.join(folder, "wrong-click.png"))
        for dx, dy in ((-3, -3), (3, -3)):
            colour = g.board_pixel(crossed, WRONG[0] + dx, WRONG[1] + dy)
            assert colour == RED, f"the cross does not reach {dx},{dy}: {colour:06x}"
        assert g.has_mark(crossed, *first), "the first mark"

        for p in rest:
            g.mark(*p)
        x.expect(g.congratulates, "the congratulation in blue")
        done = x.screenshot(os.path.join(folder, "finished.png"))
        for stroke in strokes:
            for px, py in stroke:
                assert g.has_mark(done, px, py), f"no mark at {px},{py}"
            for (ax, ay), (bx, by) in zip(stroke, stroke[1:]):
                colour = g.board_pixel(done, (ax + bx) // 2, (ay + by) // 2)
                assert colour in (BLUE, GREEN), f"no segment from {ax},{ay} to {bx},{by}: {colour:06x}"
        assert g.board_pixel(done, *WRONG) == WHITE, "the cross is wiped by the next correct click"
        print(f"level 1: {sum(map(len, strokes))} points in {len(strokes)} strokes marked; "
              f"screenshots in {folder}")


def plays_a_level_saved_with_a_byte_order_mark(program, run_folder):
    """A level of its own in the scratch folder, saved as «UTF-8 with BOM» with
    Linux line ends, plays to its end."""
    folder = temp_copy(run_folder)
    level = os.path.join(folder, "1.txt")
    with open(level, "wb") as f:
        f.write(b"\xef\xbb\xbf(2,2)\n(6,6)\n(10,2)\n")
    strokes = read_level(level)
    with XSession(program, folder) as x:
        x.start()
        g = Game(x)
        g.start_level_one()
        for p in strokes[0]:
            g.mark(*p)
        done = x.expect(g.congratulates, "the congratulation in blue")
        for px, py in strokes[0]:
            assert g.has_mark(done, px, py), f"no mark at {px},{py}"


def places_its_windows(program, run_folder):
    """The main window, then each secondary window opened from the menu bar (in a
    session of its own: without a window manager a modal window has no close box)."""
    for command_x, place, client in ((160, (509, 168), (350, 350)), (254, (517, 237), (353, 333))):
        with XSession(program, temp_copy(run_folder)) as x:
            x.start()
            x.wait_outer_geometry(place=(453, 34))
            assert x.task_bar_name() == "Ворбинка", x.task_bar_name()
            assert x.window_class() == ("pointquest", "pointquest"), x.window_class()
            menu = x.geometry()[3] - CLIENT_HEIGHT
            x.click(command_x, menu // 2)
            shown = x.wait_window(exclude=(x.window,))
            x.wait_outer_geometry(shown, place=place)
            assert x.geometry(shown)[2:] == client, x.geometry(shown)


if __name__ == "__main__":
    run_checks([plays_level_one, plays_a_level_saved_with_a_byte_order_mark, places_its_windows], *sys.argv[1:3])
