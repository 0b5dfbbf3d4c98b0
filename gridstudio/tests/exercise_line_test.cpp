// Which exercise lines the studio accepts and what target each one leaves behind.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "gridstudio/Unit1.h"
#include "gridstudio/exercise_line.h"

namespace gridstudio {
namespace {

// What a line leaves in TargetX and TargetY; none means both keep their old value.
struct LineCase {
    const char* line;
    std::optional<std::pair<std::int64_t, std::int64_t>> target;
    bool valid;
    bool alone;  // placed without a joining line
};

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
using P = std::pair<std::int64_t, std::int64_t>;

const LineCase kLines[] = {
    // The worked table.
    {"3;-4", P{3, -4}, true, false},
    {"+03;-004#", P{3, -4}, true, true},
    {";", P{0, 0}, true, false},
    {"7;", P{7, 0}, true, false},
    {"3;4;5", P{3, 5}, true, false},
    {"-3;4;5", P{3, 5}, true, false},
    {"3-1;2", P{3, 2}, true, false},
    {"#;5", P{0, 5}, true, false},
    {"3; 4", std::nullopt, false, false},
    {"3,4", std::nullopt, false, false},
    {"3", std::nullopt, false, false},
    {"22;0", P{22, 0}, false, false},
    {"0;21", P{0, 21}, false, false},
    {"", std::nullopt, false, false},
    // The plane's edges.
    {"-21;-20", P{-21, -20}, true, false},
    {"21;20#", P{21, 20}, true, true},
    {"-22;0", P{-22, 0}, false, false},
    {"0;-21#", P{0, -21}, false, true},
    // The last ";" decides, whatever the earlier ones gave.
    {"3;99;5", P{3, 5}, true, false},
    {"99;3;5", P{99, 5}, false, false},
    {";;", P{0, 0}, true, false},
    // "#": only a final one asks for a point without a line; the others stop a number.
    {"3;4#", P{3, 4}, true, true},
    {";#", P{0, 0}, true, true},
    {"3;#", P{3, 0}, true, true},
    {"3;4##", P{3, 4}, true, true},
    {"3;-4##", P{3, 4}, true, true},
    {"3#;4", P{3, 4}, true, false},
    {"3;4#5", P{3, 4}, true, false},
    {"#", std::nullopt, false, true},
    // Anything but digits, signs, ";" and "#" fails before any number is read.
    {" 3;4", std::nullopt, false, false},
    {"3;4 ", std::nullopt, false, false},
    {"3;4\t", std::nullopt, false, false},
    {"3;4\n", std::nullopt, false, false},
    {"\xEF\xBB\xBF"
     "3;4",
     std::nullopt, false, false},
    {"3.0;4", std::nullopt, false, false},
    // Numbers past 32 bits never come back inside the plane by wrapping round.
    {"4294967299;0", P{kMax, 0}, false, false},
    {"0;4294967295", P{0, kMax}, false, false},
    {"-4294967296;0", P{kMin, 0}, false, false},
    {"0;-4294967276", P{0, kMin}, false, false},
    {"2147483647;0", P{kMax, 0}, false, false},
    {"-2147483648;0", P{kMin, 0}, false, false},
    {"99999999999999999999999999;1", P{kMax, 1}, false, false},
    {"0;000000000000000000000000000000003", P{0, 3}, true, false},
};

TEST(ExerciseLine, EveryLineGivesItsTargetAndVerdict) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(::testing::Message() << '"' << c.line << '"');
        // Remember a target that no line of the table produces, to see it kept.
        Studio.TargetX = 17;
        Studio.TargetY = -19;
        Studio.CurrentLine = QByteArray(c.line);
        EXPECT_EQ(ParseExerciseLine(), c.valid);
        const P expected = c.target.value_or(P{17, -19});
        EXPECT_EQ(Studio.TargetX, expected.first);
        EXPECT_EQ(Studio.TargetY, expected.second);
        EXPECT_EQ(PlacedAlone(Studio.CurrentLine), c.alone);
    }
}

// The number before a line's ";" is read as x: an optional sign, then digits; when
// anything but a digit follows, reading stops and the sign is lost.
TEST(ExerciseLine, ReadingANumberStopsAtTheFirstNonDigitAndThenDropsTheSign) {
    const std::pair<const char*, std::int64_t> kNumbers[] = {
        {"", 0},    {"5", 5},     {"+5", 5},  {"-5", -5},   {"-0", 0},     {"-", 0},    {"+", 0},
        {"007", 7}, {"-007", -7}, {"--5", 0}, {"+-5", 0},   {"-5-3", 5},   {"-5+3", 5}, {"5-", 5},
        {"-5#", 5}, {"5#7", 5},   {"#5", 0},  {"12;9", 12}, {"-12;9", 12}, {"-;9", 0},  {"-21", -21},
    };
    for (const auto& [text, value] : kNumbers) {
        SCOPED_TRACE(::testing::Message() << '"' << text << '"');
        Studio.CurrentLine = QByteArray(text) + ";0";
        ParseExerciseLine();
        EXPECT_EQ(Studio.TargetX, value);
    }
}

}  // namespace
}  // namespace gridstudio
