#pragma once
// How both programs read a teacher's file whatever the editor saved it as: a UTF-8
// byte-order mark at the start is passed over, and a file that starts with a UTF-16
// mark (Windows Notepad's «Юникод») is turned into UTF-8 as it is read, so that the
// line readers, which look for ASCII line ends, see the text the editor shows.
// UTF-32 is only told apart, for the teacher's messages: no editor a teacher has
// writes it unasked, and the programs read it byte by byte.
#include <QByteArray>
#include <QByteArrayView>
#include <QStringDecoder>
#include <cstddef>
#include <string_view>

namespace surface {

enum class TextEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Utf32LittleEndian, Utf32BigEndian };

struct ByteOrderMark {
    TextEncoding encoding = TextEncoding::Utf8;
    std::size_t length = 0;  // the mark's bytes, 0 without one
};

// The longest byte-order mark, UTF-32's: a reader looks at this many first bytes.
inline constexpr std::size_t kLongestByteOrderMark = 4;

// The mark a file starts with; start holds the file's first bytes (at least
// kLongestByteOrderMark when the file has them, as UTF-32's mark begins as
// UTF-16's does).
ByteOrderMark byteOrderMarkOf(std::string_view start);

// Whether a mark is one the programs read through: UTF-8's or UTF-16's.
inline bool isReadThrough(const ByteOrderMark& mark) {
    return mark.length > 0 && mark.encoding != TextEncoding::Utf32LittleEndian &&
           mark.encoding != TextEncoding::Utf32BigEndian;
}

// Whether bytes without a mark look like UTF-16: a NUL byte beside about every other
// byte, as every ASCII character takes one there, where no text file has any.
bool looksLikeUtf16(std::string_view bytes);

// Whether bytes look like UTF-32: in most groups of four from the start, the two
// high bytes of a character are NUL and its low ones are not both NUL. A run of
// NULs alone, as a sparse file's hole, is no text.
bool looksLikeUtf32(std::string_view bytes);

// UTF-16 of either byte order, fed in pieces of any size, out as UTF-8. A character
// split between two pieces is kept until the next one; a lone surrogate becomes
// U+FFFD, as would be shown for it. Half a character at the very end of a file
// holds no text and is left out.
class Utf16Decoder {
public:
    explicit Utf16Decoder(TextEncoding order);
    // Appends the UTF-8 of the next piece to out.
    void decode(QByteArrayView piece, QByteArray& out);
    // Whether no character waits for its rest in the next piece.
    bool betweenCharacters() const { return bytes_ % 2 == 0 && heldHigh_ == 0; }

private:
    QStringDecoder decoder_;
    qint64 bytes_ = 0;       // fed so far: an odd count leaves half a unit in the decoder
    char16_t heldHigh_ = 0;  // a high surrogate at a piece's end, waiting for its low half
    QString units_;          // the piece's text, kept for the next piece's room
};

}  // namespace surface
