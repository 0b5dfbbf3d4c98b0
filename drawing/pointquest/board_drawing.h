#pragma once
// What the game draws on the board's picture: the empty board, the pupil's picture
// so far, and the cross of a wrong click.
#include "pointquest/entry_table.h"
#include "surface/canvas.h"

namespace pointquest {

// Wipes the whole picture and draws the white board in its frame, the two axes with
// arrow heads, 15 + 15 grid lines and the labels 0..15. Leaves a black pen of width
// 1, a white brush and a 12-point font.
void drawBoard(surface::Canvas& canvas);

// Draws entries 1..k from the pixel table: green marks joined by blue segments, no
// segment across a break. Each segment is drawn after the mark at its start and
// before the mark at its end, so a mark lies over the segment arriving at it and
// under the one leaving it.
void drawPicture(surface::Canvas& canvas, const EntryTable& a, const EntryTable& b, int k);

// A red cross centred on (x, y) whose strokes reach halfSize pixels along both
// diagonals.
void drawCross(surface::Canvas& canvas, int x, int y, int halfSize);

}  // namespace pointquest
