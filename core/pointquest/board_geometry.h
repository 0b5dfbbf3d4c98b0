#pragma once
// The board's fixed geometry: a first-quadrant grid of 25 pixels per unit with the
// origin at pixel (25, 400) of the 425 x 425 picture, and the rule that judges a
// click against the current target.
#include <cstdint>

#include "pointquest/entry_table.h"

namespace pointquest {

inline constexpr int kBoardSize = 425;
inline constexpr int kUnit = 25;
inline constexpr int kOriginX = 25;
inline constexpr int kOriginY = 400;
// The grid coordinates the board shows, the same on both axes; the last one lies on
// the board's top and right edges.
inline constexpr int kMinCoordinate = 0;
inline constexpr int kMaxCoordinate = (kBoardSize - kOriginX) / kUnit;
static_assert(kMaxCoordinate == kOriginY / kUnit);
// A click counts when it is at most this many pixels off the target on each axis.
inline constexpr int kHitReach = 5;

// Pixel positions of grid coordinates. Coordinates off the board are not clamped; the
// arithmetic wraps like the 32-bit tables it fills instead of overflowing.
constexpr std::int32_t pixelX(std::int32_t x) { return static_cast<std::int32_t>(std::int64_t{kUnit} * x + kOriginX); }
constexpr std::int32_t pixelY(std::int32_t y) { return static_cast<std::int32_t>(kOriginY - std::int64_t{kUnit} * y); }

// Fills A[1..n], B[1..n] with the pixel positions of X[1..n], Y[1..n]; an entry whose
// x is the break mark becomes a break in both, whatever its y. Entries above n keep
// what they hold.
void convertTable(int n, const EntryTable& x, const EntryTable& y, EntryTable& a, EntryTable& b);

// Whether a click at (x, y) lies in the 11 x 11 square centred on the target.
bool hitsTarget(std::int32_t targetX, std::int32_t targetY, int x, int y);

}  // namespace pointquest
