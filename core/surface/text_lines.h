#pragma once
// One line reader for the teachers' files of both programs and the checker. Teachers
// edit them with whatever editor they have, so a line may end with CR LF, LF or a
// lone CR; the line end is not part of the line. A byte-order mark at the start is
// passed over, and a file with a UTF-16 mark is read as the text it holds
// (text_encoding.h). What the programs read differently is asked for in LineRules.
//
// A file of any size costs the same memory: the source is read in blocks into a
// buffer of fixed size, a line is kept up to kLongestLine bytes, and the rest of a
// longer line is only passed over, holes of a sparse file without reading them. A
// file whose reads never end (a network or user-space file system, a file that
// grows as fast as it is read) is read no further than kMostBytesRead.
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <optional>

#include "surface/text_encoding.h"

namespace surface {

// Where a reader's bytes come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to most bytes into `into`: how many, 0 at the end, -1 on a failure.
    virtual qint64 read(char* into, qint64 most) = 0;
    // Goes past a hole of a sparse file at the place reached, without reading it
    // (its bytes all read as NUL); returns how many bytes it passed over.
    virtual qint64 passHole() { return 0; }
    // Why the last read failed, in the system's words.
    virtual QString errorString() const { return {}; }
};

// An open descriptor, read where it stands; the caller keeps and closes it.
class DescriptorSource final : public ByteSource {
public:
    explicit DescriptorSource(int fd) : fd_(fd) {}
    qint64 read(char* into, qint64 most) override;
    qint64 passHole() override;
    QString errorString() const override;

private:
    int fd_;
    int error_ = 0;
};

// A Qt device open for reading; holes are passed over on a file opened unbuffered.
class DeviceSource final : public ByteSource {
public:
    explicit DeviceSource(QIODevice& device) : device_(device) {}
    qint64 read(char* into, qint64 most) override { return device_.read(into, most); }
    qint64 passHole() override;
    QString errorString() const override { return device_.errorString(); }

private:
    QIODevice& device_;
};

struct LineRules {
    // A Ctrl-Z (code 26) ends the text, as old DOS editors wrote it at the end.
    bool endOfFileMark = false;
};

class TextLineReader {
public:
    // No line of a level or an exercise is near this long; a longer one is cut here.
    static constexpr qsizetype kLongestLine = 4096;
    // Thousands of times any file a teacher writes, and read in well under a second
    // from a local disk; past it the text is taken to end.
    static constexpr qint64 kMostBytesRead = qint64{64} << 20;
    // Each read asks for this much, whatever size the file reports: files of
    // /proc and some user-space file systems report 0.
    static constexpr qint64 kBlock = 64 * 1024;

    TextLineReader(ByteSource& source, LineRules rules, qint64 mostBytesRead = kMostBytesRead);
    TextLineReader(const TextLineReader&) = delete;
    TextLineReader& operator=(const TextLineReader&) = delete;

    // True when no line is left: at the end of the text, after a failure, past
    // kMostBytesRead, or right before a Ctrl-Z that ends the text.
    bool atEnd();
    // Whether the reading stopped at a Ctrl-Z that ends the text, and passing over
    // it, for a reader that wants to know what the studio never reads.
    bool atEndOfFileMark();
    void passEndOfFileMark();

    // Reads the next line into line, without its line end; true when the line is
    // longer than kLongestLine, and line holds its start only. The rest of such a
    // line is passed over only when it is asked for (passRestOfLine) or the next
    // line is: a load that stops at this line never reads the rest of a huge file.
    bool readLine(QByteArray& line);
    // Passes over the rest of the line read last; returns its whole length.
    qint64 passRestOfLine();
    // Whether the line read last ended with a line end, not at the text's end or at
    // a Ctrl-Z; once its rest has been passed over.
    bool lastLineEnded() const { return lastLineEnded_; }

    // Counts the lines from here to the end, as readLine would read them, reading
    // past them.
    qint64 countLines();

    // Where in the text the next line starts, counted in bytes past the byte-order
    // mark (of the UTF-8 the text is turned into, for a UTF-16 file).
    qint64 position() const { return taken_ - (end_ - begin_); }
    // Whether a read failed; the text ends there.
    bool failed() const { return failed_; }
    QString errorString() const { return source_.errorString(); }
    // Whether the text went on past kMostBytesRead, where the reader stopped.
    bool stoppedShort() const { return stoppedShort_; }

private:
    bool fill();
    qint64 readBlock(char* into, qint64 most);
    void lookForMark();
    // The first byte in [begin_, end_) that ends a line or the text, or end_.
    qsizetype stopIn() const;
    // Passes over the line end at begin_; false when the text ends there instead.
    bool passLineEnd();
    qint64 passHole();

    ByteSource& source_;
    LineRules rules_;
    qint64 mostBytesRead_;
    bool started_ = false;
    std::optional<Utf16Decoder> utf16_;
    QByteArray raw_;    // a UTF-16 file's block before it is decoded
    QByteArray chunk_;  // the text read ahead, as UTF-8
    qsizetype begin_ = 0, end_ = 0;
    qint64 taken_ = 0;      // bytes of text put into chunk_ so far, and of holes
    qint64 bytesRead_ = 0;  // bytes taken from the source
    qint64 lastLength_ = 0;
    bool inLongLine_ = false;
    bool lastLineEnded_ = false;
    bool failed_ = false;
    bool stoppedShort_ = false;
};

}  // namespace surface
