#include "surface/text_encoding.h"

#include <algorithm>
#include <optional>

namespace surface {

ByteOrderMark byteOrderMarkOf(std::string_view start) {
    const std::optional<QStringConverter::Encoding> found =
        QStringConverter::encodingForData(QByteArrayView(start.data(), static_cast<qsizetype>(start.size())));
    if (!found) return {};
    switch (*found) {
        case QStringConverter::Utf8: return {TextEncoding::Utf8, 3};
        case QStringConverter::Utf16LE: return {TextEncoding::Utf16LittleEndian, 2};
        case QStringConverter::Utf16BE: return {TextEncoding::Utf16BigEndian, 2};
        case QStringConverter::Utf32LE: return {TextEncoding::Utf32LittleEndian, 4};
        case QStringConverter::Utf32BE: return {TextEncoding::Utf32BigEndian, 4};
        default: return {};
    }
}

bool looksLikeUtf16(std::string_view bytes) {
    std::size_t nul = 0;
    for (char c : bytes) nul += c == '\0';
    // About every other byte: NUL bytes alone, as in a hole of a sparse file, are no text.
    return nul > 0 && nul * 3 >= bytes.size() && nul * 3 <= bytes.size() * 2;
}

bool looksLikeUtf32(std::string_view bytes) {
    std::size_t little = 0, big = 0, groups = bytes.size() / 4;
    for (std::size_t i = 0; i < groups; ++i) {
        const char* g = bytes.data() + 4 * i;
        little += g[2] == '\0' && g[3] == '\0' && (g[0] != '\0' || g[1] != '\0');
        big += g[0] == '\0' && g[1] == '\0' && (g[2] != '\0' || g[3] != '\0');
    }
    // Most, not all: a mark read as text, or a character past U+FFFF, breaks the rule.
    return groups > 0 && std::max(little, big) * 4 >= groups * 3;
}

Utf16Decoder::Utf16Decoder(TextEncoding order)
    : decoder_(order == TextEncoding::Utf16BigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
               QStringConverter::Flag::ConvertInitialBom) {}

// Qt's decoder puts the bytes together in either order and keeps half a unit for
// the next piece. What it leaves to us, as measured on Qt 6.4: it hands out the
// high half of a pair split between two pieces on its own, and QString::toUtf8()
// writes a lone surrogate as "?", a character that would look like the teacher's.
void Utf16Decoder::decode(QByteArrayView piece, QByteArray& out) {
    units_.clear();
    if (heldHigh_ != 0) units_ += QChar(heldHigh_);
    heldHigh_ = 0;
    bytes_ += piece.size();
    units_ += decoder_.decode(piece);
    if (!units_.isEmpty() && QChar::isHighSurrogate(units_.back().unicode())) {
        heldHigh_ = units_.back().unicode();
        units_.chop(1);
    }
    for (qsizetype i = 0; i < units_.size(); ++i) {
        const char16_t u = units_[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < units_.size() && QChar::isLowSurrogate(units_[i + 1].unicode()))
            ++i;
        else if (QChar::isHighSurrogate(u) || QChar::isLowSurrogate(u))
            units_[i] = QChar::ReplacementCharacter;
    }
    out += units_.toUtf8();
}

}  // namespace surface
