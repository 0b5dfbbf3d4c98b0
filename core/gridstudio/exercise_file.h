#pragma once
// Reading a teacher's exercise file line by line: a line ends at CR LF, at a lone CR
// or at a lone LF, whatever editor wrote the file; Ctrl-Z ends the file, and the
// last line needs no line end. A byte-order mark at the start is passed over, and a
// file with a UTF-16 mark is read as the text it holds (surface/text_encoding.h).
#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>

#include "surface/text_encoding.h"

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
    // Whether the reading stopped at a Ctrl-Z, and passing over it, for a reader
    // that wants to know what the studio never reads.
    bool atEndOfFileMark();
    void passEndOfFileMark() { ++begin_; }
    // Whether the line read last ended with a line end, not at the file's end or at
    // a Ctrl-Z.
    bool lastLineEnded() const { return lastLineEnded_; }
    // The next line without its line end, cut at kLongestLine. Throws surface::Error
    // when reading fails.
    QByteArray readLine();
    // The whole length of the line read last, and whether it was cut: a cut line
    // is never a valid one, whatever its start says.
    qint64 lastLineLength() const { return lastLineLength_; }
    bool lastLineCut() const { return lastLineLength_ > kLongestLine; }
    // Where in the text the next line starts, counted in bytes past the byte-order
    // mark (of the UTF-8 the text is turned into, for a UTF-16 file); the device
    // itself has read ahead.
    qint64 position() const { return taken_ - (end_ - begin_); }

private:
    bool peek(char& c);
    bool fill();
    // Reads the next piece of the device into chunk_, turned into UTF-8 for a UTF-16
    // file; the mark is looked for in the first piece. The bytes read, 0 at the end.
    qint64 readPiece();
    // How many bytes of text a hole of a sparse file at the device's position held.
    qint64 passHole();
    QIODevice& device_;
    bool started_ = false;
    std::optional<surface::Utf16Decoder> utf16_;
    QByteArray raw_;    // a UTF-16 file's piece before it is turned into UTF-8
    qint64 taken_ = 0;  // bytes of text put into chunk_ so far
    bool lastLineEnded_ = false;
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
    bool lastLineEnded() const { return lines_ && lines_->lastLineEnded(); }
    bool atEndOfFileMark() { return lines_ && lines_->atEndOfFileMark(); }
    void passEndOfFileMark() {
        if (lines_) lines_->passEndOfFileMark();
    }

private:
    std::unique_ptr<QFile> file_;
    std::unique_ptr<ExerciseLineReader> lines_;
};

}  // namespace gridstudio
