#include "pointquest/level_loading.h"

#include "pointquest/level_line.h"

namespace pointquest {
namespace {

// Stores the point of a non-empty line; false at the first coordinate that does not
// convert, which keeps what it held, as do the ones after it.
bool storePoint(const std::string& line, std::int32_t& x, std::int32_t& y) {
    const CoordinateTexts texts = cutPointLine(line);
    const auto convertedX = toInteger(texts.x);
    if (!convertedX) return false;
    x = *convertedX;
    const auto convertedY = toInteger(texts.y);
    if (!convertedY) return false;
    y = *convertedY;
    return true;
}

}  // namespace

LevelLoadResult readLevel(LevelFile& file, std::string& line, EntryTable& x, EntryTable& y, std::int32_t& n,
                          const LevelLineSeen& seen) {
    if (!file.open()) return {LevelLoadOutcome::FileMissing, 0};
    n = 0;
    x.fill(0);
    y.fill(0);
    LevelLoadResult result;
    while (!file.eof()) {
        file.readLine(line);
        ++result.lineCount;
        seen(line);
        if (result.lineCount > kMaxEntries) continue;  // seen by the teacher, never played
        ++n;
        if (line.empty()) {
            x[n] = kBreak;
            y[n] = kBreak;
        } else if (!storePoint(line, x[n], y[n])) {
            result.outcome = LevelLoadOutcome::BadLine;
            break;
        }
    }
    file.close();
    return result;
}

}  // namespace pointquest
