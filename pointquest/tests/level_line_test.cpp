// A point line is cut at its first comma, skipping the first and the last character,
// and each piece goes through the integer conversion.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pointquest/level_line.h"

namespace pointquest {
namespace {

struct LineCase {
    std::string line;
    std::optional<std::int32_t> x, y;  // empty: that coordinate fails to convert
};

class PointLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(PointLine, CutsAtTheFirstCommaAndConvertsBothHalves) {
    const LineCase& c = GetParam();
    const CoordinateTexts texts = cutPointLine(c.line);
    EXPECT_EQ(toInteger(texts.x), c.x) << "x text \"" << texts.x << "\"";
    EXPECT_EQ(toInteger(texts.y), c.y) << "y text \"" << texts.y << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Lines, PointLine,
    ::testing::Values(LineCase{"(3,4)", 3, 4}, LineCase{"(10,12)", 10, 12}, LineCase{"(-2,5)", -2, 5},
                      LineCase{"( 3, 4)", 3, 4}, LineCase{"[3,4]", 3, 4},
                      LineCase{"(3 ,4)", std::nullopt, 4},            // the x text ends with a blank
                      LineCase{"(3,4) ", 3, std::nullopt},            // the y text is "4)"
                      LineCase{"(3,4", 3, std::nullopt},              // the y text is empty
                      LineCase{"(3;4)", std::nullopt, std::nullopt},  // no comma: the x text is empty
                      LineCase{" (3,4)", std::nullopt, 4},            // the x text is "(3"
                      LineCase{"(1,2,3)", 1, std::nullopt},           // only the first comma splits
                      LineCase{"(,4)", std::nullopt, 4}, LineCase{",", std::nullopt, std::nullopt},
                      LineCase{"   ", std::nullopt, std::nullopt}  // blanks are not an empty line
                      ));

struct NumberCase {
    std::string text;
    std::optional<std::int32_t> value;
};

class IntegerText : public ::testing::TestWithParam<NumberCase> {};

TEST_P(IntegerText, ConvertsLikeThePlatform) {
    EXPECT_EQ(toInteger(GetParam().text), GetParam().value) << "\"" << GetParam().text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, IntegerText,
    ::testing::Values(NumberCase{"0", 0}, NumberCase{"007", 7}, NumberCase{"+5", 5}, NumberCase{"-0", 0},
                      NumberCase{" \t 12", 12}, NumberCase{"\t-3", -3}, NumberCase{"$1A", 26}, NumberCase{"x1a", 26},
                      NumberCase{"X1F", 31}, NumberCase{"0x10", 16}, NumberCase{"0XfF", 255}, NumberCase{"-$10", -16},
                      NumberCase{"%101", 5}, NumberCase{"&17", 15}, NumberCase{"2147483647", 2147483647},
                      NumberCase{"-2147483648", -2147483647 - 1}, NumberCase{"$7FFFFFFF", 2147483647},
                      NumberCase{"-$80000000", -2147483647 - 1}, NumberCase{"2147483648", std::nullopt},
                      NumberCase{"-2147483649", std::nullopt}, NumberCase{"$80000000", std::nullopt},
                      NumberCase{"99999999999999999999", std::nullopt}, NumberCase{"", std::nullopt},
                      NumberCase{" ", std::nullopt}, NumberCase{"-", std::nullopt}, NumberCase{"$", std::nullopt},
                      NumberCase{"0x", std::nullopt}, NumberCase{"%2", std::nullopt}, NumberCase{"&8", std::nullopt},
                      NumberCase{"1A", std::nullopt}, NumberCase{"3 ", std::nullopt}, NumberCase{"- 3", std::nullopt},
                      NumberCase{"+-3", std::nullopt}, NumberCase{"1.5", std::nullopt},
                      NumberCase{"$-1", std::nullopt}));

}  // namespace
}  // namespace pointquest
