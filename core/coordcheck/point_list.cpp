/*
 * Writes a sheet's points as numbered rows, with a mark row wherever a new stroke begins.
 */
#include "coordcheck/point_list.h"

namespace coordcheck {

QString pointNotation(FileKind kind, int x, int y) {
    const QChar separator = kind == FileKind::Level ? u',' : u';';
    return QStringLiteral("(%1%2%3)").arg(QString::number(x), separator, QString::number(y));
}

std::vector<ListRow> listRows(FileKind kind, const std::vector<SheetPoint>& points) {
    std::vector<ListRow> rows;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // The mark takes no number: a break after point 2 gives 1., 2., the mark, 3. The first
        // point's joined is not looked at.
        if (i > 0 && !points[i].joined) rows.push_back({true, {}, {}});
        rows.push_back({false, QStringLiteral("%1.").arg(i + 1), pointNotation(kind, points[i].x, points[i].y)});
    }
    return rows;
}

}  // namespace coordcheck
