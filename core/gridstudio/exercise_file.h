#pragma once
// Reading a teacher's exercise file line by line, by the teachers'-file reader
// (surface/text_lines.h): a line ends at CR LF, at a lone CR or at a lone LF,
// whatever editor wrote the file; a byte-order mark is passed over, UTF-16 with its
// mark is read as its text. A Ctrl-Z ends the file, and the last line needs no line
// end.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

#include "surface/text_lines.h"

namespace gridstudio {

// Splits the bytes of any device the same way. A line is kept up to kLongestLine
// bytes; the rest of a longer line is read past at once, so that its length is
// known.
class ExerciseLineReader {
public:
    // No exercise line is near this long.
    static constexpr qsizetype kLongestLine = surface::TextLineReader::kLongestLine;

    explicit ExerciseLineReader(QIODevice& device) : source_(device), lines_(source_, {.endOfFileMark = true}) {}
    // True at the end of the file or right before a Ctrl-Z. Throws surface::Error
    // when reading fails.
    bool atEnd();
    // Whether the reading stopped at a Ctrl-Z, and passing over it, for a reader
    // that wants to know what the studio never reads.
    bool atEndOfFileMark() { return lines_.atEndOfFileMark(); }
    void passEndOfFileMark() { lines_.passEndOfFileMark(); }
    // Whether the line read last ended with a line end, not at the file's end or at
    // a Ctrl-Z.
    bool lastLineEnded() const { return lines_.lastLineEnded(); }
    // The next line without its line end, cut at kLongestLine. Throws surface::Error
    // when reading fails.
    QByteArray readLine();
    // The whole length of the line read last, and whether it was cut: a cut line
    // is never a valid one, whatever its start says.
    qint64 lastLineLength() const { return lastLineLength_; }
    bool lastLineCut() const { return lastLineLength_ > kLongestLine; }
    // Where in the text the next line starts, counted in bytes past the byte-order
    // mark (of the UTF-8 the text is turned into, for a UTF-16 file).
    qint64 position() const { return lines_.position(); }
    // Whether the file went on past what the reader reads of any file.
    bool stoppedShort() const { return lines_.stoppedShort(); }

private:
    void throwOnFailure() const;
    surface::DeviceSource source_;
    surface::TextLineReader lines_;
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
    bool lastLineEnded() const { return lines_ && lines_->lastLineEnded(); }
    bool atEndOfFileMark() { return lines_ && lines_->atEndOfFileMark(); }
    void passEndOfFileMark() {
        if (lines_) lines_->passEndOfFileMark();
    }
    bool stoppedShort() const { return lines_ && lines_->stoppedShort(); }

private:
    std::unique_ptr<QFile> file_;
    std::unique_ptr<ExerciseLineReader> lines_;
};

// How many of the file's lines the studio accepts as points, for the class journal;
// 0 for a file it cannot read. A file of more lines than any exercise is counted
// no further than kCountedLines, so that opening it costs no more than a look.
inline constexpr int kCountedLines = 10000;
int ExercisePointCount(const QString& path);

}  // namespace gridstudio
