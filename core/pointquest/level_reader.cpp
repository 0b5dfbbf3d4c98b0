#include "pointquest/level_reader.h"

#include <unistd.h>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace pointquest {
namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
// A UTF-16 file is read in pieces whose UTF-8 fills the buffer at most.
constexpr std::size_t kRawSize = (kBufferSize - 6) / 3 * 2;
static_assert(surface::Utf16Decoder::outputRoom(kRawSize) <= kBufferSize);

// Every CR ends a line, and so does every LF that does not follow a CR. Counted
// for the byte at b, whose byte before is b[-1].
inline unsigned endsAt(const unsigned char* b) { return (b[0] == '\r') + ((b[0] == '\n') & (b[-1] != '\r')); }

// The same for the 64 bytes from b: a block of fixed length, which the compiler
// turns into vector code, so that counting keeps up with reading.
unsigned endsInBlock(const unsigned char* b) {
    unsigned ends = 0;
    for (int i = 0; i < 64; ++i) ends += endsAt(b + i);
    return ends;
}

// The first CR or LF in [from, to), or to.
const char* lineEndIn(const char* from, const char* to) {
    const auto n = static_cast<std::size_t>(to - from);
    const char* cr = static_cast<const char*>(std::memchr(from, '\r', n));
    const char* stop = cr ? cr : to;
    const char* lf = static_cast<const char*>(std::memchr(from, '\n', static_cast<std::size_t>(stop - from)));
    return lf ? lf : stop;
}
}  // namespace

bool LevelFile::open() {
    close();
    const surface::OpenedFile opened = surface::openRegularFileForReading(QString::fromStdString(name_));
    if (opened.fd < 0) return false;
    fd_ = opened.fd;
    if (!buffer_) buffer_.reset(new char[kBufferSize]);
    // A name that opens but cannot be read (a broken device's file) fails here, as
    // one that does not open.
    passByteOrderMark();
    fill();
    if (failed_) close();
    return fd_ >= 0;
}

void LevelFile::passByteOrderMark() {
    char start[3];
    ssize_t got;
    do got = ::pread(fd_, start, sizeof start, 0);
    while (got < 0 && errno == EINTR);
    if (got < 0) {
        failed_ = true;
        return;
    }
    const surface::ByteOrderMark mark = surface::byteOrderMarkOf({start, static_cast<std::size_t>(got)});
    if (mark.length == 0) return;
    offset_ = static_cast<long long>(mark.length);
    if (::lseek(fd_, static_cast<off_t>(offset_), SEEK_SET) < 0) failed_ = true;
    if (mark.encoding == surface::TextEncoding::Utf8) return;
    utf16_.emplace(mark.encoding);
    if (!raw_) raw_.reset(new char[kRawSize]);
}

// Reads more of the file into an empty buffer; false at the end or on a failure.
bool LevelFile::fill() {
    begin_ = end_ = 0;
    if (fd_ < 0 || failed_) return false;
    for (;;) {
        char* into = utf16_ ? raw_.get() : buffer_.get();
        const ssize_t got = ::read(fd_, into, utf16_ ? kRawSize : kBufferSize);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) failed_ = true;
        if (got <= 0) return false;
        offset_ += got;
        end_ =
            utf16_ ? utf16_->decode(into, static_cast<std::size_t>(got), buffer_.get()) : static_cast<std::size_t>(got);
        // A piece of a UTF-16 file may end inside its only character.
        if (end_ > 0) return true;
    }
}

bool LevelFile::passHole() {
    // A UTF-16 file's hole is passed over only between two characters, where its
    // NUL bytes are NUL characters.
    if (begin_ < end_ || fd_ < 0 || (utf16_ && !utf16_->betweenCharacters())) return false;
    const long long data = surface::pastHole(fd_, offset_);
    const bool hole = data > offset_;
    offset_ = data;
    return hole;
}

bool LevelFile::eof() {
    if (inLongLine_) skipRestOfLine();
    return begin_ == end_ && !fill();
}

// CR LF is one line end; a lone CR or LF is one too.
void LevelFile::passLineEnd() {
    const char first = buffer_[begin_++];
    if (first == '\r' && (begin_ < end_ || fill()) && buffer_[begin_] == '\n') ++begin_;
}

bool LevelFile::readLine(std::string& line) {
    line.clear();
    if (inLongLine_) skipRestOfLine();
    while (begin_ < end_ || fill()) {
        const char* from = buffer_.get() + begin_;
        const char* end = lineEndIn(from, buffer_.get() + end_);
        const auto length = static_cast<std::size_t>(end - from);
        const std::size_t room = kLongestLine - line.size();
        if (length > room) {
            line.append(from, room);
            begin_ += room;
            // The rest is passed over only when the next line is wanted: a load
            // that stops at this line never reads the rest of a huge file.
            inLongLine_ = true;
            return true;
        }
        line.append(from, length);
        begin_ += length;
        if (begin_ < end_) {
            passLineEnd();
            return false;
        }
    }
    return false;
}

void LevelFile::skipRestOfLine() {
    inLongLine_ = false;
    for (;;) {
        passHole();
        if (begin_ == end_ && !fill()) return;
        const char* from = buffer_.get() + begin_;
        begin_ = static_cast<std::size_t>(lineEndIn(from, buffer_.get() + end_) - buffer_.get());
        if (begin_ < end_) {
            passLineEnd();
            return;
        }
    }
}

long LevelFile::countLines() {
    if (inLongLine_) skipRestOfLine();
    // A last line without a line end counts too.
    long ends = 0;
    char previous = '\n';
    for (;;) {
        if (passHole()) previous = '\0';
        if (begin_ == end_ && !fill()) break;
        const auto* bytes = reinterpret_cast<const unsigned char*>(buffer_.get() + begin_);
        const std::size_t n = end_ - begin_;
        ends += (bytes[0] == '\r') + (bytes[0] == '\n' && previous != '\r');
        std::size_t i = 1;
        for (; i + 64 <= n; i += 64) ends += endsInBlock(bytes + i);
        for (; i < n; ++i) ends += endsAt(bytes + i);
        previous = static_cast<char>(bytes[n - 1]);
        begin_ = end_;
    }
    return ends + (previous != '\r' && previous != '\n');
}

void LevelFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    begin_ = end_ = 0;
    offset_ = 0;
    inLongLine_ = false;
    failed_ = false;
    utf16_.reset();
}

}  // namespace pointquest
