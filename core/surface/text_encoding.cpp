#include "surface/text_encoding.h"

namespace surface {
namespace {

std::size_t putUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        out[0] = static_cast<char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<char>(0xC0 | (c >> 6));
        out[1] = static_cast<char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<char>(0xE0 | (c >> 12));
        out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<char>(0xF0 | (c >> 18));
    out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<char>(0x80 | (c & 0x3F));
    return 4;
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

ByteOrderMark byteOrderMarkOf(std::string_view start) {
    if (start.starts_with("\xEF\xBB\xBF")) return {TextEncoding::Utf8, 3};
    if (start.starts_with("\xFF\xFE")) return {TextEncoding::Utf16LittleEndian, 2};
    if (start.starts_with("\xFE\xFF")) return {TextEncoding::Utf16BigEndian, 2};
    return {};
}

bool looksLikeUtf16(std::string_view bytes) {
    std::size_t nul = 0;
    for (char c : bytes) nul += c == '\0';
    // About every other byte: NUL bytes alone, as in a hole of a sparse file, are no text.
    return nul > 0 && nul * 3 >= bytes.size() && nul * 3 <= bytes.size() * 2;
}

std::size_t Utf16Decoder::decode(const char* in, std::size_t n, char* out) {
    std::size_t written = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const auto byte = static_cast<unsigned char>(in[i]);
        if (pendingByte_ < 0) {
            pendingByte_ = byte;
            continue;
        }
        const auto unit = static_cast<char16_t>(bigEndian_ ? pendingByte_ << 8 | byte : byte << 8 | pendingByte_);
        pendingByte_ = -1;
        const bool high = unit >= 0xD800 && unit <= 0xDBFF, low = unit >= 0xDC00 && unit <= 0xDFFF;
        if (highSurrogate_ != 0) {
            if (low) {
                written += putUtf8(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00), out + written);
                highSurrogate_ = 0;
                continue;
            }
            written += putUtf8(kReplacement, out + written);
            highSurrogate_ = 0;
        }
        if (high)
            highSurrogate_ = unit;
        else
            written += putUtf8(low ? kReplacement : unit, out + written);
    }
    return written;
}

}  // namespace surface
