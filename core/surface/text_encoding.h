#pragma once
// How both programs read a teacher's file whatever the editor saved it as: a UTF-8
// byte-order mark at the start is passed over, and a file that starts with a UTF-16
// mark (Windows Notepad's «Юникод») is turned into UTF-8 as it is read, so that the
// line readers, which look for ASCII line ends, see the text the editor shows. Plain
// C++: the game's reader works below any toolkit.
#include <cstddef>
#include <string_view>

namespace surface {

enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian };

struct ByteOrderMark {
    TextEncoding encoding = TextEncoding::Utf8;
    std::size_t length = 0;  // the mark's bytes, 0 without one
};

// The mark a file starts with; start holds the file's first bytes (at least three
// when the file has them).
ByteOrderMark byteOrderMarkOf(std::string_view start);

// Whether bytes without a mark look like UTF-16: a NUL byte beside about every other
// byte, as every ASCII character takes one there, where no text file has any.
bool looksLikeUtf16(std::string_view bytes);

// UTF-16 of either byte order, fed in pieces of any size, out as UTF-8. A character
// split between two pieces is kept until the next one; a lone surrogate becomes
// U+FFFD, as would be shown for it. Half a character at the very end of a file
// holds no text and is left out.
class Utf16Decoder {
public:
    explicit Utf16Decoder(TextEncoding order) : bigEndian_(order == TextEncoding::Utf16BigEndian) {}
    // The most bytes that decode() writes for n bytes given.
    static constexpr std::size_t outputRoom(std::size_t n) { return n / 2 * 3 + 6; }
    // Decodes in[0, n) into out, which has outputRoom(n) bytes; returns how many
    // bytes it wrote.
    std::size_t decode(const char* in, std::size_t n, char* out);
    // Whether no character waits for its rest in the next piece.
    bool betweenCharacters() const { return pendingByte_ < 0 && highSurrogate_ == 0; }

private:
    bool bigEndian_;
    int pendingByte_ = -1;        // the first byte of a unit split between pieces
    char16_t highSurrogate_ = 0;  // waiting for its low half
};

}  // namespace surface
