#pragma once
// Where the checker writes a picture or worksheets: a name the teacher typed, which
// may by mistake be a file that must stay as it is.
#include <QString>
#include <QStringList>
#include <optional>

namespace coordcheck {

// Why out must not be replaced, as a line for the teacher, or nothing when it may:
// a link (writing would replace the file it leads to), a read-only file, or one of
// the files being checked, under any name that leads to it.
std::optional<QString> whyNotToReplace(const QString& out, const QStringList& inputs);

}  // namespace coordcheck
