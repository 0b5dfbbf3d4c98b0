/*
 * Turns a level or exercise file into a sheet to print, with notes on what was left out or
 * changed. An unreadable file gives read false and no notes; a readable one without points gives
 * notes but no sheet, so callers check both.
 */
#include "coordcheck/file_sheet.h"

#include <QFileInfo>

#include "coordcheck/sheet_fonts.h"
#include "coordcheck/sheet_points.h"

namespace coordcheck {

FileSheet sheetOfFile(const QString& path, FileKind kind, const QString& title) {
    const std::optional<SheetPoints> points =
        kind == FileKind::Level ? levelSheetPoints(path) : exerciseSheetPoints(path);
    FileSheet result;
    if (!points) return result;
    result.read = true;
    for (const LeftOut& left : points->leftOut)
        result.notes << QStringLiteral("%1:%2: %3.").arg(path, QString::number(left.firstLine), left.message());
    if (points->points.empty()) {
        result.notes << QStringLiteral("%1: листа нет: в файле нет ни одной точки, которую ученик отметит в программе.")
                            .arg(path);
        return result;
    }
    // Only the last extension is dropped: "1.2.txt" gives the title "1.2".
    const QString wanted = title.isEmpty() ? QFileInfo(path).completeBaseName() : title;
    const QString printable = printableText(wanted);
    // The note quotes the title after replacement, as it will be printed.
    if (printable != wanted)
        result.notes << QStringLiteral("%1: в заголовке листа знаки, которых нет в шрифте, заменены на «?»: %2.")
                            .arg(path, printable);
    result.sheet = Sheet{kind, printable, points->points};
    return result;
}

}  // namespace coordcheck
