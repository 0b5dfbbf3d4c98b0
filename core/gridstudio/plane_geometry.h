#pragma once
// The plane's geometry: x from -21 to 21 and y from -20 to 20, 12 pixels a unit,
// origin at work-area pixel (252, 240), y upwards. The node tables hold the pixel
// positions of the grid lines.
#include <array>
#include <cstdint>
#include <optional>

namespace gridstudio {

// The work area's place on the window's client area, and its size.
inline constexpr int kWorkAreaLeft = 36;
inline constexpr int kWorkAreaTop = 52;
inline constexpr int kWorkAreaWidth = 505;
inline constexpr int kWorkAreaHeight = 481;
inline constexpr int kOriginX = 252;
inline constexpr int kOriginY = 240;
inline constexpr int kUnit = 12;
inline constexpr int kNodeCount = 43;
inline constexpr int kMinPlaneX = -21, kMaxPlaneX = 21;
inline constexpr int kMinPlaneY = -20, kMaxPlaneY = 20;
// The work area's last pixel column and row, where the last grid lines lie.
inline constexpr int kLastColumn = kWorkAreaWidth - 1;
inline constexpr int kLastRow = kWorkAreaHeight - 1;
static_assert(kLastColumn == kOriginX + kUnit * kMaxPlaneX && kLastRow == kOriginY - kUnit * kMinPlaneY);
// A click within this many pixels of a node on both axes is on that node: it snaps
// to it in free drawing and answers it in an exercise.
inline constexpr int kNodeReach = 4;

// The pixel of a plane point.
struct Pixel {
    int x, y;
    bool operator==(const Pixel&) const = default;
};

// Whether a click is within kNodeReach of a node on both axes.
bool WithinNodeReach(Pixel node, int clickX, int clickY);

// A click within reach of a grid node snaps to that node.
struct SnapResult {
    bool found = false;
    int nodeX = 0, nodeY = 0;
};

// The node tables: NodeX[i] = 12 i (plane x = i - 21); NodeY[i] = 480 - 12 i (plane
// y = i - 20). The last two rows of NodeY (y = 21, 22) lie above the work area.
// They are part of the studio's state (studio_state.h), filled once at start and
// constant after.
struct NodeTables {
    std::array<std::int32_t, kNodeCount> NodeX{};
    std::array<std::int32_t, kNodeCount> NodeY{};

    void FillNodeTables();
    // The pixel of plane point (x, y), or nothing when the tables have no entry for
    // it (x outside -21..21, y outside -20..22).
    std::optional<Pixel> NodePixel(std::int64_t x, std::int64_t y) const;
    SnapResult SnapToNode(int clickX, int clickY) const;
};

}  // namespace gridstudio
