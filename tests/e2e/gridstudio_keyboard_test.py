"""The studio worked with the keyboard alone under Xvfb. On page "Режим 1": Tab to
"Линии есть" and Space, Tab to the work area, the arrows to a node and Space to place
joined points, the colour grid's arrows and Space for red, "Заливка есть" and Space
on the work area to fill a cell. Then the page tabs' arrows for "Режим 2", an exercise
opened through the open dialog by typing its name, and every point of it placed with
"Координата" and the work area's cursor, one wrong node among them. The pixels are
those the mouse would leave."""
import os
import shutil
import sys

from gridstudio_exercise_test import FACE, NAVY, TITLE, Studio, node
from xsession import XSession, run_checks, temp_copy, wait_until

RED, GRAY = 0x0000FF, 0x808080
EXERCISE = [(-3, 4), (5, 7), (3, -4), (-6, -3), (-3, 4)]  # the shipped example, in order


def arrows(start, end):
    dx, dy = end[0] - start[0], end[1] - start[1]
    return ["Right" if dx > 0 else "Left"] * abs(dx) + ["Up" if dy > 0 else "Down"] * abs(dy)


class Keyboard:
    """The pupil's keys, and where the work area's cursor stands."""

    def __init__(self, x, s):
        self.x, self.s, self.at = x, s, (0, 0)

    def tabs(self, n, back=False):
        self.x.key(*[("shift+Tab" if back else "Tab")] * n)

    def cursor_shown(self, picture, point):
        """The cursor's ring around a work-area pixel: black, white, black to its left."""
        return [self.s.at(picture, point[0] - d, point[1]) for d in (5, 6, 7)] == [0, 0xFFFFFF, 0]

    def on_area(self, filling=False):
        """Waits for the cursor, so that a miscounted Tab shows here and not later.
        When filling, it stands in the cell the node is the lower left corner of."""
        px, py = node(*self.at)
        aim = (px + 6, py - 6) if filling else (px, py)
        self.x.expect(lambda p: self.cursor_shown(p, aim), f"the cursor at {self.at}")

    def tab_to_area(self):
        """Tab until the work area shows its cursor, from wherever a control that was
        disabled under the focus (as "Открыть файл" after the dialog) handed it on;
        a Tab taken too slowly only costs one more round of the controls."""
        for _ in range(60):
            self.x.key("Tab")
            try:
                self.x.expect(lambda p: self.cursor_shown(p, node(*self.at)), "the cursor", seconds=1)
                return
            except AssertionError:
                continue
        raise AssertionError(f"Tab never reached the work area's cursor at {self.at}")

    def click_node(self, point):
        self.x.key(*arrows(self.at, point), "space")
        self.at = point


def works_the_studio_with_the_keyboard_alone(program, run_folder):
    folder = temp_copy(run_folder)
    exercise = os.path.join(folder, "exercises", "example.txt")
    shutil.copy(os.path.join(folder, "exercises", "Пример.txt"), exercise)
    with XSession(program, folder) as x:
        s = Studio(x)
        x.xdotool("windowfocus", "--sync", x.window)
        x.wait_focus(x.window)
        k = Keyboard(x, s)
        start = x.expect(lambda p: s.at(p, 12, 100) == GRAY, "the plane")
        # Page "Режим 1", the focus on the page tabs. Order: "Линий нет", "Линии есть",
        # "Грубо", "Точно", "Заливки нет", "Заливка есть", "Шкала", "Заливка сетки",
        # "Очистка", "Выход", the work area, the colour grid, the tool bar, the tabs.
        k.tabs(2)
        x.key("space")  # "Линии есть"
        k.tabs(9)
        k.on_area()
        k.click_node((2, 1))
        k.click_node((-2, 0))
        p = x.expect(lambda p: s.at(p, *node(2, 1)) == NAVY and s.at(p, *node(-2, 0)) == NAVY, "the two points")
        assert s.near(p, (264, 234), NAVY), "no line from the origin to (2;1)"
        assert s.near(p, (252, 234), NAVY), "no line from (2;1) to (-2;0)"

        k.tabs(1)  # the colour grid, its cursor on black
        x.key("Down", "Down", "Right", "space")  # red
        k.tabs(1, back=True)
        k.on_area()
        k.tabs(5, back=True)
        x.key("space")  # "Заливка есть"
        k.tabs(5)
        k.on_area(filling=True)
        x.key("space")  # the cell right of and above (-2;0)
        x.expect(lambda p: s.at(p, 234, 234) == RED and s.at(p, 236, 232) == RED, "the red cell")
        p = x.screenshot()
        assert s.at(p, *node(-2, 0)) == NAVY and s.at(p, 222, 234) != RED, "only the cell is red"

        k.tabs(6, back=True)
        x.key("space")  # "Заливки нет"
        k.tabs(5, back=True)  # the page tabs
        x.key("Right")  # "Режим 2"
        x.expect(lambda p: s.region(p, FACE) != s.region(start, FACE), "page 2")
        before = x.screenshot()
        k.tabs(1)
        x.key("space")  # "Открыть файл"
        dialog, _ = x.file_dialog()
        x.wait_focus(dialog)
        x.key("ctrl+a", "BackSpace")
        x.type(exercise)
        x.key("Return")
        wait_until(lambda: dialog not in x.windows(), "the dialog to close")
        # The keyboard back to the window, as a desktop gives it when a dialog closes.
        x.xdotool("windowfocus", "--sync", x.window)
        x.wait_focus(x.window)
        x.expect(lambda p: s.region(p, TITLE) != s.region(before, TITLE), "the title above the work area")

        # Before the work area: "Координата", "Прервать", "Звук", "Очистка", "Выход".
        k.tab_to_area()
        computer, boy = s.region(before, FACE), None
        for i, point in enumerate(EXERCISE):
            k.tabs(5, back=True)
            x.key("space")  # "Координата", which hands the focus on to "Прервать"
            k.tab_to_area()
            if i == 1:
                k.click_node((1, 1))
                p = x.expect(lambda p: s.region(p, FACE) not in (computer, boy), "the girl's face after the wrong node")
                assert s.at(p, *node(1, 1)) == GRAY
            k.click_node(point)
            p = x.expect(lambda p: s.at(p, *node(*point)) == NAVY and s.region(p, FACE) == (boy or s.region(p, FACE))
                         and s.region(p, FACE) != computer, f"the point {point} and the boy's face")
            boy = s.region(p, FACE)
        done = x.screenshot(os.path.join(folder, "exercise-by-keyboard.png"))
        for (ax, ay), (bx, by) in zip(EXERCISE, EXERCISE[1:]):
            (px, py), (qx, qy) = node(ax, ay), node(bx, by)
            assert s.near(done, ((px + qx) // 2, (py + qy) // 2), NAVY), f"no line from {(ax, ay)} to {(bx, by)}"
        assert s.at(done, 234, 234) != RED, "the exercise starts on a cleared plane"


if __name__ == "__main__":
    run_checks([works_the_studio_with_the_keyboard_alone], *sys.argv[1:3])
