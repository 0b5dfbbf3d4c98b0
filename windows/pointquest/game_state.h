#pragma once
// The game's state: the loaded level and the play, which the main window's
// procedures and handlers share, alive for the whole run. It is one object, so that
// one reset brings all of it back to the start.
#include <cstdint>
#include <string>

#include "pointquest/entry_table.h"
#include "pointquest/level_reader.h"

namespace pointquest {

struct GameState {
    // The loaded level's grid coordinates in file order; a break holds kBreak in both.
    EntryTable X{}, Y{};
    // The entries' pixel positions on the board; kBreak in both for a break.
    EntryTable A{}, B{};
    // The number of entries loaded.
    std::int32_t N = 0;
    // The index of the current target during play; 0 until Start.
    std::int32_t K = 0;
    // The level text file and the line just read from it.
    LevelFile T;
    std::string S;

    // As at program start: no level loaded, the tables zero, the file unbound.
    void reset();
};

extern GameState Game;

}  // namespace pointquest
