#pragma once
// What the pupil can click in the game: only pixels of the board. A target off the
// board is hit, if at all, from the board pixel nearest to it.
#include <algorithm>
#include <cstdint>

#include "pointquest/board_geometry.h"

namespace coordcheck {

struct BoardClick {
    int x, y;
};

// The click nearest to a target's pixel position.
inline BoardClick nearestClick(std::int32_t targetX, std::int32_t targetY) {
    return {std::clamp<std::int32_t>(targetX, 0, pointquest::kBoardSize - 1),
            std::clamp<std::int32_t>(targetY, 0, pointquest::kBoardSize - 1)};
}

inline bool pupilCanHit(std::int32_t targetX, std::int32_t targetY) {
    const BoardClick click = nearestClick(targetX, targetY);
    return pointquest::hitsTarget(targetX, targetY, click.x, click.y);
}

}  // namespace coordcheck
