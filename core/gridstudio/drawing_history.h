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

// What the picture on the work area shows beyond its live history entries, so that
// saving the drawing as a file can tell the teacher what the file leaves out. Every
// flag is cleared with the history, and by an undo, which rebuilds the picture from
// the history alone.
struct NotInHistory {
    bool colouredOrFilled = false;  // a point in a colour other than navy, or a fill
    bool pointsUnrecorded = false;  // points placed while the history was full
    bool exerciseShown = false;     // an exercise file cleared the drawing off the plane
};

// The history, part of the studio's state (studio_state.h).
struct DrawingHistory {
    std::array<HistoryEntry, kHistorySize> History{};
    std::int32_t HistoryCount = 0;
    NotInHistory PictureBeyondHistory;

    // Empties every entry and the count, and forgets what the picture held beyond them.
    void ResetHistory();
    // Writes the entry at HistoryCount and counts it, leaving the undone entries
    // behind it. A point placed while the table is full is not recorded; false then.
    bool AppendHistory(HistoryEntry entry);
};

}  // namespace gridstudio
