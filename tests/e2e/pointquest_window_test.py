"""The game in a real window under Xvfb, driven with real mouse events: the pupil
chooses level 1 from the menu, presses Start, makes a wrong click that leaves a red
cross, then marks every point of the level and sees the finished picture. The game
is started with Qt's own options, which it must not heed. Its windows stand at their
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
        for line in f.read().decode("ascii").splitlines():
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
        wx, wy, width, height = x.geometry()
        menu = height - CLIENT_HEIGHT
        assert width == 617 and menu > 0, (width, height)
        x.expect(lambda p: p.bgr(wx + 8, wy + menu + 8) == 0xF8FCCF, "the window's own pale aqua")

        def on_board(px, py):
            return BOARD[0] + px, menu + BOARD[1] + py

        def board_pixel(picture, px, py):
            bx, by = on_board(px, py)
            return picture.bgr(wx + bx, wy + by)

        def mark(px, py):
            x.click(*on_board(px, py))

        def has_mark(picture, px, py):
            return any(board_pixel(picture, px + dx, py + dy) == GREEN for dx in range(-4, 4) for dy in range(-4, 4))

        def shows_the_level(picture):
            """The list beside the board holds the level's lines."""
            lx, ly = LIST_FIRST_LINE
            return any(picture.rgb(wx + px, wy + menu + py) < 0x404040
                       for px in range(lx, lx + 60) for py in range(ly, ly + 14))

        # "Выбор уровня", then "Уровень 1" with the keyboard inside the open menu.
        x.click(40, menu // 2)
        x.wait_window(exclude=(x.window,))
        x.key("Down")
        x.key("Return")
        x.expect(shows_the_level, "the lines of level 1 in the list")
        x.click(START[0], menu + START[1])

        first, rest = strokes[0][0], [p for s in strokes for p in s][1:]
        mark(*first)
        mark(*WRONG)
        x.expect(lambda p: board_pixel(p, *WRONG) == RED, "the red cross of the wrong click")
        crossed = x.screenshot(os.path.join(folder, "wrong-click.png"))
        for dx, dy in ((-3, -3), (3, -3)):
            colour = board_pixel(crossed, WRONG[0] + dx, WRONG[1] + dy)
            assert colour == RED, f"the cross does not reach {dx},{dy}: {colour:06x}"
        assert has_mark(crossed, *first), "the first mark"

        for p in rest:
            mark(*p)
        vx, vy, vw, vh = VERDICT

        def congratulates(picture):
            """Blue text near both ends of the verdict line: the long congratulation,
            not the short "Верно!" in its middle."""
            def blue_in(x1, x2):
                return any(picture.bgr(wx + px, wy + menu + py) == BLUE
                           for px in range(x1, x2) for py in range(vy, vy + vh))
            return blue_in(vx, vx + 40) and blue_in(vx + vw - 40, vx + vw)

        x.expect(congratulates, "the congratulation in blue")
        done = x.screenshot(os.path.join(folder, "finished.png"))
        for stroke in strokes:
            for px, py in stroke:
                assert has_mark(done, px, py), f"no mark at {px},{py}"
            for (ax, ay), (bx, by) in zip(stroke, stroke[1:]):
                colour = board_pixel(done, (ax + bx) // 2, (ay + by) // 2)
                assert colour in (BLUE, GREEN), f"no segment from {ax},{ay} to {bx},{by}: {colour:06x}"
        assert board_pixel(done, *WRONG) == WHITE, "the cross is wiped by the next correct click"
        print(f"level 1: {sum(map(len, strokes))} points in {len(strokes)} strokes marked; "
              f"screenshots in {folder}")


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
    run_checks([plays_level_one, places_its_windows], *sys.argv[1:3])
