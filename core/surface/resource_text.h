#pragma once
// Texts built into a program as resources. Needs only Qt's core library, so that
// toolkit-free modules can read their texts too.
#include <QString>
#include <QStringList>

namespace surface {

// The lines of a UTF-8 text in the program's resources, without a final empty line;
// none when it is missing.
QStringList resourceLines(const QString& resource);

}  // namespace surface
