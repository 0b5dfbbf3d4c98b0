/*
 * Runs the studio's reader over an exercise and turns what it does with each line into problems
 * for the report. An encoding problem ends the check before any line is read. Otherwise each line
 * is cut, rejected or accepted, and an accepted one is still compared with its own spelling, since
 * the studio may take another point from it. Problems of the whole file are added after the last
 * line, and the list is then put in line order.
 */
#include "coordcheck/exercise_check.h"

#include <climits>

#include "coordcheck/exercise_advice.h"
#include "coordcheck/file_encoding.h"
#include "coordcheck/russian_text.h"
#include "coordcheck/studio_reading.h"
#include "gridstudio/exercise_file.h"
#include "gridstudio/exercise_line.h"
#include "gridstudio/plane_geometry.h"

namespace coordcheck {
namespace {

using gridstudio::ExerciseTarget;

// Whether the studio got as far as the line's numbers: it then writes them into the
// target whatever the target held, so two different targets come out alike.
bool readsNumbers(const QByteArray& line, ExerciseTarget& read) {
    // The two targets start out different on purpose. If the parser stops before the numbers they
    // stay (0;0) and (1;1) and the answer is false; if it reaches them, both hold the line's
    // point, even when that point is then rejected.
    read = {0, 0};
    ExerciseTarget other{1, 1};
    gridstudio::ParseExerciseText(line, read);
    gridstudio::ParseExerciseText(line, other);
    return read.x == other.x && read.y == other.y;
}

Problem rejectedLine(const QByteArray& line, int number) {
    if (line.isEmpty())
        return {ProblemKind::InvalidLine, number,
                QStringLiteral("пустая строка: студия покажет «Неверные данные» и пропустит её")};
    ExerciseTarget read;
    // The line was rejected although its numbers were read, so what is left to blame is the
    // plane's bounds. This must come before whyStudioRejects, which looks only at the spelling and
    // has no answer for such a point.
    if (readsNumbers(line, read))
        return {ProblemKind::PointOffPlane, number,
                QStringLiteral("%1: точка (%2;%3) лежит вне плоскости, где x от %4 до %5, а y от %6 до %7: "
                               "студия покажет «Неверные данные» и пропустит строку")
                    .arg(quotedLine(line), QString::number(read.x), QString::number(read.y),
                         QString::number(gridstudio::kMinPlaneX), QString::number(gridstudio::kMaxPlaneX),
                         QString::number(gridstudio::kMinPlaneY), QString::number(gridstudio::kMaxPlaneY))};
    return {ProblemKind::InvalidLine, number,
            QStringLiteral("%1: студия покажет «Неверные данные» и пропустит строку: %2")
                .arg(quotedLine(line), whyStudioRejects(line))};
}

Problem readAsOtherPoint(const QByteArray& line, int number, const ExerciseTarget& read) {
    const QString as = QStringLiteral("студия примет строку, но прочитает её как точку (%1;%2)")
                           .arg(QString::number(read.x), QString::number(read.y));
    // A misplaced "#" gets the exact line to write; any other odd spelling gets only the general
    // form, since the point meant cannot be told from it.
    if (const std::optional<QByteArray> moved = withMarkAtTheEnd(line))
        return {ProblemKind::ReadAsOtherPoint, number,
                QStringLiteral("%1: «#» ставят в конце строки: %2. Сейчас %3")
                    .arg(quotedLine(line), QString::fromLatin1(*moved), as)};
    return {ProblemKind::ReadAsOtherPoint, number,
            QStringLiteral("%1: %2. Запишите нужную точку в виде x;y, например -3;4").arg(quotedLine(line), as)};
}

}  // namespace

std::optional<FileReport> checkExercise(const QString& path, const QByteArray& head) {
    FileReport report(FileKind::Exercise);
    if (const std::optional<Problem> encoding = encodingProblem(head, FileKind::Exercise)) {
        report.problems.push_back(*encoding);
        return report;  // no line reads as written
    }

    // Takes a function rather than a finished problem, so the text is built only while the list
    // has room; past kListedProblems the rest are just counted. The problems pushed directly below
    // bypass this limit, so a long run of bad lines cannot crowd them out.
    const auto note = [&report](const auto& problem) {
        if (report.problems.size() < kListedProblems)
            report.problems.push_back(problem());
        else
            ++report.unlistedProblems;
    };
    bool placedAny = false;
    const std::optional<StudioReading> reading = readAsStudio(path, [&](const StudioLine& studio) {
        const QByteArray& line = studio.text;
        const int number = studio.line;
        if (report.lines < INT_MAX) ++report.lines;
        // A cut line holds only part of its text, so it is reported without being parsed: the part
        // kept might look like a valid point.
        if (studio.cut) {
            note([&] {
                return Problem{
                    ProblemKind::InvalidLine, number,
                    QStringLiteral("%1: строка длиннее %2 знаков: студия покажет «Неверные данные» и пропустит её")
                        .arg(quotedLine(line), QString::number(gridstudio::ExerciseLineReader::kLongestLine))};
            });
            return;
        }
        ExerciseTarget target;
        if (!gridstudio::ParseExerciseText(line, target)) {
            note([&] { return rejectedLine(line, number); });
            return;
        }
        ++report.points;
        if (!spellsItsPoint(line)) note([&] { return readAsOtherPoint(line, number, target); });
        // A line with "#" elsewhere has been told where it goes.
        if (!placedAny && !line.contains('#'))
            report.problems.push_back(
                {ProblemKind::FirstPointJoined, number,
                 QStringLiteral("%1: у первой точки нет «#» в конце, и студия соединит её линией с началом "
                                "координат. Допишите «#»: %2#")
                     .arg(quotedLine(line), QString::fromLatin1(line))});
        // Set by accepted lines only, so rejected lines ahead of the first point do not matter.
        // With "abc", "3;4", "5;6" it is "3;4" that is told to end in "#", and "5;6" is left
        // alone.
        placedAny = true;
    });
    if (!reading) return std::nullopt;
    report.moreLines = reading->stoppedShort;
    if (reading->hiddenAfter)
        report.problems.push_back({ProblemKind::EndOfFileMark, *reading->hiddenAfter,
                                   QStringLiteral("символ Ctrl-Z (код 26): студия считает его концом файла "
                                                  "и не прочитает ничего после него")});
    // Rejected and cut lines add to lines but not to points, which tells an empty file from one
    // where nothing was accepted. The problem carries number 0, as no single line is at fault.
    if (report.points == 0)
        report.problems.push_back({ProblemKind::NoPoints, 0,
                                   report.lines == 0
                                       ? QStringLiteral("файл пуст: в задании нет ни одной точки")
                                       : QStringLiteral("в задании нет ни одной точки, которую примет студия")});
    putInLineOrder(report.problems);
    return report;
}

}  // namespace coordcheck
