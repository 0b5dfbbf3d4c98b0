#pragma once
// What a teacher is told when a level file cannot be played as it stands.
#include <QByteArrayView>
#include <QString>

namespace pointquest {

QString missingFileMessage(const QString& fileName);
// For a file that is there but cannot be read; folder is where the game looked.
QString unreadableFileMessage(const QString& fileName, const QString& folder);
// lineNumber counts from 1; line is the line's text as it stands in the file.
QString badLineMessage(const QString& fileName, int lineNumber, QByteArrayView line);
inline QString badLineMessage(const QString& fileName, int lineNumber, const QString& line) {
    return badLineMessage(fileName, lineNumber, QByteArrayView(line.toUtf8()));
}
// more: the file went on past what the game reads of it, past lineCount lines.
QString tooManyLinesMessage(const QString& fileName, int lineCount, bool more = false);

}  // namespace pointquest
