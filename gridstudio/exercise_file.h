#pragma once
// Reading a teacher's exercise file line by line, as the studio has always read it:
// a line ends at a carriage return, a line feed right after the carriage return
// belongs to the line end, a bare line feed is an ordinary character of the line,
// Ctrl-Z ends the file, and the last line needs no line end.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

namespace gridstudio {

// Splits the bytes of any device the same way. A line is kept up to kLongestLine
// bytes, so that a file of any size costs the same memory; the rest of a longer line
// is read past.
class ExerciseLineReader {
public:
    // No exercise line is near this long.
    static constexpr qsizetype kLongestLine = 4096;

    explicit ExerciseLineReader(QIODevice& device) : device_(device) {}
    // True at the end of the file or right before a Ctrl-Z.
    bool atEnd();
    // The next line without its line end, cut at kLongestLine. Throws surface::Error
    // when reading fails.
    QByteArray readLine();
    // The whole length of the line read last, and whether it was cut: a cut line
    // is never a valid one, whatever its start says.
    qint64 lastLineLength() const { return lastLineLength_; }
    bool lastLineCut() const { return lastLineLength_ > kLongestLine; }
    // Where in the device the next line starts; the device itself has read ahead.
    qint64 position() const { return device_.pos() - (end_ - begin_); }

private:
    bool peek(char& c);
    bool fill();
    QIODevice& device_;
    // The device is read in large steps, as files may be huge; the lines are cut
    // from this read-ahead.
    QByteArray chunk_;
    qsizetype begin_ = 0, end_ = 0;
    qint64 lastLineLength_ = 0;
};

// The open exercise file of the studio.
class ExerciseFileReader {
public:
    // Throws surface::Error when the file cannot be opened for reading or is no
    // regular file (surface/regular_file.h).
    void open(const QString& path);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    bool atEnd();
    QByteArray readLine();
    bool lastLineCut() const { return lines_ && lines_->lastLineCut(); }
    qint64 lastLineLength() const { return lines_ ? lines_->lastLineLength() : 0; }
    // Where the next line starts.
    qint64 position() const { return lines_ ? lines_->position() : 0; }

private:
    std::unique_ptr<QFile> file_;
    std::unique_ptr<ExerciseLineReader> lines_;
};

}  // namespace gridstudio
