// Teachers' editors end lines with CR LF, LF or a lone CR and may start the file with
// a byte-order mark, or write UTF-16; every line is one entry, and only a really
// empty line is an empty entry.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <QFile>
#include <QTemporaryDir>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "pointquest/level_reader.h"

namespace pointquest {
namespace {

// ASCII text as UTF-16 little-endian with its mark.
std::string utf16(std::string_view ascii) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) bytes += {c, '\0'};
    return bytes;
}

struct LineEndCase {
    std::string bytes;
    std::vector<std::string> lines;
};

class LevelLines : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LevelLines, SplitsAtEveryKindOfLineEnd) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("1.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes.data(), static_cast<qint64>(GetParam().bytes.size()));
    file.close();

    LevelFile level;
    level.bind(path.toStdString());
    ASSERT_TRUE(level.open());
    std::vector<std::string> lines;
    std::string line;
    while (!level.eof()) {
        level.readLine(line);
        lines.push_back(line);
    }
    EXPECT_EQ(lines, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Files, LevelLines,
    ::testing::Values(LineEndCase{"", {}}, LineEndCase{"(1,1)", {"(1,1)"}}, LineEndCase{"(1,1)\r\n", {"(1,1)"}},
                      LineEndCase{"(1,1)\r\n\r\n", {"(1,1)", ""}},
                      LineEndCase{"(1,1)\r\n\r\n(2,2)\r\n", {"(1,1)", "", "(2,2)"}},
                      LineEndCase{"(1,1)\n\n(2,2)", {"(1,1)", "", "(2,2)"}},
                      LineEndCase{"(1,1)\r\r(2,2)\r", {"(1,1)", "", "(2,2)"}},
                      LineEndCase{"(1,1)\n\r(2,2)", {"(1,1)", "", "(2,2)"}},  // LF, then a lone CR
                      LineEndCase{"\r\n", {""}}, LineEndCase{" \r\n", {" "}},
                      LineEndCase{"\xEF\xBB\xBF(1,1)\r\n(2,2)", {"(1,1)", "(2,2)"}}, LineEndCase{"\xEF\xBB\xBF", {}},
                      LineEndCase{"(1,1)\n\xEF\xBB\xBF(2,2)", {"(1,1)", "\xEF\xBB\xBF(2,2)"}},  // only at the start
                      LineEndCase{utf16("(1,1)\r\n\n(2,2)\r"), {"(1,1)", "", "(2,2)"}},
                      LineEndCase{"\xFE\xFF" + std::string("\0(\0"
                                                           "1\0,\0"
                                                           "1\0)\x22\x12",
                                                           12),
                                  {"(1,1)\xE2\x88\x92"}},
                      LineEndCase{std::string("(\0"
                                              "1\0)\0\n\0",
                                              8),
                                  {std::string("(\0"
                                               "1\0)\0",
                                               6),
                                   std::string(1, '\0')}}));

// Lines the game only counts are counted as reading them would, across the 64 KiB
// read-ahead, in files with holes (sparse files, whose NUL bytes end no line).
TEST(LevelFileTest, CountingTheLinesAgreesWithReadingThem) {
    std::mt19937 random(12);
    std::string mixed(200'000, 'a');
    for (char& c : mixed) c = "\r\na(1,2)"[random() % 8];
    struct Case {
        const char* what;
        std::string bytes;
        qint64 holeAt = -1;  // a hole of a megabyte at this place
        long lines;
    } cases[] = {
        {"mixed line ends", mixed, -1, -1},
        {"CR LF split by the read-ahead", std::string(65'535, 'a') + "\r\n(1,1)", -1, 2},
        {"a hole inside a line", "(1,1)\r\n(2\n(3,3)", 9, 3},
        {"a hole at the end", "(1,1)\r\n", 7, 2},
        {"UTF-16 across the read-ahead", utf16(mixed), -1, -1},
        {"a hole in UTF-16", utf16("(1,1)\r\n(2\n(3,3)"), 20, 3},
    };
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("1.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const std::size_t split = c.holeAt < 0 ? c.bytes.size() : static_cast<std::size_t>(c.holeAt);
        file.write(c.bytes.data(), static_cast<qint64>(split));
        if (c.holeAt >= 0) file.seek(file.pos() + (1 << 20));
        file.write(c.bytes.data() + split, static_cast<qint64>(c.bytes.size() - split));
        if (c.holeAt >= 0 && split == c.bytes.size()) file.resize(file.pos());
        file.close();

        LevelFile level;
        level.bind(path.toStdString());
        ASSERT_TRUE(level.open());
        long read = 0;
        for (std::string line; !level.eof(); ++read) level.readLine(line);
        ASSERT_TRUE(level.open());
        std::string first;
        level.readLine(first);
        EXPECT_EQ(1 + level.countLines(), read);
        if (c.lines >= 0) {
            EXPECT_EQ(read, c.lines);
        }
    }
}

// A network or user-space file system may give a file whose reads never end: the
// game counts its lines no further than the reader reads any file, and says so.
TEST(LevelFileTest, ALevelWhoseReadsNeverEndIsCountedOnlySoFar) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    std::thread writer([fd = ends[1]] {
        std::string lines;
        for (int i = 0; i < 1000; ++i) lines += "(1,1)\r\n";
        while (::send(fd, lines.data(), lines.size(), MSG_NOSIGNAL) > 0) {
        }
        ::close(fd);
    });
    LevelFile level;
    ASSERT_TRUE(level.open(ends[0]));
    std::string line;
    level.readLine(line);
    EXPECT_EQ(line, "(1,1)");
    const long counted = level.countLines();
    EXPECT_TRUE(level.stoppedShort());
    EXPECT_TRUE(level.eof());
    EXPECT_FALSE(level.failed());
    EXPECT_GE(counted, surface::TextLineReader::kMostBytesRead / 7 - 1);
    EXPECT_LE(counted, surface::TextLineReader::kMostBytesRead / 7 + 1);
    level.close();  // the writer's next send fails
    writer.join();
}

TEST(LevelFileTest, AMissingFileDoesNotOpen) {
    QTemporaryDir folder;
    LevelFile level;
    level.bind(folder.filePath(QStringLiteral("missing.txt")).toStdString());
    EXPECT_FALSE(level.open());
}

}  // namespace
}  // namespace pointquest
