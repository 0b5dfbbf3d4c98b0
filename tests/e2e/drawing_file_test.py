"""A drawing made in the studio's real window and saved through the real save dialog
as each of its file types, the type chosen with the mouse in the dialog's type box.
The bitmap keeps its first-save rule, the text files' bytes are what the drawing
says, and both play back: the exercise worked through on page "Режим 2" draws the
drawing's lines, and the level marked point by point in the game draws its strokes.

Only ASCII is ever typed (see gridstudio_exercise_test.py)."""
import os
import subprocess
import sys
import time

from gridstudio_exercise_test import GRAY, NAVY, Studio, bmp_pixel, identify, node
from pointquest_window_test import BLUE, BOARD, CLIENT_HEIGHT, GREEN, LIST_FIRST_LINE, START, VERDICT, read_level
from xsession import PATIENCE, XSession, holds_within, run_checks, temp_copy, wait_until

# The drawing: (plane point, joined to the previous point, pixels off the node when
# placed with "Точно"; None when snapped from a click a few pixels away).
DRAWING = [((2, 3), False, None), ((8, 5), True, None), ((12, 9), True, (2, -1)), ((4, 12), False, None),
           ((10, 14), True, None)]
EXERCISE = b"2;3#\r\n8;5\r\n12;9\r\n4;12#\r\n10;14\r\n"
LEVEL = b"(2,3)\r\n(8,5)\r\n(12,9)\r\n\r\n(4,12)\r\n(10,14)\r\n"
STROKES = [[(2, 3), (8, 5), (12, 9)], [(4, 12), (10, 14)]]
BREAK = ((12, 9), (4, 12))  # no line here

TYPES = ["bitmap", "exercise", "level"]  # the save dialog's file types, in its order
LINES = {False: (646, 179), True: (646, 195)}  # "Линий нет", "Линии есть"
PLACING = {False: (646, 243), True: (646, 259)}  # "Грубо", "Точно"
SAVE, OPEN, COORDINATE, PAGE_TWO = (42, 15), (676, 182), (676, 254), (676, 46)


def midpoint(a, b):
    (ax, ay), (bx, by) = node(*a), node(*b)
    return (ax + bx) // 2, (ay + by) // 2


def segments():
    return [(a, b) for stroke in STROKES for a, b in zip(stroke, stroke[1:])]


