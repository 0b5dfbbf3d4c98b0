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

// "5 строк", or "больше 5 строк" when more: the file went on past what was read.
QString linesCounted(int n, bool more);

// A line of a file in «quotes», as the game quotes it too (surface::quotedVisibly):
// the teacher can see why a line that looks right is not.
QString quotedLine(const QByteArray& line);

}  // namespace coordcheck
