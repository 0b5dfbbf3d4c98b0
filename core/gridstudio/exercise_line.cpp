#include "gridstudio/exercise_line.h"

#include <algorithm>
#include <limits>

namespace gridstudio {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a number from line[from, to): an optional sign, then digits. When something
// other than a digit follows the digits, reading stops there and the sign is lost.
// Values past 32 bits saturate, so they never fall inside the plane.
std::int32_t readNumber(const QByteArray& line, qsizetype from, qsizetype to) {
    if (from >= to) return 0;
    bool negative = false;
    if (line[from] == '+' || line[from] == '-') {
        negative = line[from] == '-';
        ++from;
    }
    std::int64_t value = 0;
    qsizetype i = from;
    for (; i < to && isDigit(line[i]); ++i)
        value = std::min<std::int64_t>(value * 10 + (line[i] - '0'), std::numeric_limits<std::int32_t>::max() + 1LL);
    if (i == to && negative) value = -value;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

bool ParseExerciseText(const QByteArray& line, ExerciseTarget& target) {
    for (char c : line)
        if (!isDigit(c) && c != '-' && c != '+' && c != ';' && c != '#') return false;
    const qsizetype p = line.lastIndexOf(';');
    if (p < 0) return false;
    // Every ";" overwrites the target in turn, so only the last one's numbers stay.
    target.x = readNumber(line, 0, p);
    target.y = readNumber(line, p + 1, PlacedAlone(line) ? line.size() - 1 : line.size());
    return -21 <= target.x && target.x <= 21 && -20 <= target.y && target.y <= 20;
}

}  // namespace gridstudio
