/*
 * Feeds the lines the studio reads to the callback, then looks past a Ctrl-Z for text left unread.
 * The callback may already have run when a failure yields nothing, so what it gathered must then
 * be discarded.
 */
#include "coordcheck/studio_reading.h"

#include <QFile>
#include <climits>

#include "gridstudio/exercise_file.h"
#include "surface/error.h"

namespace coordcheck {

std::optional<StudioReading> readAsStudio(const QString& path, const std::function<void(const StudioLine&)>& seen) {
    gridstudio::ExerciseFileReader studio;
    StudioReading reading;
    try {
        studio.open(path);
        int lines = 0;
        while (!studio.atEnd()) {
            StudioLine line{studio.readLine(), 0, studio.lastLineCut()};
            if (lines < INT_MAX) ++lines;
            line.line = lines;
            seen(line);
        }
        // The studio stops at a Ctrl-Z; read on past it for text it would hide.
        if (studio.atEndOfFileMark()) {
            const int markLine = lines == 0 || studio.lastLineEnded() ? lines + 1 : lines;
            do {
                studio.passEndOfFileMark();
                while (!studio.atEnd() && !reading.hiddenAfter)
                    if (!studio.readLine().trimmed().isEmpty()) reading.hiddenAfter = markLine;
            } while (!reading.hiddenAfter && studio.atEndOfFileMark());
        }
        reading.stoppedShort = studio.stoppedShort();
    } catch (const surface::Error&) {
        return std::nullopt;
    }
    return reading;
}

}  // namespace coordcheck
