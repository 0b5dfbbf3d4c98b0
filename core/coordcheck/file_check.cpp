/*
 * Checks one file from opening to verdict. The start of the file is read first to settle its kind,
 * then the matching checker reads the whole file again from its path, and its report becomes the
 * problem lines, the summary and the status. Every early return leaves the status at its initial
 * CannotRead and puts the reason in the summary.
 */
#include "coordcheck/file_check.h"

#include <QFile>

#include "coordcheck/exercise_check.h"
#include "coordcheck/file_encoding.h"
#include "coordcheck/level_check.h"
#include "coordcheck/report_lines.h"
#include "surface/regular_file.h"

namespace coordcheck {
namespace {

QString whyUnreadable(surface::FileTrouble trouble) {
    switch (trouble) {
        case surface::FileTrouble::Missing: return QStringLiteral("такого файла нет");
        case surface::FileTrouble::Folder: return QStringLiteral("это папка, а не файл");
        case surface::FileTrouble::NotAFile:
            return QStringLiteral("это не обычный файл, а канал или устройство: ни игра, ни студия его не читают");
        default: return QStringLiteral("файл не удалось прочитать");
    }
}

// The file's start, enough to tell its kind and encoding: the lines themselves are
// read by the programs' own readers, which keep no more of a file than they need.
constexpr qint64 kHeadSize = 64 * 1024;

}  // namespace

FileCheck checkFile(const QString& path, std::optional<FileKind> kind, const QString& name) {
    FileCheck check;
    const surface::OpenedFile opened = surface::openRegularFileForReading(path);
    QFile file;
    std::optional<QByteArray> head;
    // AutoCloseHandle hands the descriptor to QFile, which closes it when the function returns.
    if (opened.fd >= 0 && file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        head = file.read(kHeadSize);
    // A failed read gives an empty array, just as an empty file does, so the error has to be asked
    // for separately.
    if (!head || file.error() != QFileDevice::NoError) {
        check.summary = QStringLiteral("%1: %2.").arg(name, whyUnreadable(opened.trouble));
        return check;
    }
    // A kind given by the caller wins over the content, and is also the way out when the content
    // is undecided.
    check.kind = kind ? kind : kindByContent(*head);
    if (!check.kind) {
        check.summary = QStringLiteral(
                            "%1: не понять, уровень это или задание: строк вида (x,y) в нём не больше, "
                            "чем строк вида x;y. Укажите --level или --exercise.")
                            .arg(name);
        return check;
    }
    // The checker opens the path anew, so it can still fail here although the start was read.
    check.report = *check.kind == FileKind::Level ? checkLevel(path, *head) : checkExercise(path, *head);
    if (!check.report) {
        check.summary = QStringLiteral("%1: %2.").arg(name, whyUnreadable(surface::FileTrouble::Unreadable));
        return check;
    }
    check.problemLines = problemLines(name, *check.report);
    check.summary = summaryLine(name, *check.report);
    check.status = check.report->realProblems() == 0 ? CheckStatus::PlaysAsMeant : CheckStatus::HasProblems;
    return check;
}

}  // namespace coordcheck
