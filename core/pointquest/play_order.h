#pragma once
// Which entries the pupil is asked to mark. Breaks are never targets: the game
// passes over every break, however many stand in a row, at the start or at the end.
#include "pointquest/entry_table.h"

namespace pointquest {

// The first point (an entry whose pixel x is not the break mark) at index from or
// later, up to n; 0 when there is none.
int nextPoint(const EntryTable& a, int from, int n);

// The last point of entries 1..n; 0 when the level has no point at all.
int lastPoint(const EntryTable& a, int n);

}  // namespace pointquest
