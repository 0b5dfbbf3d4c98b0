#pragma once
// A line of a teacher's file quoted in a message so that what is there shows: the
// characters an editor or a message box hides (control characters such as NUL,
// CR, tab or Ctrl-Z, a byte-order mark, odd spaces) are written out as <U+XXXX>,
// where a NUL would end the message and the others would show as nothing.
#include <QByteArrayView>
#include <QString>

namespace surface {

// A line's bytes read as UTF-8, a byte-order mark at its start kept as a character:
// Qt's plain conversion drops it, and a line that starts with one would look right.
// A character cut off at the line's end shows as U+FFFD, where Qt's plain
// conversion would leave it out and the quote would look whole.
QString textOfLine(QByteArrayView bytes);

// Whether the bytes end inside a UTF-8 character: its first byte is there, but not
// all the bytes it announces (a file cut short, or copied in part).
bool endsInsideCharacter(QByteArrayView bytes);

// «line», a long line by its first `longest` characters followed by "…".
QString quotedVisibly(const QString& line, qsizetype longest = 60);

}  // namespace surface
