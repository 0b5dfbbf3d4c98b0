#pragma once
// Small pieces of the checker's Russian wording.
#include <QByteArray>
#include <QString>

namespace coordcheck {

// The word for a count: plural(1, "точка", "точки", "точек") is "точка", 2 takes
// "точки", 5 and 11 take "точек".
QString plural(int n, const QString& one, const QString& few, const QString& many);
// "5 точек" and the like.
QString counted(int n, const QString& one, const QString& few, const QString& many);

// A line of a file in «quotes», as the teacher's editor shows it, with the characters
// an editor hides (control characters, the byte-order mark, odd spaces) written out
// as <U+XXXX>, so that the teacher can see why a line that looks right is not. A long
// line is quoted by its start.
QString quotedLine(const QByteArray& line);

}  // namespace coordcheck
