#pragma once
// What to tell a teacher about an exercise line the studio does not read as meant:
// why, in a teacher's words, and the line written right when that can be told. An
// exercise is never told to take the game's notation: a line that looks like a
// level's is named as such.
#include <QByteArray>
#include <QString>
#include <optional>

namespace coordcheck {

// Whether an accepted line spells its point plainly: x;y with an optional sign on
// each number and an optional final "#". Only then is the point read the one written;
// in "-3;4;5" the studio keeps the last ";"'s numbers and loses the sign: (3;5).
bool spellsItsPoint(const QByteArray& line);

// Why the studio turns down a non-empty line that is no point off the plane: a
// sentence without its final full stop, "Должно быть: …" added when the line meant
// is plain.
QString whyStudioRejects(const QByteArray& line);

// For a line with "#" before its numbers: the line with "#" at the end, where it
// belongs.
std::optional<QByteArray> withMarkAtTheEnd(const QByteArray& line);

}  // namespace coordcheck
