// The checker's Russian: counts agree with their nouns, and a quoted line shows what
// the teacher's editor hides.
#include <gtest/gtest.h>

#include "coordcheck/russian_text.h"

namespace coordcheck {
namespace {

TEST(Wording, CountsTakeTheFormOfTheirNumber) {
    const std::pair<int, const char*> cases[] = {
        {1, "1 точка"},   {2, "2 точки"},   {4, "4 точки"},   {5, "5 точек"},     {11, "11 точек"},
        {14, "14 точек"}, {21, "21 точка"}, {22, "22 точки"}, {111, "111 точек"}, {0, "0 точек"}};
    for (const auto& [n, text] : cases)
        EXPECT_EQ(counted(n, QStringLiteral("точка"), QStringLiteral("точки"), QStringLiteral("точек")),
                  QString::fromUtf8(text));
}

// A file read only so far holds more lines than were counted: after «больше» the
// count takes the genitive.
TEST(Wording, LinesCountedSoFarAreMoreThanTheCount) {
    EXPECT_EQ(linesCounted(21, false), QStringLiteral("21 строка"));
    EXPECT_EQ(linesCounted(21, true), QStringLiteral("больше 21 строки"));
    EXPECT_EQ(linesCounted(22, true), QStringLiteral("больше 22 строк"));
    EXPECT_EQ(linesCounted(11, true), QStringLiteral("больше 11 строк"));
}

TEST(Wording, AQuotedLineShowsWhatAnEditorHides) {
    EXPECT_EQ(quotedLine("3;4\t"), QStringLiteral("«3;4<U+0009>»"));
    EXPECT_EQ(quotedLine("(3,\xC2\xA0"
                         "4)"),
              QStringLiteral("«(3,<U+00A0>4)»"));
    EXPECT_EQ(quotedLine("(3,4) точка"), QStringLiteral("«(3,4) точка»"));
    EXPECT_EQ(quotedLine(QByteArray(61, '7')), QStringLiteral("«%1…»").arg(QString(60, u'7')));
}

}  // namespace
}  // namespace coordcheck
