/*
 * Appends points to a fixed table by its count alone; a full table stays as it is, and a flag
 * records the loss.
 */
#include "gridstudio/drawing_history.h"

namespace gridstudio {

void DrawingHistory::ResetHistory() {
    History.fill(HistoryEntry{});
    HistoryCount = 0;
    PictureBeyondHistory = {};
}

bool DrawingHistory::AppendHistory(HistoryEntry entry) {
    if (HistoryCount >= kHistorySize) {
        PictureBeyondHistory.pointsUnrecorded = true;
        return false;
    }
    History[HistoryCount] = entry;
    ++HistoryCount;
    return true;
}

}  // namespace gridstudio
