/*
 * Judges a level by running the game's reader over it and turning what comes out into problems for
 * the teacher. checkLevel leads: the encoding is looked at first and ends the check if it is
 * wrong, then the reader's table goes to the checks of points and breaks, and last come the
 * problems of the load and of the level as a whole. The helpers build or append problems tied to a
 * line number, and a final sort puts them in the file's order. Entries count from 1, as lines do
 * in the messages, while the stored lines count from 0.
 */
#include "coordcheck/level_check.h"

#include "coordcheck/board_reach.h"
#include "coordcheck/file_encoding.h"
#include "coordcheck/game_reading.h"
#include "coordcheck/russian_text.h"
#include "pointquest/board_geometry.h"
#include "pointquest/entry_table.h"
#include "pointquest/level_line_fault.h"
#include "surface/visible_text.h"

namespace coordcheck {
namespace {

using pointquest::EntryTable;
using pointquest::kBreak;
using pointquest::kMaxEntries;

Problem offBoard(const QByteArray& text, int line, std::int32_t x, std::int32_t y) {
    const QString where =
        QStringLiteral("%1: точка (%2,%3) лежит за краем поля, где x и y — от 0 до %4")
            .arg(quotedLine(text), QString::number(x), QString::number(y), QString::number(pointquest::kMaxCoordinate));
    // A point past the edge may still have its pixel within the pupil's reach; it is a problem all
    // the same, but the message then leaves out that the game will stop on it.
    if (pupilCanHit(pointquest::pixelX(x), pointquest::pixelY(y))) return {ProblemKind::PointOffPlane, line, where};
    return {ProblemKind::PointOffPlane, line,
            where + QStringLiteral(": ученик не сможет её отметить, и игра на ней остановится")};
}

// Checks the points of entries 1..entries, entry i being line i; returns how many
// points the pupil is asked to mark.
int reportPoints(const GameReading& table, int entries, std::vector<Problem>& problems) {
    int points = 0;
    for (int i = 1; i <= entries; ++i) {
        // Entry 1 is lines[0].
        const QByteArray& text = table.lines[i - 1];
        // An empty line is a break the teacher meant. A break whose line has text is a point
        // written with x = -1. Neither counts as a point to mark.
        if (table.x[i] == kBreak) {
            if (!text.isEmpty())
                problems.push_back({ProblemKind::PointReadAsBreak, i,
                                    QStringLiteral("%1: точку с x = -1 игра считает разрывом линии и не попросит "
                                                   "её отметить")
                                        .arg(quotedLine(text))});
            continue;
        }
        // Counted before the board is checked: the game asks for a point off the board too.
        ++points;
        const bool onBoard = table.x[i] >= pointquest::kMinCoordinate && table.x[i] <= pointquest::kMaxCoordinate &&
                             table.y[i] >= pointquest::kMinCoordinate && table.y[i] <= pointquest::kMaxCoordinate;
        if (!onBoard) problems.push_back(offBoard(text, i, table.x[i], table.y[i]));
    }
    return points;
}

// Breaks before the first point or after the last one.
Problem breaksAtAnEnd(int first, int last, bool atStart) {
    const bool one = first == last;
    const QString breaks = one ? QStringLiteral("разрыв линии (пустая строка)")
                               : QStringLiteral("разрывы линии (пустые строки) %1–%2").arg(first).arg(last);
    const QString message = atStart ? QStringLiteral("%1 в начале уровня: линия ещё не начата, и игра %2 пропускает")
                                    : QStringLiteral("%1 в конце уровня: после последней точки игра %2 пропускает");
    return {ProblemKind::SkippedBreak, first, message.arg(breaks, one ? QStringLiteral("его") : QStringLiteral("их"))};
}

// Breaks the game passes over: those before the first point, those after the last
// one, and all but one of several in a row.
void reportBreaks(const EntryTable& x, int entries, bool complete, std::vector<Problem>& problems) {
    for (int first = 1; first <= entries; ++first) {
        if (x[first] != kBreak) continue;
        int last = first;
        while (last < entries && x[last + 1] == kBreak) ++last;
        if (first == 1)
            problems.push_back(breaksAtAnEnd(first, last, true));
        else if (last == entries && complete)
            problems.push_back(breaksAtAnEnd(first, last, false));
        else if (last > first)
            problems.push_back({ProblemKind::SkippedBreak, first,
                                QStringLiteral("%1 линии подряд, в строках %2–%3: игра делает из них один разрыв")
                                    .arg(counted(last - first + 1, QStringLiteral("разрыв"), QStringLiteral("разрыва"),
                                                 QStringLiteral("разрывов")),
                                         QString::number(first), QString::number(last))});
        first = last;
    }
}

Problem loadStops(const QByteArray& text, int line) {
    // Tells why the game refuses the line; its reason goes into the message as it is.
    const pointquest::LevelLineFault fault = pointquest::levelLineFault(text);
    // A line in the studio's notation may be meant for the studio: it is named as
    // such, and no one is told to rewrite it the game's way.
    const QString rule = fault.studioNotation ? QString()
                                              : QStringLiteral(
                                                    ". Точку пишут в скобках: два целых числа через "
                                                    "запятую, без пробелов, например (3,4)");
    return {ProblemKind::LoadStops, line,
            QStringLiteral("%1: игра не сможет прочитать эту строку, остановит на ней загрузку, и уровень не "
                           "начнётся: %2%3")
                .arg(quotedLine(text), fault.why, rule)};
}

Problem tooManyEntries(int lineCount, bool more) {
    const int first = kMaxEntries + 1;
    const QString unplayed = more ? QStringLiteral("строки с %1-й и дальше не будут сыграны").arg(first)
                             : lineCount == first
                                 ? QStringLiteral("строка %1 не будет сыграна").arg(first)
                                 : QStringLiteral("строки с %1-й по %2-ю не будут сыграны").arg(first).arg(lineCount);
    return {ProblemKind::TooManyEntries, first,
            QStringLiteral("в уровне %1, а игра играет только первые %2: %3")
                .arg(linesCounted(lineCount, more), QString::number(kMaxEntries), unplayed)};
}

}  // namespace

std::optional<FileReport> checkLevel(const QString& path, const QByteArray& head) {
    FileReport report(FileKind::Level);
    // The report then holds this one problem, with lines and points left at 0.
    if (const std::optional<Problem> encoding = encodingProblem(head, FileKind::Level)) {
        report.problems.push_back(*encoding);
        return report;  // no line reads as written
    }

    const std::optional<GameReading> table = readAsGame(path);
    if (!table) return std::nullopt;
    const bool complete = table->complete();
    const int entries = table->entries();
    const int lineCount = table->load.lineCount;
    report.lines = lineCount;
    report.moreLines = table->load.moreLines;
    report.points = reportPoints(*table, entries, report.problems);
    if (report.points > 0) reportBreaks(table->x, entries, complete, report.problems);
    // When the load stopped, the last line read is the one it stopped at, and lineCount is its
    // number. That is also why reportBreaks takes complete: breaks just before that line are not
    // the level's end.
    if (!complete) report.problems.push_back(loadStops(table->lines.back(), lineCount));
    if (lineCount > kMaxEntries) report.problems.push_back(tooManyEntries(lineCount, report.moreLines));
    if (complete && report.points == 0)
        report.problems.push_back(
            {ProblemKind::NoPoints, 0,
             QStringLiteral("в уровне нет ни одной точки: игра скажет «В этом уровне нет точек»")});
    // The problems were added check by check, not line by line; those of one line keep the order
    // they were added in.
    putInLineOrder(report.problems);
    return report;
}

}  // namespace coordcheck
