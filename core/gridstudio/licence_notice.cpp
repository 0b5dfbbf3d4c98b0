#include "gridstudio/licence_notice.h"

#include <unistd.h>
#include <QStringEncoder>

#include "surface/regular_file.h"
#include "surface/resource_text.h"

namespace gridstudio {

QByteArray EncodeWindows1251(const QString& text) {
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
