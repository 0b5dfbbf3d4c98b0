// The teachers'-file reader against files that never end and files that report no
// size: it reads in blocks, and no further than its bound, whatever the source does.
#include <gtest/gtest.h>

#include <QBuffer>
#include <algorithm>
#include <cstring>

#include "surface/text_lines.h"

namespace surface {
namespace {

// A source whose reads never end, as a network or user-space file system may give:
// the pattern over and over.
class Endless final : public ByteSource {
public:
    explicit Endless(const QByteArray& pattern)
        : size_(pattern.size()), block_(pattern.repeated(TextLineReader::kBlock / pattern.size() + 2)) {}
    qint64 read(char* into, qint64 most) override {
        const qint64 from = given_ % size_;
        const qint64 n = std::min(most, block_.size() - from);
        std::memcpy(into, block_.constData() + from, static_cast<std::size_t>(n));
        given_ += n;
        return n;
    }
    qint64 given_ = 0;

private:
    qint64 size_;
    QByteArray block_;  // the pattern over and over, a block's worth and more
};

TEST(TextLineReader, AFileWhoseReadsNeverEndIsReadNoFurtherThanTheBound) {
    struct Case {
        const char* what;
        QByteArray pattern;
        bool count;  // counts the lines, or reads one line to its end
    } cases[] = {
        {"lines counted", "(1,1)\r\n", true},
        {"one line without an end", "7", false},
        {"one line without an end, counted", "7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Endless source(c.pattern);
        TextLineReader lines(source, {});
        if (c.count) {
            EXPECT_GE(lines.countLines(), c.pattern.count('\n') * (TextLineReader::kMostBytesRead / c.pattern.size()));
        } else {
            QByteArray line;
            EXPECT_TRUE(lines.readLine(line));
            EXPECT_EQ(line, QByteArray(TextLineReader::kLongestLine, '7'));
            EXPECT_GE(lines.passRestOfLine(), TextLineReader::kMostBytesRead);
            EXPECT_FALSE(lines.lastLineEnded());
        }
        EXPECT_TRUE(lines.atEnd());
        EXPECT_TRUE(lines.stoppedShort());
        EXPECT_FALSE(lines.failed());
        EXPECT_LE(source.given_, TextLineReader::kMostBytesRead + 1);
    }
}

TEST(TextLineReader, AFileThatEndsRightAtTheBoundIsNoneCutShort) {
    const qint64 bound = 1 << 20;
    QByteArray bytes = QByteArray("1;1\r\n").repeated(bound / 5);
    bytes += QByteArray(bound - bytes.size(), '2');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    DeviceSource source(buffer);
    TextLineReader lines(source, {}, bound);
    EXPECT_EQ(lines.countLines(), bound / 5 + 1);
    EXPECT_FALSE(lines.stoppedShort());
}

// Files of /proc and some user-space file systems report the size 0 and hold text
// all the same.
class SizeUnknown final : public QBuffer {
public:
    using QBuffer::QBuffer;
    qint64 size() const override { return 0; }
    qint64 bytesAvailable() const override { return 0; }
    int reads = 0;

protected:
    qint64 readData(char* data, qint64 most) override {
        ++reads;
        return QBuffer::readData(data, most);
    }
};

TEST(TextLineReader, AFileThatReportsNoSizeIsReadInBlocks) {
    QByteArray bytes = QByteArray("3;4\r\n").repeated(200'000);  // a megabyte
    SizeUnknown device(&bytes);
    device.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    DeviceSource source(device);
    TextLineReader lines(source, {.endOfFileMark = true});
    QByteArray line;
    qint64 read = 0;
    for (; !lines.atEnd(); ++read) lines.readLine(line);
    EXPECT_EQ(read, 200'000);
    EXPECT_EQ(line, "3;4");
    EXPECT_LE(device.reads, bytes.size() / TextLineReader::kBlock + 3);
}

}  // namespace
}  // namespace surface
