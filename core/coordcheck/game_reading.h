#pragma once
// A level as the game reads it, by the game's own loader: the point table and every
// line read, also past the table's capacity.
#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "pointquest/entry_table.h"
#include "pointquest/level_loading.h"

namespace coordcheck {

struct GameReading {
    pointquest::EntryTable x, y;
    std::int32_t n = 0;
    std::vector<QByteArray> lines;  // line i of the file, from 1, is lines[i - 1]
    pointquest::LevelLoadResult load;

    bool complete() const { return load.outcome == pointquest::LevelLoadOutcome::Loaded; }
    // The entries that hold the teacher's points and breaks: the entry of a line that
    // stopped the load holds none.
    int entries() const { return complete() ? n : n - 1; }
};

// Nothing when the game cannot open the file.
std::optional<GameReading> readAsGame(const QString& path);

}  // namespace coordcheck
