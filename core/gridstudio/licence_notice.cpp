#include "gridstudio/licence_notice.h"

#include <unistd.h>

#include "surface/regular_file.h"
#include "surface/resource_text.h"

namespace gridstudio {

namespace {
// The characters of bytes 0x80 to 0xBF; 0x98 is unassigned. From 0xC0 on the code
// page holds the Russian alphabet from А to я in order.
constexpr char16_t kUpperHalf[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 0x88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x0000, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 0x98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // 0xA0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // 0xA8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // 0xB8
};

char windows1251Byte(char16_t u) {
    if (u < 0x80) return static_cast<char>(u);
    if (u >= 0x0410 && u <= 0x044F) return static_cast<char>(0xC0 + (u - 0x0410));
    for (int i = 0; i < 64; ++i)
        if (kUpperHalf[i] == u) return static_cast<char>(0x80 + i);
    return '?';
}
}  // namespace

QByteArray EncodeWindows1251(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (const QChar ch : text) out += windows1251Byte(ch.unicode());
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
    // or a device) is swallowed: the notice must never keep the program from
    // starting, nor make it wait.
    const int fd = surface::openRegularFileForWriting(kLicenceFileName);
    if (fd < 0) return;
    surface::writeAll(fd, LicenceNoticeBytes());
    ::close(fd);
}

}  // namespace gridstudio
