#pragma once
// Text as Windows Notepad saves «Юникод»: UTF-16 of either byte order, with or
// without its byte-order mark, for tests that write teachers' files.
#include <QByteArray>
#include <QString>
#include <QSysInfo>

inline QByteArray utf16Text(const QString& text, QSysInfo::Endian order, bool mark) {
    QByteArray bytes;
    for (const QChar c : (mark ? QStringLiteral("\uFEFF") : QString()) + text) {
        const char low = static_cast<char>(c.unicode() & 0xFF), high = static_cast<char>(c.unicode() >> 8);
        bytes.append(order == QSysInfo::BigEndian ? high : low).append(order == QSysInfo::BigEndian ? low : high);
    }
    return bytes;
}
