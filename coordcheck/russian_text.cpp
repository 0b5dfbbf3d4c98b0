#include "coordcheck/russian_text.h"

namespace coordcheck {
namespace {

// A line longer than this is quoted by its start: a file that is no teacher's text
// at all can hold a line of a megabyte.
constexpr qsizetype kLongestQuote = 60;

bool isHidden(QChar c) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    if (c.unicode() < 0x80) return false;
    const QChar::Category category = c.category();
    return category == QChar::Other_Format || category == QChar::Other_Control ||
           category == QChar::Separator_Space || category == QChar::Separator_Line ||
           category == QChar::Separator_Paragraph;
}

}  // namespace

QString plural(int n, const QString& one, const QString& few, const QString& many) {
    const int lastTwo = n % 100, last = n % 10;
    if (lastTwo >= 11 && lastTwo <= 14) return many;
    if (last == 1) return one;
    if (last >= 2 && last <= 4) return few;
    return many;
}

QString counted(int n, const QString& one, const QString& few, const QString& many) {
    return QString::number(n) + QLatin1Char(' ') + plural(n, one, few, many);
}

QString quotedLine(const QByteArray& line) {
    const QString text = QString::fromUtf8(line);
    QString shown;
    for (const QChar c : QStringView(text).left(kLongestQuote)) {
        if (isHidden(c))
            shown += QStringLiteral("<U+%1>").arg(QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0'));
        else
            shown += c;
    }
    if (text.size() > kLongestQuote) shown += QStringLiteral("…");
    return QStringLiteral("«%1»").arg(shown);
}

}  // namespace coordcheck
