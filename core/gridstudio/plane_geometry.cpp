#include "gridstudio/plane_geometry.h"

namespace gridstudio {

std::array<std::int32_t, kNodeCount> NodeX{};
std::array<std::int32_t, kNodeCount> NodeY{};

void FillNodeTables() {
    for (int i = 0; i < kNodeCount; ++i) {
        NodeX[i] = kUnit * i;
        NodeY[i] = 480 - kUnit * i;
    }
}

std::optional<Pixel> NodePixel(std::int64_t x, std::int64_t y) {
    const std::int64_t i = x + 21, j = y + 20;
    if (i < 0 || i >= kNodeCount || j < 0 || j >= kNodeCount) return std::nullopt;
    return Pixel{NodeX[i], NodeY[j]};
}

SnapResult SnapToNode(int clickX, int clickY) {
    SnapResult r;
    // Neither loop stops at a match: a later match replaces an earlier one, although
    // with lines 12 pixels apart at most one can match.
    for (int i = 0; i < kNodeCount; ++i) {
        if (NodeX[i] - 4 <= clickX && clickX <= NodeX[i] + 4) {
            r.nodeX = NodeX[i];
            for (int j = 0; j < kNodeCount; ++j) {
                if (NodeY[j] - 4 <= clickY && clickY <= NodeY[j] + 4) {
                    r.nodeY = NodeY[j];
                    r.found = true;
                }
            }
        }
    }
    return r;
}

}  // namespace gridstudio
