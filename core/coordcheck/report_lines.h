#pragma once
// The checker's lines for one file, in Russian: "FILE:LINE: problem" (plain "FILE:
// problem" for one of the whole file), the way compilers name places in files, so
// that editors can jump to them; then a summary of the file.
#include <QString>
#include <QStringList>

#include "coordcheck/problem.h"

namespace coordcheck {

QStringList problemLines(const QString& path, const FileReport& report);
QString summaryLine(const QString& path, const FileReport& report);

}  // namespace coordcheck
