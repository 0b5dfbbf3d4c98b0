/*
 * Cuts the bytes of an exercise file into lines, with the open file held beside its line reader.
 * Each look at a byte goes through peek(), which calls fill() once the read-ahead between begin_
 * and end_ is used up, so line ends are found alike wherever a chunk stops. ExerciseFileReader
 * passes its calls on to the line reader and throws on a read or an end check before open() has
 * succeeded.
 */
#include "gridstudio/exercise_file.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "surface/errors.h"
#include "surface/regular_file.h"

namespace gridstudio {
namespace {
constexpr char kCR = '\r', kLF = '\n', kCtrlZ = '\x1A';

[[noreturn]] void readFailed(const QIODevice& device) {
    throw surface::Error(QStringLiteral("Read error: %1").arg(device.errorString()));
}
}  // namespace

bool ExerciseLineReader::fill() {
    if (begin_ < end_) return true;
    // Large steps for large files; a small file costs no more than its size.
    constexpr qint64 kStep = 64 * 1024;
    // A sequential device has no useful size, so it is asked for a whole step. The lower bound of
    // 1 below still makes a read at the apparent end, and a read of 0 bytes is what reports the
    // end.
    const qint64 left = device_.isSequential() ? kStep : device_.size() - device_.pos();
    chunk_.resize(static_cast<qsizetype>(std::clamp<qint64>(left, 1, kStep)));
    const qint64 got = device_.read(chunk_.data(), chunk_.size());
    if (got < 0) readFailed(device_);
    begin_ = 0;
    end_ = got;
    return got > 0;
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

QByteArray ExerciseLineReader::readLine() {
    QByteArray line;
    lastLineLength_ = 0;
    char c;
    for (;;) {
        // The rest of a line cut short is not kept: a hole of a sparse file, all NUL
        // bytes and so no line end, is passed over without reading it.
        if (begin_ == end_ && line.size() == kLongestLine)
            if (auto* file = qobject_cast<QFileDevice*>(&device_)) lastLineLength_ += surface::skipHole(*file);
        // A Ctrl-Z is not consumed, so atEnd() stays true and further calls give empty lines. Past
        // this test the next byte belongs to the line, so n is at least 1 and the loop advances.
        if (!peek(c) || c == kCR || c == kCtrlZ) break;
        const char* from = chunk_.constData() + begin_;
        const auto size = static_cast<std::size_t>(end_ - begin_);
        const char* cr = static_cast<const char*>(std::memchr(from, kCR, size));
        const auto beforeCR = cr ? static_cast<std::size_t>(cr - from) : size;
        const char* ctrlZ = static_cast<const char*>(std::memchr(from, kCtrlZ, beforeCR));
        const qsizetype n = ctrlZ ? ctrlZ - from : static_cast<qsizetype>(beforeCR);
        // A line of 5000 bytes is returned as its first 4096, while lastLineLength_ reaches 5000.
        if (line.size() < kLongestLine) line.append(from, std::min(n, kLongestLine - line.size()));
        lastLineLength_ += n;
        begin_ += n;
    }
    if (peek(c) && c == kCR) {
        ++begin_;
        // This peek may load the next chunk, so a CR LF pair split between two chunks is still one
        // line end.
        if (peek(c) && c == kLF) ++begin_;
    }
    return line;
}

void ExerciseFileReader::open(const QString& path) {
    const surface::OpenedFile opened = surface::openRegularFileForReading(path);
    auto file = std::make_unique<QFile>();
    if (opened.fd < 0 || !file->open(opened.fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        if (opened.fd >= 0) ::close(opened.fd);
        throw surface::Error(QStringLiteral("Cannot open file %1").arg(path));
    }
    // Replaced only once the new file is open: a failed open() leaves the earlier file and its
    // reader in use.
    file_ = std::move(file);
    lines_ = std::make_unique<ExerciseLineReader>(*file_);
}

void ExerciseFileReader::close() {
    // The line reader holds a reference to the file, so it goes first.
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
