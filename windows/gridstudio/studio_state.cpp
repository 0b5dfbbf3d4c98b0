/*
 * Defines the shared state object and its reset, which also closes an open exercise file and drops
 * the line read from it.
 */
#include "gridstudio/studio_state.h"

#include <QDir>

namespace gridstudio {

StudioState Studio;

void StudioState::reset() {
    PenPosition = {kOriginX, kOriginY};
    BackingPicture.setSize(0, 0);
    StartDirectory = QDir::toNativeSeparators(QDir::currentPath());
    FillNodeTables();
    HistoryCount = 0;
    ResetHistory();
    ExerciseFile.close();
    CurrentLine.clear();
    TargetX = 0;
    TargetY = 0;
}

}  // namespace gridstudio
