#pragma once
// A level's tables (point coordinates and pixel positions) are numbered from 1, the
// way the entries stand in the level files and the way the game counts its target.
#include <array>
#include <cstdint>

namespace pointquest {

inline constexpr int kMaxEntries = 100;
// The lines of a level file that the list beside the board shows: more than the
// game plays, so that a teacher sees what follows, but not a huge file's millions.
inline constexpr int kMaxListedLines = 1000;

class EntryTable {
public:
    // An index outside 1..100 is a programming error; at() turns it into a reported
    // failure instead of a stray write.
    std::int32_t& operator[](int i) { return values_.at(static_cast<std::size_t>(i - 1)); }
    std::int32_t operator[](int i) const { return values_.at(static_cast<std::size_t>(i - 1)); }
    void fill(std::int32_t value) { values_.fill(value); }

private:
    std::array<std::int32_t, kMaxEntries> values_{};
};

// What X and A hold for an entry that is a break between strokes of the picture.
inline constexpr std::int32_t kBreak = -1;

}  // namespace pointquest
