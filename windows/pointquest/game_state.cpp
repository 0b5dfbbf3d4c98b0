/*
 * Defines the shared Game object, which GameWindows resets before creating the windows.
 */
#include "pointquest/game_state.h"

namespace pointquest {

GameState Game;

void GameState::reset() {
    X.fill(0);
    Y.fill(0);
    A.fill(0);
    B.fill(0);
    N = 0;
    K = 0;
    T.bind({});
    S.clear();
}

}  // namespace pointquest
