#pragma once
// One file checked as the checker checks it: opened as the programs open it, its
// kind told by its content unless it is given, and judged by the program that will
// read it. The teachers' desk shows the same lines as the command line prints.
#include <QString>
#include <QStringList>
#include <optional>

#include "coordcheck/problem.h"

namespace coordcheck {

// Also the checker's exit status for the file: the worst one counts.
enum class CheckStatus { PlaysAsMeant = 0, HasProblems = 1, CannotRead = 2 };

struct FileCheck {
    CheckStatus status = CheckStatus::CannotRead;
    std::optional<FileKind> kind;      // nothing when it could not be told
    std::optional<FileReport> report;  // nothing when the file was not read
    QStringList problemLines;          // "NAME:LINE: …", in the order of the lines
    QString summary;                   // the file's last line: the verdict, or why it was not read
};

// name is what the lines call the file (the path as given, on the command line).
FileCheck checkFile(const QString& path, std::optional<FileKind> kind, const QString& name);

}  // namespace coordcheck
