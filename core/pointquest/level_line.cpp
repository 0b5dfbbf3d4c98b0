/*
 * Turns the text of a level line into numbers in two independent steps. The cut works by position
 * alone and checks neither brackets nor digits; the conversion then rejects whatever is not a
 * whole number. The pieces are views into the caller's line, so that text must outlive them.
 */
#include "pointquest/level_line.h"

namespace pointquest {
namespace {

// The substring of count characters from the 1-based position start, cut short at
// the end of the text; nothing when count is 0 or less.
std::string_view copyOf(std::string_view text, long start, long count) {
    // Signed, so that the caller's subtractions may go below zero and be caught by the count test.
    // The start test keeps substr from throwing on a position past the end.
    const long length = static_cast<long>(text.size());
    if (count <= 0 || start > length) return {};
    return text.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(count));
}

int digitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// For "(3,4)" the comma is at 3 and the length is 5, so x takes 1 character from position 2 and y
// takes 1 from position 4. Without a comma the x count is -2, which leaves x empty and makes its
// conversion fail.
CoordinateTexts cutPointLine(std::string_view line) {
    const std::size_t found = line.find(',');
    const long comma = found == std::string_view::npos ? 0 : static_cast<long>(found) + 1;
    const long length = static_cast<long>(line.size());
    return {copyOf(line, 2, comma - 2), copyOf(line, comma + 1, length - comma - 1)};
}

std::optional<std::int32_t> toInteger(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    // The sign comes before the radix prefix, so "-$10" gives -16.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    int base = 10;
    const std::string_view rest = text.substr(i);
    if (rest.starts_with("0x") || rest.starts_with("0X")) {
        base = 16;
        i += 2;
    } else if (!rest.empty()) {
        switch (rest.front()) {
            case '$':
            case 'x':
            case 'X':
                base = 16;
                ++i;
                break;
            case '%':
                base = 2;
                ++i;
                break;
            case '&':
                base = 8;
                ++i;
                break;
            default: break;
        }
    }
    // A sign or prefix with no digits after it is no number.
    if (i == text.size()) return std::nullopt;

    // The negative side reaches one further, so -2147483648 converts and 2147483648 does not.
    const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i]);
        if (digit < 0 || digit >= base) return std::nullopt;
        value = value * base + digit;
        // Checked after every digit, so value stays small enough for the next multiplication to
        // fit in 64 bits.
        if (value > limit) return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace pointquest
