/*
 * Puts counts into Russian with the noun in the form its number takes, and quotes file lines for
 * messages.
 */
#include "coordcheck/russian_text.h"

#include "surface/visible_text.h"

namespace coordcheck {

QString plural(int n, const QString& one, const QString& few, const QString& many) {
    // The last two digits go first, as 11 to 14 break the rule of the last digit: 21 takes one and
    // 22 few, but 11, 12 and 112 take many.
    const int lastTwo = n % 100, last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return many;
    if (last == 1) return one;
    if (last >= 2 && last <= 4) return few;
    return many;
}

QString counted(int n, const QString& one, const QString& few, const QString& many) {
    return QString::number(n) + QLatin1Char(' ') + plural(n, one, few, many);
}

QString linesCounted(int n, bool more) {
    // After "больше" every count takes the genitive: больше 21 строки, больше 5 строк.
    if (more)
        return QStringLiteral("больше ") +
               counted(n, QStringLiteral("строки"), QStringLiteral("строк"), QStringLiteral("строк"));
    return counted(n, QStringLiteral("строка"), QStringLiteral("строки"), QStringLiteral("строк"));
}

QString quotedLine(const QByteArray& line) { return surface::quotedVisibly(surface::textOfLine(line)); }

}  // namespace coordcheck
