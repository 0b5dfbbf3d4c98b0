/*
 * Judges a studio exercise by passing its lines through the studio's own reader and parser and
 * turning what goes wrong into problems with a line number. checkExercise tests the first bytes
 * for an encoding problem; then readAsStudio hands it the lines one at a time, and a line leaves
 * at the first case that fits it: a stray LF, a cut line, a refused line or an accepted point.
 * Problems of the file as a whole are added once the reading has ended, and the list is then put
 * in line order.
 */
#include "coordcheck/exercise_check.h"

#include <QRegularExpression>
#include <climits>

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
    // The two starts differ in both coordinates, so a parser that stored x alone would still leave
    // y at 0 and 1, and the answer would be false.
    read = {0, 0};
    ExerciseTarget other{1, 1};
    gridstudio::ParseExerciseText(line, read);
    gridstudio::ParseExerciseText(line, other);
    return read.x == other.x && read.y == other.y;
}

// Meant for lines that ParseExerciseText has refused: when the numbers were read and the line was
// refused all the same, the point is taken to lie off the plane.
Problem rejectedLine(const QByteArray& line, int number) {
    if (line.isEmpty())
        return {ProblemKind::InvalidLine, number,
                QStringLiteral("пустая строка: студия покажет «Неверные данные» и пропустит её")};
    // One arg call fills all the places of the message below, so a "%2" inside the quoted line is
    // not taken for a place, as it would be by chained calls.
    ExerciseTarget read;
    if (readsNumbers(line, read))
        return {ProblemKind::PointOffPlane, number,
                QStringLiteral("%1: точка (%2;%3) лежит вне плоскости, где x от %4 до %5, а y от %6 до %7: "
                               "студия покажет «Неверные данные» и пропустит строку")
                    .arg(quotedLine(line), QString::number(read.x), QString::number(read.y),
                         QString::number(gridstudio::kMinPlaneX), QString::number(gridstudio::kMaxPlaneX),
                         QString::number(gridstudio::kMinPlaneY), QString::number(gridstudio::kMaxPlaneY))};
    return {ProblemKind::InvalidLine, number,
            QStringLiteral("%1: студия покажет «Неверные данные» и пропустит строку. Точку пишут как x;y без "
                           "пробелов, например -3;4, а с «#» в конце, -3;4#, — без линии к предыдущей точке")
                .arg(quotedLine(line))};
}

// Whether an accepted line spells its point plainly: x;y with an optional sign on
// each number and an optional final "#". Only then is the point read the one written;
// in "-3;4;5" the studio keeps the last ";"'s numbers and loses the sign: (3;5).
bool spellsItsPoint(const QByteArray& line) {
    // Compiled once and kept, since it runs for every accepted line. "+3;4#" matches, "3; 4" with
    // its blank does not.
    static const QRegularExpression plain(QStringLiteral("^[+-]?[0-9]+;[+-]?[0-9]+#?$"));
    return plain.match(QString::fromLatin1(line)).hasMatch();
}

Problem readAsOtherPoint(const QByteArray& line, int number, const ExerciseTarget& read) {
    return {ProblemKind::ReadAsOtherPoint, number,
            QStringLiteral("%1: студия примет строку, но прочитает её как точку (%2;%3). Запишите нужную "
                           "точку в виде x;y, например -3;4")
                .arg(quotedLine(line), QString::number(read.x), QString::number(read.y))};
}

Problem bareLineFeed(int first, int last) {
    const QString remedy = QStringLiteral("Сохраните файл с концами строк CR LF, как в Windows.");
    if (first == last)
        return {ProblemKind::BareLineFeed, first,
                QStringLiteral("строка оканчивается символом LF без CR: студия прочитает LF как часть строки "
                               "и покажет «Неверные данные». %1")
                    .arg(remedy)};
    return {ProblemKind::BareLineFeed, first,
            QStringLiteral("строки %1–%2 разделены только символом LF, без CR: студия прочитает их как одну "
                           "строку и покажет «Неверные данные». %3")
                .arg(QString::number(first), QString::number(last), remedy)};
}

}  // namespace

std::optional<FileReport> checkExercise(const QString& path, const QByteArray& head) {
    FileReport report(FileKind::Exercise);
    if (const std::optional<Problem> encoding = encodingProblem(head, FileKind::Exercise)) {
        report.problems.push_back(*encoding);
        // One problem says it all for UTF-16, where line after line would be refused for the same
        // cause; a byte-order mark touches only the first line, so the reading goes on.
        if (encoding->kind == ProblemKind::Utf16) return report;
    }

    // Takes a function rather than a finished problem, so that once the list is full a further bad
    // line costs a counter and no message is built.
    const auto note = [&report](const auto& problem) {
        if (report.problems.size() < kListedProblems)
            report.problems.push_back(problem());
        else
            ++report.unlistedProblems;
    };
    bool placedAny = false;
    const std::optional<StudioReading> reading = readAsStudio(path, [&](const StudioLine& studio) {
        const QByteArray& line = studio.text;
        const int number = studio.firstLine;
        if (report.lines < INT_MAX) ++report.lines;
        // Tested before the length and the parser, so that a line refused because of its LF is
        // reported with that cause.
        if (studio.holdsLineFeed) {
            note([&] { return bareLineFeed(number, studio.lastLine); });
            return;
        }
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
        // Goes round the limit in note, so it is listed even when refused lines before it have
        // filled the list. Only an accepted line sets placedAny, which also keeps this to one
        // problem a file.
        if (!placedAny && !gridstudio::PlacedAlone(line))
            report.problems.push_back(
                {ProblemKind::FirstPointJoined, number,
                 QStringLiteral("%1: у первой точки нет «#» в конце, и студия соединит её линией с началом "
                                "координат. Допишите «#»: %2#")
                     .arg(quotedLine(line), QString::fromLatin1(line))});
        placedAny = true;
    });
    // A file that could not be read to its end gets no report, and the problems found so far are
    // dropped.
    if (!reading) return std::nullopt;
    if (reading->hiddenAfter)
        report.problems.push_back({ProblemKind::EndOfFileMark, *reading->hiddenAfter,
                                   QStringLiteral("символ Ctrl-Z (код 26): студия считает его концом файла "
                                                  "и не прочитает ничего после него")});
    if (report.points == 0)
        report.problems.push_back({ProblemKind::NoPoints, 0,
                                   report.lines == 0
                                       ? QStringLiteral("файл пуст: в задании нет ни одной точки")
                                       : QStringLiteral("в задании нет ни одной точки, которую примет студия")});
    putInLineOrder(report.problems);
    return report;
}

}  // namespace coordcheck
