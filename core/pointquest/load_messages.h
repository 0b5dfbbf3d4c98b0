#pragma once
// What a teacher is told when a level file cannot be played as it stands.
#include <QString>

namespace pointquest {

QString missingFileMessage(const QString& fileName);
// lineNumber counts from 1; line is the line's text as it stands in the file.
QString badLineMessage(const QString& fileName, int lineNumber, const QString& line);
QString tooManyLinesMessage(const QString& fileName, int lineCount);

}  // namespace pointquest
