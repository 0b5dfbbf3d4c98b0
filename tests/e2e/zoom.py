"""What the zoom tests share: clicks on a chosen screen pixel of a layout pixel's
block, and the comparison of a picture at zoom n with the same picture at 1x."""


def tap(x, layout_x, layout_y, corner, window=None):
    """Clicks layout pixel (layout_x, layout_y) of a window at one corner of its
    zoom x zoom block on the screen: "near" is its top-left screen pixel, "far" its
    bottom-right one."""
    inside = 0 if corner == "near" else x.zoom - 1
    x.click(x.zoom * layout_x + inside, x.zoom * layout_y + inside, window=window)


def layout_pixels(x, picture, origin, box):
    """The colours of a box of layout pixels, each read from the top-left screen
    pixel of its block; origin is the window's place on the screen."""
    left, top, width, height = box
    return {(i, j): picture.rgb(origin[0] + x.zoom * (left + i), origin[1] + x.zoom * (top + j))
            for j in range(height) for i in range(width)}


def blocks_differing(x, picture, origin, box, expected):
    """Layout pixels of the box whose zoom x zoom block on the screen is not all the
    colour that the same pixel has at 1x; at most a few, to be shown."""
    left, top, _, _ = box
    wrong = []
    for (i, j), colour in expected.items():
        bx, by = origin[0] + x.zoom * (left + i), origin[1] + x.zoom * (top + j)
        block = {picture.rgb(bx + di, by + dj) for di in range(x.zoom) for dj in range(x.zoom)}
        if block != {colour}:
            wrong.append(((left + i, top + j), f"{colour:06x}", sorted(f"{c:06x}" for c in block)))
            if len(wrong) == 5:
                break
    return wrong
