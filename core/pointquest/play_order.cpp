/*
 * Searches the pixel table forwards or backwards for an entry that is not a break; entries count
 * from 1, which leaves 0 free to mean none.
 */
#include "pointquest/play_order.h"

namespace pointquest {

int nextPoint(const EntryTable& a, int from, int n) {
    for (int i = from; i <= n; ++i)
        if (a[i] != kBreak) return i;
    return 0;
}

int lastPoint(const EntryTable& a, int n) {
    for (int i = n; i >= 1; --i)
        if (a[i] != kBreak) return i;
    return 0;
}

}  // namespace pointquest
