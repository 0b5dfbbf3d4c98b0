#include "pointquest/level_line_fault.h"

#include "pointquest/level_reader.h"
#include "surface/odd_characters.h"
#include "surface/text_encoding.h"
#include "surface/visible_text.h"

namespace pointquest {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t'; }

QString blankName(QChar c) { return c == u'\t' ? QStringLiteral("знак табуляции (Tab)") : QStringLiteral("пробел"); }

// Blanks before a number are read; one after a number, or before the opening or
// after the closing bracket, is not. The first such blank, or -1.
qsizetype misplacedBlank(const QString& line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (!isBlank(line[i])) continue;
        if (i == 0 || i == line.size() - 1) return i;
        const QChar before = line[i - 1];
        if (i - 1 > 0 && !isBlank(before) && before != u',') return i;
    }
    return -1;
}

}  // namespace

LevelLineFault levelLineFault(QByteArrayView bytes) {
    const std::string_view raw(bytes.data(), static_cast<std::size_t>(bytes.size()));
    // Four bytes a character: three NUL bytes beside each ASCII one, the mark read
    // as bytes too.
    if (surface::looksLikeUtf32(raw))
        return {
            QStringLiteral("файл, похоже, записан в кодировке UTF-32, четыре байта на каждый знак; игра читает "
                           "UTF-8. Сохраните его в кодировке UTF-8 (в «Блокноте» — «Файл», «Сохранить как», "
                           "кодировка «UTF-8»)")};
    // A file of two bytes a character, read one byte at a time, has a NUL byte
    // beside each of its characters.
    if (surface::looksLikeUtf16(raw))
        return {
            QStringLiteral("между знаками строки стоят невидимые нулевые байты: файл, похоже, записан в "
                           "кодировке UTF-16 без метки в начале. Сохраните его в кодировке UTF-8 (в «Блокноте» — "
                           "«Файл», «Сохранить как», кодировка «UTF-8»)")};
    if (const std::optional<QString> cut = surface::cutOffCharacter(bytes)) return {*cut};
    const QString line = surface::textOfLine(bytes);
    for (qsizetype i = 0; i < line.size(); ++i)
        if (const auto odd = surface::oddCharacter(line, i); odd && line[i] != u'\t')
            return {QStringLiteral("в строке %1").arg(odd->name)};
    if (const qsizetype blank = misplacedBlank(line); blank >= 0) {
        const QString what = blankName(line[blank]);
        if (blank == 0) return {QStringLiteral("перед открывающей скобкой стоит %1").arg(what)};
        if (blank == line.size() - 1) return {QStringLiteral("после закрывающей скобки стоит %1").arg(what)};
        return {QStringLiteral("после числа стоит %1").arg(what)};
    }
    if (line.size() >= static_cast<qsizetype>(LevelFile::kLongestLine))
        return {QStringLiteral("строка длиннее %1 знаков").arg(LevelFile::kLongestLine)};
    const qsizetype commas = line.count(u',');
    if (commas == 0 && line.contains(u';'))
        return {QStringLiteral("числа разделены точкой с запятой, так записывают точки заданий студии (x;y); "
                               "в уровне игры числа в скобках разделяет запятая"),
                true};
    if (commas == 0) return {QStringLiteral("между числами нет запятой")};
    if (!line.startsWith(u'(')) return {QStringLiteral("в начале строки нет открывающей скобки «(»")};
    if (!line.endsWith(u')')) return {QStringLiteral("в конце строки нет закрывающей скобки «)»")};
    if (commas > 1) return {QStringLiteral("в скобках больше одной запятой: точка — это ровно два числа")};
    return {QStringLiteral("в скобках должны стоять два целых числа через запятую")};
}

}  // namespace pointquest
