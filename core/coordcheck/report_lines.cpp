/*
 * Turns a FileReport into the teacher's lines: one for each listed problem, and a summary that
 * weighs notes apart from real problems.
 */
#include "coordcheck/report_lines.h"

#include "coordcheck/russian_text.h"

namespace coordcheck {

QStringList problemLines(const QString& path, const FileReport& report) {
    QStringList lines;
    for (const Problem& problem : report.problems) {
        // Notes stand among the problems in the same list, so the prefix is what tells them apart.
        const QString message = isNote(problem.kind) ? QStringLiteral("заметка: ") + problem.message : problem.message;
        lines << (problem.line == 0 ? QStringLiteral("%1: %2").arg(path, message)
                                    : QStringLiteral("%1:%2: %3").arg(path, QString::number(problem.line), message));
    }
    // These problems have no line or message of their own in the report, only a count.
    if (report.unlistedProblems > 0)
        lines << QStringLiteral("%1: и ещё проблем в строках дальше: %2; здесь названы первые %3.")
                     .arg(path, QString::number(report.unlistedProblems), QString::number(kListedProblems));
    return lines;
}

QString summaryLine(const QString& path, const FileReport& report) {
    const QString kind =
        report.kind == FileKind::Level ? QStringLiteral("уровень игры") : QStringLiteral("задание студии");
    const QString notes = report.notes() > 0 ? QStringLiteral(", заметок: %1").arg(report.notes()) : QString();
    // Notes alone do not lead here: a file with two notes and no problems is still «всё в
    // порядке», followed by «, заметок: 2».
    if (report.realProblems() > 0)
        return QStringLiteral("%1: %2, проблем: %3%4.").arg(path, kind, QString::number(report.realProblems()), notes);
    return QStringLiteral("%1: %2, %3, %4: всё в порядке%5.")
        .arg(path, kind, linesCounted(report.lines, report.moreLines),
             counted(report.points, QStringLiteral("точка"), QStringLiteral("точки"), QStringLiteral("точек")), notes);
}

}  // namespace coordcheck
