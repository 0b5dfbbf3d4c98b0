#pragma once
// The one face a sheet is printed in, Liberation Sans, embedded in the document, and
// texts from outside (file names, titles) cut down to the characters it has, so that
// no character is printed as an empty box or in a face the document lacks.
#include <QFont>
#include <QString>

namespace coordcheck {

QFont sheetFont(double points, bool bold = false);

// text with each character the face has no glyph for, control characters included,
// replaced by "?".
QString printableText(const QString& text);

}  // namespace coordcheck
