/*
 * Turns a finished FileReport into the lines the teacher reads: problemLines gives one for each
 * listed problem, summaryLine a single verdict. Neither changes the report, and both count on
 * unlistedProblems for what the list had no room for.
 */
#include "coordcheck/report_lines.h"

#include "coordcheck/russian_text.h"

namespace coordcheck {

QStringList problemLines(const QString& path, const FileReport& report) {
    QStringList lines;
    for (const Problem& problem : report.problems)
        lines << (problem.line == 0 ? QStringLiteral("%1: %2").arg(path, problem.message)
                                    : QStringLiteral("%1:%2: %3").arg(path, QString::number(problem.line),
                                                                      problem.message));
    if (report.unlistedProblems > 0)
        lines << QStringLiteral("%1: и ещё проблем в строках дальше: %2; здесь названы первые %3.")
                     .arg(path, QString::number(report.unlistedProblems), QString::number(kListedProblems));
    return lines;
}

QString summaryLine(const QString& path, const FileReport& report) {
    const QString kind =
        report.kind == FileKind::Level ? QStringLiteral("уровень игры") : QStringLiteral("задание студии");
    // Testing the list alone is enough, because checkExercise counts unlisted problems only once
    // the list is full. The total adds both.
    if (!report.problems.empty())
        return QStringLiteral("%1: %2, проблем: %3.").arg(path, kind, QString::number(report.problems.size() + report.unlistedProblems));
    return QStringLiteral("%1: %2, %3, %4: всё в порядке.")
        .arg(path, kind,
             counted(report.lines, QStringLiteral("строка"), QStringLiteral("строки"), QStringLiteral("строк")),
             counted(report.points, QStringLiteral("точка"), QStringLiteral("точки"), QStringLiteral("точек")));
}

}  // namespace coordcheck
