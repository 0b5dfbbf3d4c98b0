/*
 * Turns a level's grid coordinates into pixel positions and judges a click by its distance from
 * the target on each axis separately.
 */
#include "pointquest/board_geometry.h"

#include <cstdlib>

namespace pointquest {

// n must not exceed kMaxEntries, or the tables' checked access throws.
void convertTable(int n, const EntryTable& x, const EntryTable& y, EntryTable& a, EntryTable& b) {
    for (int i = 1; i <= n; ++i) {
        if (x[i] == kBreak) {
            a[i] = kBreak;
            b[i] = kBreak;
        } else {
            a[i] = pixelX(x[i]);
            b[i] = pixelY(y[i]);
        }
    }
}

bool hitsTarget(std::int32_t targetX, std::int32_t targetY, int x, int y) {
    // Widened to 64 bits because the difference of two 32-bit values may not fit in 32.
    return std::llabs(std::int64_t{x} - targetX) <= kHitReach && std::llabs(std::int64_t{y} - targetY) <= kHitReach;
}

}  // namespace pointquest
