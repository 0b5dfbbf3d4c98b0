#include "surface/visible_text.h"

#include <QStringDecoder>

namespace surface {
namespace {

bool isHidden(QChar c) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    if (c.unicode() < 0x80) return false;
    const QChar::Category category = c.category();
    return category == QChar::Other_Format || category == QChar::Other_Control || category == QChar::Separator_Space ||
           category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

}  // namespace

QString textOfLine(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString quotedVisibly(const QString& line, qsizetype longest) {
    QString shown;
    for (const QChar c : QStringView(line).left(longest)) {
        if (isHidden(c))
            shown += QStringLiteral("<U+%1>").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
        else
            shown += c;
    }
    if (line.size() > longest) shown += QStringLiteral("…");
    return QStringLiteral("«%1»").arg(shown);
}

}  // namespace surface
