"""The game at zoom 2 under Xvfb: the board is its 1x picture magnified block by
block, and a click anywhere in a block is judged as a click on that pixel: the far
corner of the block 5 pixels off the target still hits, the near corner of the
block 6 pixels off misses."""
import os
import sys

from pointquest_window_test import BOARD, CLIENT_HEIGHT, START, read_level
from xsession import XSession, run_checks, temp_copy
from zoom import blocks_differing, layout_pixels, tap

GREEN, RED = 0x008000, 0x0000FF
BOARD_BOX = (BOARD[0], BOARD[1], 425, 425)
SCREENS = {1: (1280, 1024), 2: (2560, 1600)}


def game_session(program, run_folder, zoom):
    """Chooses level 1, presses Start, hits the first point from 5 pixels off and
    misses the second by 6; returns the board's layout pixels after the hit and
    after the miss."""
    folder = temp_copy(run_folder)
    first, second = [p for stroke in read_level(os.path.join(folder, "1.txt")) for p in stroke][:2]
    with XSession(program, folder, *SCREENS[zoom], zoom=zoom) as x:
        x.start()
        wx, wy, _, height = x.geometry()
        menu = height // zoom - CLIENT_HEIGHT

        def board(picture):
            return layout_pixels(x, picture, (wx, wy), (BOARD_BOX[0], menu + BOARD_BOX[1], *BOARD_BOX[2:]))

        def board_pixel(picture, px, py):
            return picture.bgr(wx + zoom * (BOARD[0] + px), wy + zoom * (menu + BOARD[1] + py))

        tap(x, 40, menu // 2, "near")  # "Выбор уровня"
        x.wait_window(exclude=(x.window,))
        x.key("Down")
        x.key("Return")
        tap(x, START[0], menu + START[1], "near")  # "Начать игру" (enabled once the level has loaded)
        tap(x, BOARD[0] + first[0] + 5, menu + BOARD[1] + first[1] + 5, "far")
        after_hit = x.expect(lambda p: board_pixel(p, *first) == GREEN, "the mark of the first point")
        tap(x, BOARD[0] + second[0] + 6, menu + BOARD[1] + second[1], "near")
        after_miss = x.expect(lambda p: board_pixel(p, second[0] + 6, second[1]) == RED, "the cross of the miss")
        return x, (wx, wy), menu, after_hit, after_miss, board(after_hit), board(after_miss)


def board_at_zoom_2_is_the_1x_board(program, run_folder):
    *_, hit_1x, miss_1x = game_session(program, run_folder, 1)
    x, origin, menu, after_hit, after_miss, _, _ = game_session(program, run_folder, 2)
    box = (BOARD_BOX[0], menu + BOARD_BOX[1], *BOARD_BOX[2:])
    for what, picture, expected in (("after the hit", after_hit, hit_1x), ("after the miss", after_miss, miss_1x)):
        wrong = blocks_differing(x, picture, origin, box, expected)
        assert not wrong, f"board {what}: blocks unlike the 1x pixel (place, 1x colour, block colours): {wrong}"


CORNERS = [(0, 0), (1, 0), (0, 1), (1, 1)]  # of a block, in units of zoom - 1


def edge_blocks_take_their_clicks(program, run_folder):
    """Every corner of a block of the board's last column and row is a click on that
    pixel, a miss that leaves its cross there; every corner of the block just left of
    the board or below it is no click on the board."""
    folder = temp_copy(run_folder)
    with open(os.path.join(folder, "1.txt"), "w") as f:
        f.write("(8,8)\n")  # far from every click below: each click is a miss
    zoom = 2
    with XSession(program, folder, *SCREENS[zoom], zoom=zoom) as x:
        x.start()
        wx, wy, _, height = x.geometry()
        menu = height // zoom - CLIENT_HEIGHT

        def red_near(picture, px, py):
            return any(picture.bgr(wx + zoom * (BOARD[0] + px + d), wy + zoom * (menu + BOARD[1] + py + e)) == RED
                       for d in (-1, 0, 1) for e in (-1, 0, 1))

        def click(px, py, corner):
            cx, cy = corner
            x.click(zoom * (BOARD[0] + px) + cx * (zoom - 1), zoom * (menu + BOARD[1] + py) + cy * (zoom - 1))

        tap(x, 40, menu // 2, "near")  # "Выбор уровня"
        x.wait_window(exclude=(x.window,))
        x.key("Down")
        x.key("Return")
        tap(x, START[0], menu + START[1], "near")  # "Начать игру" (enabled once the level has loaded)
        lost = []
        for i, corner in enumerate(CORNERS):
            for px, py in ((424, 40 + 60 * i), (40 + 60 * i, 424)):
                click(px, py, corner)
                x.expect(lambda p: red_near(p, px, py), f"the cross at {px},{py} clicked at corner {corner}")
            click(-1, 70 + 60 * i, corner)
            lost.append((0, 70 + 60 * i))
            click(70 + 60 * i, 425, corner)
            lost.append((70 + 60 * i, 424))
        # The last cross is shown, so every click before it has been judged.
        click(424, 400, (0, 0))
        p = x.expect(lambda p: red_near(p, 424, 400), "the last cross")
        wrong = [at for at in lost if red_near(p, *at)]
        assert not wrong, f"clicks outside the board reached it: {wrong}"


if __name__ == "__main__":
    run_checks([board_at_zoom_2_is_the_1x_board, edge_blocks_take_their_clicks], *sys.argv[1:3])
