#pragma once
// The characters a teacher's editor shows like, or near, the ones the programs read,
// which neither program reads: a minus from a word processor, a Cyrillic letter
// typed for a digit or on the key of a comma, a full-width digit, an odd space, a
// tab. Both programs' messages and the teachers' checker name them the same way.
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace surface {

struct OddCharacter {
    qsizetype at;  // its place in the line, from 0
    // In a teacher's words, for a message: "русская буква «З» вместо цифры 3".
    QString name;
    // The character of the keyboard's English layout it stands for, or null.
    QChar meant;
};

// What a character that is no printable ASCII is, or nothing for printable ASCII.
std::optional<OddCharacter> oddCharacter(QStringView line, qsizetype at);

// Why a line whose bytes end inside a UTF-8 character cannot be read, or nothing
// for a line that ends whole.
std::optional<QString> cutOffCharacter(QByteArrayView line);

// The first character of the line that is neither printable ASCII nor a blank.
std::optional<OddCharacter> firstOddCharacter(QStringView line);

// The line with every odd character that stands for one of the English layout
// replaced by it; the others are kept.
QString withMeantCharacters(QStringView line);

}  // namespace surface
