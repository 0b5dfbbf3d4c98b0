"""The game played with the keyboard alone under Xvfb: the menu bar with the keyboard
for level 2 (whose points reach the board's right edge), Tab to "Начать игру" and
Space, Tab to the board, then the arrows to each point and Space; one miss leaves its
red cross. The finished picture is checked pixel by pixel, as after mouse clicks."""
import os
import sys

from pointquest_window_test import RED, Game, read_level
from xsession import XSession, run_checks, temp_copy

LEVEL = 2


def node_of(pixel):
    """The grid node of a board pixel."""
    return (pixel[0] - 25) // 25, (400 - pixel[1]) // 25


def arrows(start, end):
    """The arrow keys that take the cursor from one node to another."""
    dx, dy = end[0] - start[0], end[1] - start[1]
    return ["Right" if dx > 0 else "Left"] * abs(dx) + ["Up" if dy > 0 else "Down"] * abs(dy)


def cursor_at(g, picture, pixel):
    """The node cursor's ring around a board pixel: black, white, black to its left."""
    return [g.board_pixel(picture, pixel[0] - d, pixel[1]) for d in (5, 6, 7)] == [0, 0xFFFFFF, 0]


def plays_a_level_with_the_keyboard_alone(program, run_folder):
    folder = temp_copy(run_folder)
    strokes = read_level(os.path.join(folder, f"{LEVEL}.txt"))
    points = [p for s in strokes for p in s]
    assert (0, 0) not in map(node_of, points[:1]), "the miss at (0,0) must miss"
    with XSession(program, folder) as x:
        x.start()
        # The window has the keyboard, as a desktop gives it to a new window.
        x.xdotool("windowfocus", "--sync", x.window)
        x.wait_focus(x.window)
        g = Game(x)
        x.key("alt")     # the menu bar
        x.key("Return")  # opens "Выбор уровня"
        x.wait_window(exclude=(x.window,))
        x.key(*["Down"] * (LEVEL - 1), "Return")
        x.expect(g.shows_the_level, f"the lines of level {LEVEL} in the list")
        x.key("Tab", "Tab", "space")  # the list, then "Начать игру"
        x.key("Tab")  # the board, its cursor at (0,0)
        origin = (25, 400)
        x.expect(lambda p: cursor_at(g, p, origin), "the cursor at (0,0)")
        x.key("space")  # no point there: a miss
        x.expect(lambda p: g.board_pixel(p, origin[0] - 3, origin[1] - 3) == RED, "the red cross of the miss")

        at = (0, 0)
        for p in points:
            x.key(*arrows(at, node_of(p)), "space")
            at = node_of(p)
        done = x.expect(g.congratulates, "the congratulation in blue")
        done = x.expect(lambda p: not cursor_at(g, p, points[-1]), "the cursor gone with the finished board")
        x.screenshot(os.path.join(folder, "finished-by-keyboard.png"))
        for stroke in strokes:
            for px, py in stroke:
                assert g.has_mark(done, px, py), f"no mark at {px},{py}"
            for (ax, ay), (bx, by) in zip(stroke, stroke[1:]):
                colour = g.board_pixel(done, (ax + bx) // 2, (ay + by) // 2)
                assert colour in (0xFF0000, 0x008000), f"no segment from {ax},{ay} to {bx},{by}: {colour:06x}"
        assert g.board_pixel(done, origin[0] - 3, origin[1] - 3) != RED, "the cross is wiped by the next hit"
        print(f"level {LEVEL}: {len(points)} points marked with the keyboard; screenshot in {folder}")


if __name__ == "__main__":
    run_checks([plays_a_level_with_the_keyboard_alone], *sys.argv[1:3])