def choose_file_type(x, index):
    """Opens the save dialog's type box with the mouse, once the dialog is there, and
    clicks the type of that index (from 0) in the list that drops down.

    The list opens over the box with the current type under the mouse, and Qt takes
    a button release soon after the list opened as part of the click that opened it:
    on a busy machine the opening click's own release may pick the current type and
    close the list at once, and a click on the list may be ignored. Choosing the type
    again does no harm, so the list is opened and clicked until the box shows another
    type."""
    dialog, (left, top, width, height) = x.file_dialog()
    box = (width // 2, height - 25 * x.zoom)

    def shown(picture):
        return [picture.rgb(left + box[0] + i, top + box[1] + j) for i in range(-100, 40) for j in range(-5, 5)]

    before = shown(x.screenshot())
    deadline = time.time() + PATIENCE
    while time.time() < deadline:
        if not x.others(dialog):
            x.click(*box, window=dialog)
            if not holds_within(lambda: x.others(dialog)):
                continue
        try:
            popup = x.others(dialog)[0]
            _, _, popup_width, popup_height = x.geometry(popup)
            x.click(popup_width // 2, (2 * index + 1) * popup_height // (2 * len(TYPES)), window=popup)
        except (IndexError, subprocess.CalledProcessError):
            continue  # the list closed meanwhile
        if holds_within(lambda: not x.others(dialog)) and holds_within(lambda: shown(x.screenshot()) != before):
            return
    raise AssertionError("the chosen file type not shown in the type box")


def acknowledge(x):
    """Closes the information box that the save has shown."""
    box = x.wait_window(exclude=(x.window,))
    x.wait_focus(box)
    x.key("Return")
    wait_until(lambda: box not in x.windows(), "the information box to close")


def draws_saves_each_type_and_plays_both_files(program, run_folder, game, game_folder):
    folder = temp_copy(run_folder)
    with XSession(program, folder) as x:
        s = Studio(x)
        x.expect(lambda p: s.at(p, 12, 100) == GRAY, "the plane")
        for (point, joined, exact) in DRAWING:
            x.click(*LINES[joined])
            x.click(*PLACING[exact is not None])
            px, py = node(*point)
            dx, dy = exact or (3, -2)
            s.press((px + dx, py + dy))
        drawing = x.expect(lambda p: all(s.near(p, node(*pt), NAVY) for pt, _, _ in DRAWING), "the drawing")
        for a, b in segments():
            assert s.near(drawing, midpoint(a, b), NAVY), f"no line from {a} to {b} in the drawing"
        assert not s.near(drawing, midpoint(*BREAK), NAVY)

        # The bitmap, chosen as the dialog starts: a name without extension as typed.
        picture = os.path.join(folder, "drawing")
        x.click(*SAVE)
        x.type_into_file_dialog(picture)
        wait_until(lambda: os.path.exists(picture), picture)
        kind, size = identify(picture).split()
        assert kind.startswith("BMP") and size == "505x481", (kind, size)
        assert bmp_pixel(picture, *node(10, 14)) == NAVY

        # The exercise; ".txt" from the first text save.
        exercise = os.path.join(folder, "exercise")
        x.click(*SAVE)
        choose_file_type(x, TYPES.index("exercise"))
        x.type_into_file_dialog(exercise)
        wait_until(lambda: os.path.exists(exercise + ".txt"), exercise + ".txt")
        acknowledge(x)  # one point placed with "Точно" was moved to its node
        # The level, chosen from the list that opens on the exercise type kept.
        level = os.path.join(folder, "level")
        x.click(*SAVE)
        choose_file_type(x, TYPES.index("level"))
        x.type_into_file_dialog(level)
        wait_until(lambda: os.path.exists(level + ".txt"), level + ".txt")
        acknowledge(x)
        with open(exercise + ".txt", "rb") as f:
            assert f.read() == EXERCISE
        with open(level + ".txt", "rb") as f:
            assert f.read() == LEVEL

        # The exercise worked through on page "Режим 2".
        s.open_page_two()
        x.click(*OPEN)
        x.type_into_file_dialog(exercise + ".txt")
        x.expect(lambda p: not s.near(p, node(8, 5), NAVY), "the plane cleared for the exercise")
        for point, _, _ in DRAWING:
            x.click(*COORDINATE)
            s.press(node(*point))
            x.expect(lambda p: s.at(p, *node(*point)) == NAVY, f"the exercise's point {point}")
        played = x.screenshot()
        for a, b in segments():
            assert s.near(played, midpoint(a, b), NAVY), f"no line from {a} to {b} in the exercise"
        assert not s.near(played, midpoint(*BREAK), NAVY)

    level_folder = temp_copy(game_folder)
    os.replace(level + ".txt", os.path.join(level_folder, "1.txt"))
    plays_the_level(game, level_folder)


def plays_the_level(game, folder):
    strokes = read_level(os.path.join(folder, "1.txt"))
    assert strokes == [[(25 + 25 * px, 400 - 25 * py) for px, py in stroke] for stroke in STROKES], strokes
    with XSession(game, folder) as x:
        x.start()
        wx, wy, _, height = x.geometry()
        menu = height - CLIENT_HEIGHT

        def board_pixel(picture, px, py):
            return picture.bgr(wx + BOARD[0] + px, wy + menu + BOARD[1] + py)

        x.click(40, menu // 2)  # "Выбор уровня", then "Уровень 1"
        x.wait_window(exclude=(x.window,))
        x.key("Down")
        x.key("Return")
        lx, ly = LIST_FIRST_LINE
        x.expect(lambda p: any(p.rgb(wx + lx + i, wy + menu + ly + j) < 0x404040 for i in range(60) for j in range(14)),
                 "the level's lines in the list")
        x.click(START[0], menu + START[1])
        for stroke in strokes:
            for px, py in stroke:
                x.click(BOARD[0] + px, menu + BOARD[1] + py)
        vx, vy, vw, vh = VERDICT

        def congratulates(p):
            return any(p.bgr(wx + vx + i, wy + menu + vy + j) == BLUE for i in range(40) for j in range(vh)) and \
                any(p.bgr(wx + vx + vw - 40 + i, wy + menu + vy + j) == BLUE for i in range(40) for j in range(vh))

        done = x.expect(congratulates, "the congratulation for the finished level")
        for stroke in strokes:
            for (ax, ay), (bx, by) in zip(stroke, stroke[1:]):
                colour = board_pixel(done, (ax + bx) // 2, (ay + by) // 2)
                assert colour in (BLUE, GREEN), f"no stroke from {ax},{ay} to {bx},{by}: {colour:06x}"
        (ax, ay), (bx, by) = strokes[0][-1], strokes[1][0]
        assert board_pixel(done, (ax + bx) // 2, (ay + by) // 2) not in (BLUE, GREEN), "a stroke across the break"


if __name__ == "__main__":
    run_checks([draws_saves_each_type_and_plays_both_files], *sys.argv[1:5])
