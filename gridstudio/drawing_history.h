#pragma once
// The drawing history: the points placed in free drawing, in order, for undo and
// redo. Entries 0 .. HistoryCount-1 are live; a non-empty entry at HistoryCount or
// above is an undone one that redo can bring back.
#include <array>
#include <cstdint>

namespace gridstudio {

struct HistoryEntry {
    std::int32_t X = -1;
    std::int32_t Y = -1;
    std::int32_t Kind = -1;  // 0: joined by a line to the previous point; 1: alone
    bool empty() const { return X == -1 || Y == -1 || Kind == -1; }
};

inline constexpr int kHistorySize = 100;

extern std::array<HistoryEntry, kHistorySize> History;
extern std::int32_t HistoryCount;

// Empties every entry and the count.
void ResetHistory();
// Writes the entry at HistoryCount and counts it, leaving the undone entries behind
// it. A point placed while the table is full is not recorded; false then.
bool AppendHistory(HistoryEntry entry);

}  // namespace gridstudio
