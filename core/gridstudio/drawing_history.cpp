#include "gridstudio/drawing_history.h"

namespace gridstudio {

std::array<HistoryEntry, kHistorySize> History;
std::int32_t HistoryCount = 0;
NotInHistory PictureBeyondHistory;

void ResetHistory() {
    History.fill(HistoryEntry{});
    HistoryCount = 0;
    PictureBeyondHistory = {};
}

bool AppendHistory(HistoryEntry entry) {
    if (HistoryCount >= kHistorySize) {
        PictureBeyondHistory.pointsUnrecorded = true;
        return false;
    }
    History[HistoryCount] = entry;
    ++HistoryCount;
    return true;
}

}  // namespace gridstudio
