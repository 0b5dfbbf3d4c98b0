"""The studio at zoom 2 and 3 under Xvfb: the window is its 1x layout magnified and
centred, every pixel of the pictures is an exact block of its 1x colour, a click
anywhere in a block acts as a click on that pixel, and the saved picture is the 1x
picture, byte for byte."""
import os
import sys

from xsession import XSession, run_checks, scratch_folder, temp_copy, wait_until
from zoom import blocks_differing, layout_pixels, tap

WORK = (36, 52)
# Pictures that the studio draws itself, in window layout pixels.
PICTURES = {
    "work area": (36, 52, 505, 481),
    "colour grid": (624, 416, 104, 68),
    "tool bar": (20, 0, 113, 33),
    "clipart": (610, 80, 130, 58),
}
# Whole multiples of the zoom, so that the screen has a whole number of layout pixels.
SCREENS = {1: (1280, 1024), 2: (2048, 1536), 3: (2640, 1980)}


def draw_and_save(x, corner, saved):
    """Places two exact points, a snapped point joined to the last one and a red
    cell, each clicked at the given corner of its block, and saves the picture."""
    work = lambda px, py: tap(x, WORK[0] + px, WORK[1] + py, corner)
    tap(x, 646, 259, "near")  # "Ставить точки": "Точно"
    work(100, 100)
    work(150, 121)
    tap(x, 646, 243, "near")  # "Грубо"
    tap(x, 646, 195, "near")  # "Линии есть"
    work(302, 193)  # snaps to the node at (300, 192)
    tap(x, 663, 458, "near")  # colour grid: red
    tap(x, 646, 323, "near")  # "Заливка есть"
    work(34, 34)  # the cell between the grid lines at 24 and 36
    tap(x, 42, 15, "near")  # "Сохранение"
    x.type_into_file_dialog(saved)
    wait_until(lambda: os.path.exists(saved), saved)


def settled_screenshot(x):
    shots = [x.screenshot()]

    def unchanged():
        shots.append(x.screenshot())
        return shots[-1].data == shots[-2].data
    wait_until(unchanged, "the screen to settle")
    return shots[-1]


def studio_session(program, run_folder, zoom, corner):
    """Draws and saves at a zoom; returns the session's figures: the window's place
    and size, the pictures' layout pixels read from the screen, the saved bytes."""
    width, height = SCREENS[zoom]
    folder = temp_copy(run_folder)
    saved = os.path.join(scratch_folder("zoom-"), "picture.bmp")
    with XSession(program, folder, width, height, zoom=zoom) as x:
        x.start()
        wx, wy, w, h = x.geometry()
        draw_and_save(x, corner, saved)
        # The save comes after every click, but closing the dialog uncovers the
        # window, which the program draws again a moment later: under a window
        # manager on a busy machine the screen still showed the uncovered parts
        # bare. The pictures are read once two screenshots in a row agree.
        shot = settled_screenshot(x)
        pictures = {name: layout_pixels(x, shot, (wx, wy), box) for name, box in PICTURES.items()}
        with open(saved, "rb") as f:
            return x, shot, (wx, wy, w, h), x.outer_geometry(), pictures, f.read()


def compare_with_1x(program, run_folder, zoom, corner):
    _, _, _, _, at_1x, saved_1x = studio_session(program, run_folder, 1, "near")
    x, shot, (wx, wy, _, _), (ox, oy, ow, oh), _, saved = studio_session(program, run_folder, zoom, corner)
    screen_w, screen_h = SCREENS[zoom]
    # A window manager's frame need not be a whole number of layout pixels wide:
    # the program rounds each side of it to one, so the outer frame may miss the
    # size by less than a layout pixel on each side.
    slack = zoom if x.wm else 0
    assert abs(ow - 800 * zoom) <= slack and abs(oh - 600 * zoom) <= slack, (ow, oh)
    assert abs(ox - (screen_w - 800 * zoom) // 2) <= slack and abs(oy - (screen_h - 600 * zoom) // 2) <= slack, \
        ("not centred", ox, oy)
    for name, box in PICTURES.items():
        wrong = blocks_differing(x, shot, (wx, wy), box, at_1x[name])
        assert not wrong, f"{name}: blocks unlike the 1x pixel (place, 1x colour, block colours): {wrong}"
    assert saved == saved_1x, "the picture saved at zoom %d differs from the 1x save" % zoom


def zoom_2_clicked_at_far_corners(program, run_folder):
    compare_with_1x(program, run_folder, 2, "far")


def zoom_2_clicked_at_near_corners(program, run_folder):
    compare_with_1x(program, run_folder, 2, "near")


def zoom_3_clicked_at_far_corners(program, run_folder):
    compare_with_1x(program, run_folder, 3, "far")


NAVY = 0x800000


def edge_blocks_take_their_clicks(program, run_folder):
    """With "Точно", every corner of a block of the work area's last column and row
    places a point on that pixel, and every corner of the block just left of it or
    above it places none, at zoom 2 and 3."""
    for zoom in (2, 3):
        with XSession(program, temp_copy(run_folder), *SCREENS[zoom], zoom=zoom) as x:
            x.start()
            wx, wy, _, _ = x.geometry()

            def navy_at(picture, px, py):
                return picture.bgr(wx + zoom * (WORK[0] + px), wy + zoom * (WORK[1] + py)) == NAVY

            def click(px, py, corner):
                cx, cy = corner
                x.click(zoom * (WORK[0] + px) + cx * (zoom - 1), zoom * (WORK[1] + py) + cy * (zoom - 1))

            tap(x, 646, 259, "near")  # "Ставить точки": "Точно"
            lost = []
            for i, (cx, cy) in enumerate([(0, 0), (1, 0), (0, 1), (1, 1)]):
                for px, py in ((504, 30 + 60 * i), (30 + 60 * i, 480)):
                    click(px, py, (cx, cy))
                    # The dot covers the pixel and the one left of and above it.
                    x.expect(lambda p: navy_at(p, px - 1, py - 1), f"zoom {zoom}: the point at {px},{py}, "
                             f"clicked at corner {cx},{cy}")
                click(-1, 60 + 60 * i, (cx, cy))
                lost.append((0, 60 + 60 * i))
                click(60 + 60 * i, -1, (cx, cy))
                lost.append((60 + 60 * i, 0))
            click(300, 300, (0, 0))
            p = x.expect(lambda p: navy_at(p, 299, 299), f"zoom {zoom}: the last point")
            wrong = [at for at in lost if navy_at(p, *at)]
            assert not wrong, f"zoom {zoom}: clicks outside the work area placed points: {wrong}"


if __name__ == "__main__":
    run_checks([zoom_2_clicked_at_far_corners, zoom_2_clicked_at_near_corners, zoom_3_clicked_at_far_corners,
                edge_blocks_take_their_clicks], *sys.argv[1:3])
