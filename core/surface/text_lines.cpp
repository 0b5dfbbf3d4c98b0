#include "surface/text_lines.h"

#include <unistd.h>
#include <QFileDevice>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "surface/regular_file.h"

namespace surface {
namespace {

constexpr char kCR = '\r', kLF = '\n', kCtrlZ = '\x1A';

// Every CR ends a line, and so does every LF that does not follow a CR. Counted
// for the byte at b, whose byte before is b[-1].
inline unsigned endsAt(const unsigned char* b) { return (b[0] == kCR) + ((b[0] == kLF) & (b[-1] != kCR)); }

// The same for the 64 bytes from b: a block of fixed length, which the compiler
// turns into vector code, so that counting keeps up with reading.
unsigned endsInBlock(const unsigned char* b) {
    unsigned ends = 0;
    for (int i = 0; i < 64; ++i) ends += endsAt(b + i);
    return ends;
}

const char* find(const char* from, const char* to, char c) {
    return static_cast<const char*>(std::memchr(from, c, static_cast<std::size_t>(to - from)));
}

}  // namespace

qint64 DescriptorSource::read(char* into, qint64 most) {
    for (;;) {
        const ssize_t got = ::read(fd_, into, static_cast<std::size_t>(most));
        if (got >= 0) return got;
        if (errno != EINTR) {
            error_ = errno;
            return -1;
        }
    }
}

qint64 DescriptorSource::passHole() {
    const off_t at = ::lseek(fd_, 0, SEEK_CUR);
    if (at < 0) return 0;  // a descriptor that cannot seek has no holes to pass
    return surface::pastHole(fd_, at) - at;
}

QString DescriptorSource::errorString() const { return QString::fromLocal8Bit(std::strerror(error_)); }

qint64 DeviceSource::passHole() {
    auto* file = qobject_cast<QFileDevice*>(&device_);
    return file ? skipHole(*file) : 0;
}

TextLineReader::TextLineReader(ByteSource& source, LineRules rules, qint64 mostBytesRead)
    : source_(source), rules_(rules), mostBytesRead_(mostBytesRead) {}

qint64 TextLineReader::readBlock(char* into, qint64 most) {
    if (failed_ || stoppedShort_) return 0;
    const qint64 left = mostBytesRead_ - bytesRead_;
    if (left <= 0) {
        // The end reached right at the limit is an end, not a text cut short.
        char probe;
        stoppedShort_ = source_.read(&probe, 1) > 0;
        return 0;
    }
    const qint64 got = source_.read(into, std::min(most, left));
    if (got < 0) failed_ = true;
    if (got <= 0) return 0;
    bytesRead_ += got;
    return got;
}

// The first block decides the encoding; it is read until it holds a whole mark.
void TextLineReader::lookForMark() {
    started_ = true;
    chunk_.resize(kBlock);
    qint64 got = 0;
    while (got < static_cast<qint64>(kLongestByteOrderMark)) {
        const qint64 more = readBlock(chunk_.data() + got, kBlock - got);
        if (more == 0) break;
        got += more;
    }
    const ByteOrderMark mark = byteOrderMarkOf({chunk_.constData(), static_cast<std::size_t>(got)});
    const qsizetype from = isReadThrough(mark) ? static_cast<qsizetype>(mark.length) : 0;
    if (isReadThrough(mark) && mark.encoding != TextEncoding::Utf8) {
        utf16_.emplace(mark.encoding);
        raw_.swap(chunk_);
        chunk_.clear();
        utf16_->decode(QByteArrayView(raw_.constData() + from, got - from), chunk_);
        end_ = chunk_.size();
    } else {
        begin_ = from;
        end_ = static_cast<qsizetype>(got);
    }
    taken_ += end_ - begin_;
}

bool TextLineReader::fill() {
    if (!started_) lookForMark();
    // A block may hold no text: the mark alone, or half a UTF-16 character.
    while (begin_ == end_) {
        begin_ = end_ = 0;
        if (utf16_) {
            raw_.resize(kBlock);
            const qint64 got = readBlock(raw_.data(), kBlock);
            if (got == 0) return false;
            chunk_.clear();
            utf16_->decode(QByteArrayView(raw_.constData(), got), chunk_);
            end_ = chunk_.size();
        } else {
            chunk_.resize(kBlock);
            const qint64 got = readBlock(chunk_.data(), kBlock);
            if (got == 0) return false;
            end_ = static_cast<qsizetype>(got);
        }
        taken_ += end_;
    }
    return true;
}

// Passes over a hole of a sparse file, all NUL bytes and so no line end, without
// reading it; a UTF-16 file's hole only between two characters, where its NUL
// bytes are NUL characters, half as many. Only with nothing read ahead.
qint64 TextLineReader::passHole() {
    if (begin_ < end_ || !started_ || failed_ || stoppedShort_ || (utf16_ && !utf16_->betweenCharacters())) return 0;
    const qint64 hole = source_.passHole();
    const qint64 characters = utf16_ ? hole / 2 : hole;
    taken_ += characters;
    return characters;
}

qsizetype TextLineReader::stopIn() const {
    const char* from = chunk_.constData() + begin_;
    const char* to = chunk_.constData() + end_;
    if (const char* cr = find(from, to, kCR)) to = cr;
    if (const char* lf = find(from, to, kLF)) to = lf;
    if (rules_.endOfFileMark)
        if (const char* mark = find(from, to, kCtrlZ)) to = mark;
    return to - chunk_.constData();
}

// CR LF is one line end, as are a lone CR and a lone LF.
bool TextLineReader::passLineEnd() {
    const char first = chunk_[begin_];
    if (first == kCtrlZ && rules_.endOfFileMark) return false;
    ++begin_;
    if (first == kCR && fill() && chunk_[begin_] == kLF) ++begin_;
    return true;
}

bool TextLineReader::atEnd() {
    if (inLongLine_) passRestOfLine();
    return !fill() || (rules_.endOfFileMark && chunk_[begin_] == kCtrlZ);
}

bool TextLineReader::atEndOfFileMark() {
    if (inLongLine_) passRestOfLine();
    return rules_.endOfFileMark && fill() && chunk_[begin_] == kCtrlZ;
}

void TextLineReader::passEndOfFileMark() {
    if (atEndOfFileMark()) ++begin_;
}

bool TextLineReader::readLine(QByteArray& line) {
    line.clear();
    if (inLongLine_) passRestOfLine();
    lastLength_ = 0;
    lastLineEnded_ = false;
    while (fill()) {
        const qsizetype stop = stopIn();
        const qsizetype length = stop - begin_;
        const qsizetype room = kLongestLine - line.size();
        if (length > room) {
            line.append(chunk_.constData() + begin_, room);
            begin_ += room;
            lastLength_ += room;
            inLongLine_ = true;
            return true;
        }
        line.append(chunk_.constData() + begin_, length);
        begin_ += length;
        lastLength_ += length;
        if (begin_ < end_) {
            lastLineEnded_ = passLineEnd();
            break;
        }
    }
    return false;
}

qint64 TextLineReader::passRestOfLine() {
    if (!inLongLine_) return lastLength_;
    inLongLine_ = false;
    for (;;) {
        lastLength_ += passHole();
        if (!fill()) break;
        const qsizetype stop = stopIn();
        lastLength_ += stop - begin_;
        begin_ = stop;
        if (begin_ < end_) {
            lastLineEnded_ = passLineEnd();
            break;
        }
    }
    return lastLength_;
}

qint64 TextLineReader::countLines() {
    if (inLongLine_) passRestOfLine();
    // A last line without a line end counts too.
    qint64 ends = 0;
    char previous = kLF;
    for (;;) {
        if (passHole() > 0) previous = '\0';
        if (!fill()) break;
        const char* from = chunk_.constData() + begin_;
        const char* mark = rules_.endOfFileMark ? find(from, chunk_.constData() + end_, kCtrlZ) : nullptr;
        const auto n = static_cast<std::size_t>((mark ? mark : chunk_.constData() + end_) - from);
        if (n > 0) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(from);
            ends += (bytes[0] == kCR) + (bytes[0] == kLF && previous != kCR);
            std::size_t i = 1;
            for (; i + 64 <= n; i += 64) ends += endsInBlock(bytes + i);
            for (; i < n; ++i) ends += endsAt(bytes + i);
            previous = static_cast<char>(bytes[n - 1]);
        }
        begin_ += static_cast<qsizetype>(n);
        if (mark) break;
    }
    return ends + (previous != kCR && previous != kLF);
}

}  // namespace surface
