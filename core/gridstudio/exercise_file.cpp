#include "gridstudio/exercise_file.h"

#include <unistd.h>
#include <algorithm>
#include <cstring>

#include "surface/error.h"
#include "surface/regular_file.h"

namespace gridstudio {
namespace {
constexpr char kCR = '\r', kLF = '\n', kCtrlZ = '\x1A';

[[noreturn]] void readFailed(const QIODevice& device) {
    throw surface::Error(QStringLiteral("Read error: %1").arg(device.errorString()));
}
}  // namespace

qint64 ExerciseLineReader::readPiece() {
    // Large steps for large files; a small file costs no more than its size.
    constexpr qint64 kStep = 64 * 1024;
    const qint64 left = device_.isSequential() ? kStep : device_.size() - device_.pos();
    QByteArray& piece = utf16_ ? raw_ : chunk_;
    piece.resize(static_cast<qsizetype>(std::clamp<qint64>(left, 1, kStep)));
    const qint64 got = device_.read(piece.data(), piece.size());
    if (got < 0) readFailed(device_);
    begin_ = end_ = 0;
    if (got == 0) return 0;
    qsizetype from = 0;
    if (!started_) {
        started_ = true;
        const surface::ByteOrderMark mark =
            surface::byteOrderMarkOf({piece.constData(), static_cast<std::size_t>(got)});
        from = static_cast<qsizetype>(mark.length);
        if (mark.encoding != surface::TextEncoding::Utf8) {
            utf16_.emplace(mark.encoding);
            raw_.swap(chunk_);
        }
    }
    if (utf16_) {
        const auto n = static_cast<std::size_t>(got - from);
        chunk_.resize(static_cast<qsizetype>(surface::Utf16Decoder::outputRoom(n)));
        end_ = static_cast<qsizetype>(utf16_->decode(raw_.constData() + from, n, chunk_.data()));
    } else {
        begin_ = from;
        end_ = got;
    }
    taken_ += end_ - begin_;
    return got;
}

bool ExerciseLineReader::fill() {
    // A piece may hold no text: the mark alone, or half a UTF-16 character.
    while (begin_ == end_)
        if (readPiece() == 0) return false;
    return true;
}

bool ExerciseLineReader::peek(char& c) {
    if (!fill()) return false;
    c = chunk_[begin_];
    return true;
}

bool ExerciseLineReader::atEnd() {
    char c;
    return !peek(c) || c == kCtrlZ;
}

bool ExerciseLineReader::atEndOfFileMark() {
    char c;
    return peek(c) && c == kCtrlZ;
}

// Passes over a hole of a sparse file, all NUL bytes and so no line end, without
// reading it; a UTF-16 file's hole only between two characters, where its NUL
// bytes are NUL characters, half as many.
qint64 ExerciseLineReader::passHole() {
    auto* file = qobject_cast<QFileDevice*>(&device_);
    if (!file || (utf16_ && !utf16_->betweenCharacters())) return 0;
    const qint64 hole = surface::skipHole(*file);
    const qint64 characters = utf16_ ? hole / 2 : hole;
    taken_ += characters;
    return characters;
}

QByteArray ExerciseLineReader::readLine() {
    QByteArray line;
    lastLineLength_ = 0;
    char c;
    for (;;) {
        // The rest of a line cut short is not kept, so a hole needs no reading.
        if (begin_ == end_ && line.size() == kLongestLine) lastLineLength_ += passHole();
        if (!peek(c) || c == kCR || c == kLF || c == kCtrlZ) break;
        const char* from = chunk_.constData() + begin_;
        const auto size = static_cast<std::size_t>(end_ - begin_);
        const char* cr = static_cast<const char*>(std::memchr(from, kCR, size));
        const auto beforeCR = cr ? static_cast<std::size_t>(cr - from) : size;
        const char* lf = static_cast<const char*>(std::memchr(from, kLF, beforeCR));
        const auto beforeEnd = lf ? static_cast<std::size_t>(lf - from) : beforeCR;
        const char* ctrlZ = static_cast<const char*>(std::memchr(from, kCtrlZ, beforeEnd));
        const qsizetype n = ctrlZ ? ctrlZ - from : static_cast<qsizetype>(beforeEnd);
        if (line.size() < kLongestLine) line.append(from, std::min(n, kLongestLine - line.size()));
        lastLineLength_ += n;
        begin_ += n;
    }
    // CR LF is one line end, as are a lone CR and a lone LF.
    lastLineEnded_ = peek(c) && (c == kCR || c == kLF);
    if (lastLineEnded_) {
        ++begin_;
        if (c == kCR && peek(c) && c == kLF) ++begin_;
    }
    return line;
}

void ExerciseFileReader::open(const QString& path) {
    const surface::OpenedFile opened = surface::openRegularFileForReading(path);
    auto file = std::make_unique<QFile>();
    if (opened.fd < 0 ||
        !file->open(opened.fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        if (opened.fd >= 0) ::close(opened.fd);
        throw surface::Error(QStringLiteral("Cannot open file %1").arg(path));
    }
    file_ = std::move(file);
    lines_ = std::make_unique<ExerciseLineReader>(*file_);
}

void ExerciseFileReader::close() {
    lines_.reset();
    file_.reset();
}

bool ExerciseFileReader::atEnd() {
    if (!lines_) throw surface::Error(QStringLiteral("File not open"));
    return lines_->atEnd();
}

QByteArray ExerciseFileReader::readLine() {
    if (!lines_) throw surface::Error(QStringLiteral("File not open"));
    return lines_->readLine();
}

}  // namespace gridstudio
