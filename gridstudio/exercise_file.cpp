#include "gridstudio/exercise_file.h"

#include "surface/errors.h"

namespace gridstudio {
namespace {
constexpr char kCR = '\r', kLF = '\n', kCtrlZ = '\x1A';

[[noreturn]] void readFailed(const QIODevice& device) {
    throw surface::Error(QStringLiteral("Read error: %1").arg(device.errorString()));
}
}  // namespace

bool ExerciseLineReader::peek(char& c) {
    const qint64 got = device_.peek(&c, 1);
    if (got < 0) readFailed(device_);
    return got == 1;
}

bool ExerciseLineReader::atEnd() {
    char c;
    return !peek(c) || c == kCtrlZ;
}

QByteArray ExerciseLineReader::readLine() {
    QByteArray line;
    char c;
    while (peek(c) && c != kCR && c != kCtrlZ) {
        // Read the run up to the next line end in one go: files may be large.
        const QByteArray chunk = device_.peek(64 * 1024);
        qsizetype n = 0;
        while (n < chunk.size() && chunk[n] != kCR && chunk[n] != kCtrlZ) ++n;
        line += chunk.left(n);
        if (device_.skip(n) != n) readFailed(device_);
    }
    if (peek(c) && c == kCR) {
        device_.skip(1);
        if (peek(c) && c == kLF) device_.skip(1);
    }
    return line;
}

void ExerciseFileReader::open(const QString& path) {
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw surface::Error(QStringLiteral("Cannot open file %1: %2").arg(path, file->errorString()));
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
