#pragma once
// Which exercise lines are accepted and what they yield: x ";" y with an optional
// final "#", whole numbers with an optional sign, no blanks, x in -21..21 and y in
// -20..20. The last ";" of a line decides.
#include <QByteArray>
#include <cstdint>

namespace gridstudio {

struct ExerciseTarget {
    std::int32_t x = 0, y = 0;
};

// Checks a line; writes target whenever the line passes the character test and
// holds a ";", also when the numbers then lie out of range. True for a valid line.
bool ParseExerciseText(const QByteArray& line, ExerciseTarget& target);

// Whether a line asks for its point without a joining line.
inline bool PlacedAlone(const QByteArray& line) { return line.endsWith('#'); }

}  // namespace gridstudio
