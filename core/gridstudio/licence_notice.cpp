#include "gridstudio/licence_notice.h"

#include <unistd.h>
#include <QStringEncoder>
#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>

#include "surface/regular_file.h"
#include "surface/resource_text.h"

namespace gridstudio {

namespace {
// The notice's own characters in Windows-1251 without Qt's converter: the converter
// loads the ICU libraries, about 1 MiB of memory, at every start of the studio.
// Null when the text holds a character outside this short list.
std::optional<QByteArray> EncodeCommonWindows1251(const QString& text) {
    static constexpr std::pair<char16_t, unsigned char> kPunctuation[] = {
        {u'\u00A0', 0xA0}, {u'\u00A9', 0xA9}, {u'\u00AB', 0xAB}, {u'\u00BB', 0xBB},
        {u'\u2013', 0x96}, {u'\u2014', 0x97}, {u'\u2116', 0xB9}};
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            out += char(u);
        } else if (u >= 0x0410 && u <= 0x044F) {
            out += char(0xC0 + (u - 0x0410));
        } else if (u == 0x0401 || u == 0x0451) {
            out += char(u == 0x0401 ? 0xA8 : 0xB8);
        } else {
            const auto* found = std::find_if(std::begin(kPunctuation), std::end(kPunctuation),
                                             [u](const auto& entry) { return entry.first == u; });
            if (found == std::end(kPunctuation)) return std::nullopt;
            out += char(found->second);
        }
    }
    return out;
}
}  // namespace

QByteArray EncodeWindows1251(const QString& text) {
    if (const std::optional<QByteArray> common = EncodeCommonWindows1251(text)) return *common;
    QStringEncoder encoder("windows-1251");
    const QByteArray bytes = encoder.encode(text);
    if (!encoder.hasError()) return bytes;
    // Qt's converter puts a Ctrl-Z where the code page lacks a character, and old
    // editors, the studio's own reader too, take that for the end of the file: such
    // a character becomes "?", one for each UTF-16 unit, as a reader expects.
    QByteArray out;
    out.reserve(text.size());
    for (const QChar unit : text) {
        QStringEncoder one("windows-1251");
        const QByteArray byte = one.encode(QStringView(&unit, 1));
        out += one.hasError() || byte.size() != 1 ? QByteArray(1, '?') : byte;
    }
    return out;
}

QStringList LicenceNoticeLines() { return surface::resourceLines(QStringLiteral(":/gridstudio/licence_notice.txt")); }

QByteArray LicenceNoticeBytes() {
    QByteArray bytes;
    for (const QString& line : LicenceNoticeLines()) bytes += EncodeWindows1251(line) + "\r\n";
    return bytes;
}

void WriteLicenceNotice() {
    // Every failure (a read-only file or folder, a full disk, a name taken by a pipe
    // or a device, a link someone put in its place) is swallowed: the notice must
    // never keep the program from starting, nor make it wait.
    const int fd = surface::openUnlinkedFileForRewriting(kLicenceFileName);
    if (fd < 0) return;
    surface::writeAll(fd, LicenceNoticeBytes());
    ::close(fd);
}

}  // namespace gridstudio
