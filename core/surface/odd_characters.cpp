/*
 * Names a character outside printable ASCII in Russian, for a message, and where it stands for a
 * keyboard character gives that one too. oddCharacter holds the whole classification as a chain of
 * tests; firstOddCharacter and withMeantCharacters take a line through it one UTF-16 unit at a
 * time. cutOffCharacter works apart from them, on bytes not yet decoded. Nothing is kept between
 * calls.
 */
#include "surface/odd_characters.h"

#include "surface/visible_text.h"

namespace surface {
namespace {

// At least four digits, as U+ notation has it: 0xA0 gives 00A0, while 0x1F600 keeps its five.
QString hex(char32_t c) { return QString::number(c, 16).toUpper().rightJustified(4, u'0'); }

struct LookAlike {
    char16_t letter;
    char meant;
    const char16_t* why;  // after "русская буква «X»"
};

// Cyrillic letters that stand where a teacher meant another character: those that
// look like a digit, and those on the keys of the signs a point is written with,
// where a teacher who forgot to switch the layout gets them.
const LookAlike kCyrillic[] = {
    {u'О', '0', u"вместо цифры 0"},
    {u'о', '0', u"вместо цифры 0"},
    {u'З', '3', u"вместо цифры 3"},
    {u'з', '3', u"вместо цифры 3"},
    {u'б', ',', u"вместо запятой: на этой клавише в английской раскладке запятая"},
    {u'Б', ',', u"вместо запятой: на этой клавише в английской раскладке запятая"},
    {u'ж', ';', u"вместо точки с запятой: на этой клавише в английской раскладке «;»"},
    {u'Ж', ';', u"вместо точки с запятой: на этой клавише в английской раскладке «;»"},
    {u'ю', '.', u"на клавише точки"},
};

// The basic Cyrillic block only; a letter from a supplementary block gets the general message at
// the end of oddCharacter.
bool isCyrillic(QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x04FF; }

}  // namespace

// The order of the tests matters: a tab, a byte-order mark and the no-break spaces would also fit
// a wider test further down and get a vaguer name there. at must lie inside line.
std::optional<OddCharacter> oddCharacter(QStringView line, qsizetype at) {
    const QChar c = line[at];
    const char16_t u = c.unicode();
    const auto odd = [at](const QString& name, QChar meant = {}) { return OddCharacter{at, name, meant}; };
    if (u >= 0x20 && u < 0x7F) return std::nullopt;
    // A character past U+FFFF (an emoji) takes two units, and is named whole.
    if (c.isHighSurrogate() && at + 1 < line.size() && line[at + 1].isLowSurrogate()) {
        // The high half answers for the pair; asked about the low half alone, the function falls
        // through to its last message, also with a null meant.
        const char32_t code = QChar::surrogateToUcs4(c, line[at + 1]);
        return odd(QStringLiteral("знак «%1» (U+%2), которого нет в английской раскладке")
                       .arg(line.mid(at, 2).toString(), hex(code)));
    }
    if (u == '\t') return odd(QStringLiteral("знак табуляции (клавиша Tab), которого не видно"), u' ');
    if (u < 0x20 || u == 0x7F) return odd(QStringLiteral("невидимый управляющий знак <U+%1>").arg(hex(u)));
    if (u == 0x2212)
        return odd(QStringLiteral("знак «−», минус из Юникода (так его ставит текстовый редактор вроде Word), "
                                  "а не дефис «-» с клавиатуры"),
                   u'-');
    if (u == 0x2010 || u == 0x2011 || u == 0x2013 || u == 0x2014)
        return odd(QStringLiteral("тире «%1» (U+%2) вместо дефиса «-»").arg(c).arg(hex(u)), u'-');
    if (u == 0x00A0 || u == 0x202F)
        return odd(QStringLiteral("неразрывный пробел <U+%1>, которого не отличить от обычного").arg(hex(u)), u' ');
    if (u == 0xFEFF) return odd(QStringLiteral("невидимая метка BOM <U+FEFF> посреди текста"));
    if (u == 0xFFFD)
        return odd(QStringLiteral("знак, которого нет в кодировке UTF-8: файл, видно, сохранён в другой кодировке"));
    if (u >= 0xFF01 && u <= 0xFF5E) {
        // The full-width forms follow ASCII order, 0xFEE0 higher: U+FF13 gives 0x33, the digit 3.
        const QChar ascii(static_cast<char16_t>(u - 0xFEE0));
        const QString what = ascii.isDigit() ? QStringLiteral(
                                                   "широкая цифра «%1» (из японской или китайской "
                                                   "раскладки) вместо обычной %2")
                                             : QStringLiteral(
                                                   "широкий знак «%1» (из японской или китайской "
                                                   "раскладки) вместо обычного «%2»");
        return odd(what.arg(c, ascii), ascii);
    }
    if (c.category() == QChar::Separator_Space)
        return odd(QStringLiteral("особый пробел <U+%1>, которого не отличить от обычного").arg(hex(u)), u' ');
    if (isCyrillic(c)) {
        for (const LookAlike& l : kCyrillic)
            if (l.letter == u)
                return odd(QStringLiteral("русская буква «%1» %2").arg(c).arg(QString::fromUtf16(l.why)),
                           QLatin1Char(l.meant));
        // A letter missing from the table is still named, but with a null meant, so
        // withMeantCharacters leaves it in place.
        return odd(QStringLiteral("русская буква «%1»").arg(c));
    }
    // Line separators, zero-width spaces and soft hyphens end up here; they would not show in the
    // message, so only the code is given.
    if (c.isSpace() || c.category() == QChar::Other_Format)
        return odd(QStringLiteral("невидимый знак <U+%1>").arg(hex(u)));
    return odd(QStringLiteral("знак «%1» (U+%2), которого нет в английской раскладке").arg(c).arg(hex(u)));
}

// Needs the bytes: decoding usually turns a cut tail into U+FFFD, which oddCharacter puts down to
// a wrong encoding.
std::optional<QString> cutOffCharacter(QByteArrayView line) {
    if (!endsInsideCharacter(line)) return std::nullopt;
    return QStringLiteral(
        "строка обрывается на середине знака: от её последнего знака осталась только часть байтов (файл, видно, "
        "сохранён или скопирован не до конца)");
}

std::optional<OddCharacter> firstOddCharacter(QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i)
        if (auto odd = oddCharacter(line, i)) return odd;
    return std::nullopt;
}

// One unit is written for each unit read, so positions in the line stay valid: U+2212 followed by
// the Cyrillic «З» becomes «-3». Both halves of a surrogate pair have a null meant and so come
// through together.
QString withMeantCharacters(QStringView line) {
    QString mended;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const std::optional<OddCharacter> odd = oddCharacter(line, i);
        mended += odd && !odd->meant.isNull() ? odd->meant : line[i];
    }
    return mended;
}

}  // namespace surface
