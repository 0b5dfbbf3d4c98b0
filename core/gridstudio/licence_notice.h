#pragma once
// The licence notice file that the studio writes at every start, in the
// Windows-1251 code page with CR LF line ends.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace gridstudio {

inline const QString kLicenceFileName = QStringLiteral("License_ZQ.txt");

// Windows-1251 bytes of a text, by Qt's converter; characters the code page lacks
// become "?".
QByteArray EncodeWindows1251(const QString& text);

// The notice's 45 lines.
QStringList LicenceNoticeLines();

// The whole file: every line, the last one too, ended by CR LF.
QByteArray LicenceNoticeBytes();

// Writes the whole file into the current directory, replacing a regular file that
// was there, never a link or a file with a second name; a failure is swallowed.
void WriteLicenceNotice();

}  // namespace gridstudio
