/*
 * Builds the printed sheet's points and the notes on what is missing, once for a level and once
 * for an exercise. A level is read first, then walked entry by entry in the game's own play order
 * until a point the pupil cannot hit. An exercise is filtered line by line while it is being read,
 * through a callback that fills the sheet. Both return nothing only when the reading itself gives
 * nothing; a refused line or point becomes a LeftOut entry instead.
 */
#include "coordcheck/sheet_points.h"

#include "coordcheck/board_reach.h"
#include "coordcheck/game_reading.h"
#include "coordcheck/studio_reading.h"
#include "gridstudio/exercise_line.h"
#include "pointquest/board_geometry.h"
#include "pointquest/play_order.h"

namespace coordcheck {
namespace {

using pointquest::kBreak;

// Runs of lines left out for the same reason are named once.
void leaveOut(SheetPoints& sheet, int first, int last, const QString& why) {
    if (!sheet.leftOut.empty()) {
        LeftOut& previous = sheet.leftOut.back();
        // Only the last entry can grow, so lines must arrive in rising order: 5, 6 and 7 refused
        // for one reason become 5–7, while an entry that does not name its lines is never
        // extended.
        if (previous.namesLines && previous.lastLine + 1 == first && previous.why == why) {
            previous.lastLine = last;
            return;
        }
    }
    sheet.leftOut.push_back({first, last, why, true});
}

QString levelPoint(std::int32_t x, std::int32_t y) { return QStringLiteral("(%1,%2)").arg(x).arg(y); }

}  // namespace

QString LeftOut::message() const {
    if (!namesLines) return why;
    const bool one = firstLine == lastLine;
    const QString lines =
        one ? QStringLiteral("строки %1").arg(firstLine) : QStringLiteral("строк %1–%2").arg(firstLine).arg(lastLine);
    QString reason = why;
    reason.replace(QLatin1String("%1"), one ? QStringLiteral("её") : QStringLiteral("их"));
    return QStringLiteral("на листе нет %1: %2").arg(lines, reason);
}

std::optional<SheetPoints> levelSheetPoints(const QString& path) {
    std::optional<GameReading> reading = readAsGame(path);
    if (!reading) return std::nullopt;
    const GameReading& game = *reading;
    const int entries = game.entries();
    pointquest::EntryTable a, b;
    pointquest::convertTable(entries, game.x, game.y, a, b);

    // The game's play: every break is passed over, and a target the pupil cannot
    // click ends the game there.
    SheetPoints sheet;
    int stoppedAt = 0;
    for (int k = pointquest::nextPoint(a, 1, entries); k != 0; k = pointquest::nextPoint(a, k + 1, entries)) {
        // The test takes the converted coordinates, while the sheet lists the level's own.
        if (!pupilCanHit(a[k], b[k])) {
            stoppedAt = k;
            break;
        }
        // With points at entries 1, 2 and 4 and a break at 3, only the second point is joined.
        sheet.points.push_back({game.x[k], game.y[k], k > 1 && a[k - 1] != kBreak});
    }

    // Breaks past the stopping entry are not listed: the note on that entry covers everything
    // after it.
    const int played = stoppedAt != 0 ? stoppedAt - 1 : entries;
    // Lines count from 0 and entries from 1. An empty line is an ordinary break, so only a written
    // point taken for one is reported.
    for (int i = 1; i <= played; ++i)
        if (game.x[i] == kBreak && !game.lines[i - 1].isEmpty())
            sheet.leftOut.push_back({i, i,
                                     QStringLiteral("на листе нет точки %1: игра считает её разрывом линии")
                                         .arg(levelPoint(game.x[i], game.y[i]))});
    const int lineCount = game.load.lineCount;
    if (stoppedAt != 0)
        sheet.leftOut.push_back(
            {stoppedAt, stoppedAt,
             QStringLiteral("на листе нет точки %1 и всех, что после неё: ученик не сможет отметить её в игре, "
                            "и игра на ней остановится")
                 .arg(levelPoint(game.x[stoppedAt], game.y[stoppedAt]))});
    else if (!game.complete())
        sheet.leftOut.push_back({lineCount, lineCount,
                                 QStringLiteral("на листе только точки строк до этой: игра не прочитает её и не "
                                                "начнёт уровень, пока строка не исправлена")});
    else if (lineCount > pointquest::kMaxEntries)
        sheet.leftOut.push_back({pointquest::kMaxEntries + 1, lineCount,
                                 QStringLiteral("игра играет только первые %1 строк").arg(pointquest::kMaxEntries),
                                 true});
    return sheet;
}

std::optional<SheetPoints> exerciseSheetPoints(const QString& path) {
    SheetPoints sheet;
    const std::optional<StudioReading> reading = readAsStudio(path, [&sheet](const StudioLine& line) {
        gridstudio::ExerciseTarget target;
        // A cut line is refused before parsing, since its kept start alone could pass for a valid
        // point.
        if (line.cut || !gridstudio::ParseExerciseText(line.text, target)) {
            leaveOut(sheet, line.line, line.line, QStringLiteral("студия покажет «Неверные данные» и пропустит %1"));
            return;
        }
        const bool joined = !gridstudio::PlacedAlone(line.text);
        // Tests for the first accepted point, not the first line: a refused line followed by "3;4"
        // still gives (0;0), then (3;4) joined to it.
        if (sheet.points.empty() && joined) {
            // Opening a file leaves the studio's pen at the origin.
            sheet.points.push_back({0, 0, false, false});
            sheet.leftOut.push_back({line.line, line.line,
                                     QStringLiteral("у первой точки нет «#», и студия соединит её линией с началом "
                                                    "координат: на листе первой стоит точка (0;0)")});
        }
        sheet.points.push_back({target.x, target.y, joined});
    });
    // Points gathered before a read failure are dropped with the sheet.
    if (!reading) return std::nullopt;
    if (const std::optional<int> hidden = reading->hiddenAfter)
        sheet.leftOut.push_back(
            {*hidden, *hidden,
             QStringLiteral("на листе нет ничего после символа Ctrl-Z (код 26): студия дальше не читает")});
    return sheet;
}

}  // namespace coordcheck
