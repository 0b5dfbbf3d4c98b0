#include "pointquest/level_loading.h"

#include <algorithm>
#include <climits>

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
    if (!file.open()) {
        const bool missing = file.trouble() != surface::FileTrouble::Unreadable;
        return {missing ? LevelLoadOutcome::FileMissing : LevelLoadOutcome::FileUnreadable, 0};
    }
    n = 0;
    x.fill(0);
    y.fill(0);
    LevelLoadResult result;
    while (!file.eof()) {
        if (result.lineCount == kMaxListedLines) {
            result.lineCount += static_cast<int>(std::min<long>(file.countLines(), INT_MAX - kMaxListedLines));
            break;
        }
        const bool cut = file.readLine(line);
        ++result.lineCount;
        seen(line);
        if (result.lineCount > kMaxEntries) continue;  // seen by the teacher, never played
        ++n;
        if (line.empty()) {
            x[n] = kBreak;
            y[n] = kBreak;
        } else if (cut || !storePoint(line, x[n], y[n])) {
            // A line cut short is no point, whatever its start says.
            result.outcome = LevelLoadOutcome::BadLine;
            break;
        }
    }
    if (file.failed()) result.outcome = LevelLoadOutcome::FileUnreadable;
    result.moreLines = file.stoppedShort();
    file.close();
    return result;
}

}  // namespace pointquest
