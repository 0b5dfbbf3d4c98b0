#include "gridstudio/plane_geometry.h"

namespace gridstudio {

void NodeTables::FillNodeTables() {
    for (int i = 0; i < kNodeCount; ++i) {
        NodeX[i] = kUnit * i;
        NodeY[i] = kLastRow - kUnit * i;
    }
}

std::optional<Pixel> NodeTables::NodePixel(std::int64_t x, std::int64_t y) const {
    const std::int64_t i = x - kMinPlaneX, j = y - kMinPlaneY;
    if (i < 0 || i >= kNodeCount || j < 0 || j >= kNodeCount) return std::nullopt;
    return Pixel{NodeX[i], NodeY[j]};
}

namespace {
bool withinReach(int line, int click) { return line - kNodeReach <= click && click <= line + kNodeReach; }
}  // namespace

bool WithinNodeReach(Pixel node, int clickX, int clickY) {
    return withinReach(node.x, clickX) && withinReach(node.y, clickY);
}

SnapResult NodeTables::SnapToNode(int clickX, int clickY) const {
    SnapResult r;
    // Neither loop stops at a match: a later match replaces an earlier one, although
    // with lines 12 pixels apart at most one can match.
    for (int i = 0; i < kNodeCount; ++i) {
        if (withinReach(NodeX[i], clickX)) {
            r.nodeX = NodeX[i];
            for (int j = 0; j < kNodeCount; ++j) {
                if (withinReach(NodeY[j], clickY)) {
                    r.nodeY = NodeY[j];
                    r.found = true;
                }
            }
        }
    }
    return r;
}

}  // namespace gridstudio
