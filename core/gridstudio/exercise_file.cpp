/*
 * Turns read failures of the line reader into exceptions and ties that reader to the studio's open
 * file. A file must be opened before atEnd or readLine, which throw otherwise; the point counter
 * catches these errors and keeps the count reached so far.
 */
#include "gridstudio/exercise_file.h"

#include <unistd.h>

#include "gridstudio/exercise_line.h"
#include "surface/error.h"
#include "surface/regular_file.h"

namespace gridstudio {

void ExerciseLineReader::throwOnFailure() const {
    if (lines_.failed()) throw surface::Error(QStringLiteral("Read error: %1").arg(lines_.errorString()));
}

bool ExerciseLineReader::atEnd() {
    // Looking for the end may itself read the device, so failure is checked afterwards.
    const bool end = lines_.atEnd();
    throwOnFailure();
    return end;
}

QByteArray ExerciseLineReader::readLine() {
    QByteArray line;
    lines_.readLine(line);
    // Gives the full length and also moves past the tail, so that the rest of a cut line is not
    // returned as a line of its own.
    lastLineLength_ = lines_.passRestOfLine();
    throwOnFailure();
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
    // The reader refers to the file, so it goes first.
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

int ExercisePointCount(const QString& path) {
    int points = 0;
    try {
        ExerciseFileReader file;
        file.open(path);
        for (int line = 0; line < kCountedLines && !file.atEnd(); ++line) {
            ExerciseTarget target;
            const QByteArray text = file.readLine();
            if (!file.lastLineCut() && ParseExerciseText(text, target)) ++points;
        }
    } catch (const surface::Error&) {
        // What could be read counts.
    }
    return points;
}

}  // namespace gridstudio
