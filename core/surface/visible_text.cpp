/*
 * Turns a line's bytes into text and quotes it for a message. textOfLine decodes; quotedVisibly
 * shortens the text and asks isHidden which characters to write as codes. endsInsideCharacter
 * works on the bytes alone, before any decoding.
 */
#include "surface/visible_text.h"

#include <QStringDecoder>

namespace surface {
namespace {

bool isHidden(QChar c) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    // Keeps the plain space as it is; by its category, Separator_Space, it would count as hidden.
    if (c.unicode() < 0x80) return false;
    const QChar::Category category = c.category();
    return category == QChar::Other_Format || category == QChar::Other_Control || category == QChar::Separator_Space ||
           category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
}

}  // namespace

QString textOfLine(QByteArrayView bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

bool endsInsideCharacter(QByteArrayView bytes) {
    qsizetype continuing = 0;
    // A first byte announces three more at most, so three continuing bytes end the search.
    for (qsizetype i = bytes.size() - 1; i >= 0 && continuing < 3; --i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if ((byte & 0xC0) == 0x80) {
            ++continuing;
            continue;
        }
        const qsizetype announced = (byte & 0xE0) == 0xC0   ? 1
                                    : (byte & 0xF0) == 0xE0 ? 2
                                    : (byte & 0xF8) == 0xF0 ? 3
                                                            : 0;
        // E2 82 has one of two announced bytes: cut. E2 82 AC has both: whole.
        return continuing < announced;
    }
    return false;
}

QString quotedVisibly(const QString& line, qsizetype longest) {
    QString shown;
    // The limit counts UTF-16 units before escaping: 60 tabs show as 480 characters.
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
