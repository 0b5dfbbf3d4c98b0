/*
 * Builds the notice from a UTF-8 text resource and writes it out in Windows-1251 with CR LF line
 * ends, replacing what the file held. The text is split into lines, each is encoded, and the bytes
 * are joined before the single write.
 */
#include "gridstudio/licence_notice.h"

#include <QFile>

#include "gridstudio/Unit1.h"

namespace gridstudio {

QByteArray EncodeWindows1251(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        // Stays for a character not handled below; one outside the 16-bit range is two QChars and
        // gives two question marks.
        char b = '?';
        // The letters А to я keep their order: 0x0410 becomes 0xC0 and 0x044F becomes 0xFF.
        if (u < 0x80) b = static_cast<char>(u);
        else if (u >= 0x0410 && u <= 0x044F) b = static_cast<char>(0xC0 + (u - 0x0410));
        else switch (u) {
            case 0x0401: b = '\xA8'; break;  // Ё
            case 0x0451: b = '\xB8'; break;  // ё
            case 0x00AB: b = '\xAB'; break;  // «
            case 0x00BB: b = '\xBB'; break;  // »
            case 0x00A9: b = '\xA9'; break;  // ©
            case 0x2013: b = '\x96'; break;  // –
            case 0x2014: b = '\x97'; break;  // —
            case 0x2116: b = '\xB9'; break;  // №
            default: break;
        }
        out += b;
    }
    return out;
}

QStringList LicenceNoticeLines() {
    QFile file(QStringLiteral(":/gridstudio/licence_notice.txt"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    // Without this the final line feed would split off an empty last line and add a stray CR LF.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.split(QLatin1Char('\n'));
}

QByteArray LicenceNoticeBytes() {
    QByteArray bytes;
    for (const QString& line : LicenceNoticeLines()) bytes += EncodeWindows1251(line) + "\r\n";
    return bytes;
}

void WriteLicenceNotice() {
    // Every failure (a read-only file or folder, a full disk) is swallowed: the
    // notice must never keep the program from starting.
    QFile file(kLicenceFileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    if (file.write(LicenceNoticeBytes()) < 0) return;
    file.close();
}

}  // namespace gridstudio
