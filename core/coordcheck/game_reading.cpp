/*
 * Runs the game's own level loader on a file and keeps its point table, its result and a copy of
 * each line it reports.
 */
#include "coordcheck/game_reading.h"

#include <QFile>
#include <string>

#include "pointquest/level_reader.h"

namespace coordcheck {

std::optional<GameReading> readAsGame(const QString& path) {
    pointquest::LevelFile file;
    file.bind(QFile::encodeName(path).toStdString());
    std::string line;
    GameReading reading;
    reading.load =
        pointquest::readLevel(file, line, reading.x, reading.y, reading.n, [&reading](const std::string& text) {
            reading.lines.emplace_back(text.data(), static_cast<qsizetype>(text.size()));
        });
    // A load stopped by a bad line still returns what was read up to there.
    if (reading.load.outcome == pointquest::LevelLoadOutcome::FileMissing ||
        reading.load.outcome == pointquest::LevelLoadOutcome::FileUnreadable)
        return std::nullopt;
    return reading;
}

}  // namespace coordcheck
