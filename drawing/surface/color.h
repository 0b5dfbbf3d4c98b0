#pragma once
// Colours are 24-bit values in BGR order (red in the low byte), the order in which
// both programs and their files speak of them.
#include <array>
#include <cstdint>

namespace surface {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
// The button-face colour of the window theme. Fixed so that pictures and pixel
// reads are the same on every desktop.
inline constexpr TColor clBtnFace = 0xF0F0F0;
// What a pixel read outside a surface answers.
inline constexpr TColor clInvalid = 0xFFFFFFFF;

// The colour grid's 16 colours, row by row.
inline constexpr std::array<TColor, 16> kBasicColors = {clBlack, clMaroon,  clGreen, clOlive, clNavy, clPurple,
                                                        clTeal,  clSilver,  clGray,  clRed,   clLime, clYellow,
                                                        clBlue,  clFuchsia, clAqua,  clWhite};

// Qt speaks 0xAARRGGBB.
inline constexpr std::uint32_t toQRgb(TColor c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline constexpr TColor fromQRgb(std::uint32_t rgb) {
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

}  // namespace surface
