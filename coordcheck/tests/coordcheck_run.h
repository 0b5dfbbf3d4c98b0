#pragma once
// Runs the built coordcheck program as a teacher runs it and keeps what it printed.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>

namespace coordcheck::testing {

struct CheckerRun {
    int exitCode = -1;
    QStringList lines;  // what it printed on its standard output
};

inline CheckerRun runChecker(const QStringList& arguments, const QString& folder = {}) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(COORDCHECK_PROGRAM), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "coordcheck did not finish: " << process.errorString().toStdString();
        return {};
    }
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)};
}

}  // namespace coordcheck::testing
