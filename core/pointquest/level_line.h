#pragma once
// How one non-empty line of a level file becomes a point: the line is cut at its
// first comma and each piece goes through the string-to-integer conversion that
// teachers' files have always been read with.
#include <cstdint>
#include <optional>
#include <string_view>

namespace pointquest {

struct CoordinateTexts {
    std::string_view x;
    std::string_view y;
};

// The x text runs from the second character up to the first comma, the y text from
// after that comma up to the last-but-one character. The first and last characters
// are skipped whatever they are, so "(3,4)" and "[3,4]" read alike.
CoordinateTexts cutPointLine(std::string_view line);

// Optional leading blanks or tabs, an optional sign, an optional radix prefix ("$",
// "x", "X", "0x", "0X" hexadecimal, "%" binary, "&" octal), then digits up to the end.
// Empty when the text is empty, has anything after the digits, or leaves the signed
// 32-bit range.
std::optional<std::int32_t> toInteger(std::string_view text);

}  // namespace pointquest
