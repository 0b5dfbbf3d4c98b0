#include "coordcheck/sheet_fonts.h"

#include <QFontMetricsF>
#include <QList>

namespace coordcheck {

QFont sheetFont(double points, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // A glyph the face lacks would otherwise come from whatever other face has it.
    font.setStyleStrategy(QFont::NoFontMerging);
    return font;
}

QString printableText(const QString& text) {
    const QFontMetricsF metrics(sheetFont(10));
    QString printable;
    for (const uint c : text.toUcs4()) {
        const bool shown = c >= 0x20 && c != 0x7F && metrics.inFontUcs4(c);
        printable += shown ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1) : QStringLiteral("?");
    }
    return printable;
}

}  // namespace coordcheck
