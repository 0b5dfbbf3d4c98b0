#pragma once
// The lines of a teacher's file as the tests read it themselves, apart from the
// programs' readers: a line ends at CR LF, LF or a lone CR, and the line end after
// the last line starts no line of its own.
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace coordcheck::testing {

inline QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList lines = QString::fromLatin1(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    return lines;
}

}  // namespace coordcheck::testing
