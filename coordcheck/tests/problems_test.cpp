// The problems the checker finds, each on the line where the teacher mends it, in
// small files written as teachers' editors write them.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <ostream>
#include <vector>

#include "coordcheck/exercise_check.h"
#include "coordcheck/file_encoding.h"
#include "coordcheck/level_check.h"

namespace coordcheck {
namespace {

using K = ProblemKind;

struct Found {
    int line;
    ProblemKind kind;
    bool operator==(const Found&) const = default;
};

// Lets a failed comparison print lines and kinds instead of raw bytes. It must stay in the
// namespace of Found, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Found& f) {
    return out << "{line " << f.line << ", kind " << static_cast<int>(f.kind) << "}";
}

// The order of the report is kept, so a case also fails when the right problems come in the wrong
// order. Problems that are only counted do not appear here.
std::vector<Found> found(const FileReport& report) {
    std::vector<Found> all;
    for (const Problem& p : report.problems) all.push_back({p.line, p.kind});
    return all;
}

struct Case {
    const char* what;
    QByteArray file;
    std::vector<Found> expected;
};

QByteArray repeatedLines(const char* line, int count) { return QByteArray(line).repeated(count); }

// UTF-32 of either byte order, with its mark or without.
QByteArray utf32(const char16_t* text, QSysInfo::Endian order, bool mark) {
    QByteArray bytes;
    for (const QChar c : (mark ? QStringLiteral("\uFEFF") : QString()) + QString::fromUtf16(text)) {
        // Each QChar fills one four-byte unit with the upper two bytes zero, which is right for
        // characters outside the surrogate range. "(" becomes 00 00 00 28 in big-endian order and
        // 28 00 00 00 in little-endian order.
        const char unit[4] = {0, 0, static_cast<char>(c.unicode() >> 8), static_cast<char>(c.unicode() & 0xFF)};
        for (int i = 0; i < 4; ++i) bytes += unit[order == QSysInfo::BigEndian ? i : 3 - i];
    }
    return bytes;
}

// The mark written is the little-endian one, while utf16() gives the units in the machine's own
// order, so the two agree on a little-endian machine. The cases without a mark drop these two
// bytes with mid(2).
QByteArray utf16(const char16_t* text) {
    const QString s = QString::fromUtf16(text);
    return QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

TEST(LevelProblems, EachOnItsLine) {
    const Case cases[] = {
        {"any line end the game reads, and the board's corners", "(0,0)\r\n(16,16)\n\n(8,3)\r(9,4)", {}},
        {"a line that stops the load", "(1,1)\r\n(3;4)\r\n(5,5)\r\n", {{2, K::LoadStops}}},
        {"a blank after the closing parenthesis", "(1,1)\r\n(2,2) \r\n", {{2, K::LoadStops}}},
        {"points off the board, also one a pupil could still hit at the edge",
         "(1,1)\r\n(17,3)\r\n(3,-1)\r\n(3,17)\r\n",
         {{2, K::PointOffPlane}, {3, K::PointOffPlane}, {4, K::PointOffPlane}}},
        {"x = -1, which plays as a break", "(1,1)\r\n(-1,5)\r\n(2,2)\r\n", {{2, K::PointReadAsBreak}}},
        {"100 entries are all played", repeatedLines("(1,1)\r\n", 100), {}},
        {"entry 101 is not", repeatedLines("(1,1)\r\n", 101), {{101, K::TooManyEntries}}},
        {"a bad line past entry 100 is never read",
         repeatedLines("(1,1)\r\n", 100) + "(3;4)\r\n",
         {{101, K::TooManyEntries}}},
        {"breaks passed over: at the start, several in a row, at the end; a single one is a stroke's end",
         "\r\n\r\n(1,1)\r\n(2,2)\r\n\r\n\r\n\r\n(3,3)\r\n\r\n(4,4)\r\n\r\n",
         {{1, K::SkippedBreak}, {5, K::SkippedBreak}, {11, K::SkippedBreak}}},
        {"breaks before a line that stops the load are not the level's end",
         "(1,1)\r\n\r\n(x,1)\r\n",
         {{3, K::LoadStops}}},
        {"only breaks", "\r\n\r\n", {{0, K::NoPoints}}},
        {"an empty file", "", {{0, K::NoPoints}}},
        {"a byte-order mark is passed over", "\xEF\xBB\xBF(1,1)\r\n(2,2)\r\n", {}},
        {"UTF-16 with its mark reads as its text", utf16(u"(1,1)\r\n(2,2)\r\n"), {}},
        {"UTF-16 without a mark is named once, not line by line", utf16(u"(1,1)\r\n(2,2)\r\n").mid(2), {{1, K::Utf16}}},
        {"NUL bytes alone are no UTF-16", QByteArray(16, '\0') + "\r\n", {{1, K::LoadStops}}},
        {"UTF-32 with its mark is named, not taken for UTF-16",
         utf32(u"(1,1)\r\n", QSysInfo::LittleEndian, true),
         {{1, K::Utf32}}},
        {"UTF-32 without a mark is named too", utf32(u"(1,1)\r\n", QSysInfo::BigEndian, false), {{1, K::Utf32}}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("1.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        // The check also opens the path itself, so the bytes must have left the buffer by then.
        file.close();
        const std::optional<FileReport> report = checkLevel(path, c.file);
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(found(*report), c.expected);
    }
}

// The bytes are empty here as in the case of an empty file, but that one gets a report saying
// there are no points. No report at all means that the path could not be opened.
TEST(LevelProblems, AFileTheGameCannotOpenHasNoReport) {
    EXPECT_FALSE(checkLevel(QStringLiteral("/nonexistent/1.txt"), {}).has_value());
}

TEST(ExerciseProblems, EachOnItsLine) {
    const Case cases[] = {
        {"the plane's corners, signs and zeros, a lone CR, no line end at the end",
         "-3;4#\r\n5;7\r\n+03;-004#\r-21;-20\r\n21;20",
         {}},
        {"a first point without #", "5;7\r\n-3;4\r\n", {{1, K::FirstPointJoined}}},
        {"the first point placed is the first valid line",
         "3; 4\r\n5;7\r\n6;6\r\n",
         {{1, K::InvalidLine}, {2, K::FirstPointJoined}}},
        {"lines the pupil sees as wrong data",
         "1;1#\r\n3,4\r\n3\r\n(3;4)\r\n\r\n",
         {{2, K::InvalidLine}, {3, K::InvalidLine}, {4, K::InvalidLine}, {5, K::InvalidLine}}},
        {"points outside the plane",
         "1;1#\r\n22;0\r\n0;21\r\n-21;-21\r\n-3;4;50\r\n",
         {{2, K::PointOffPlane}, {3, K::PointOffPlane}, {4, K::PointOffPlane}, {5, K::PointOffPlane}}},
        {"accepted lines that do not spell the point read",
         "1;1#\r\n-3;4;5\r\n5-;3\r\n2;2##\r\n",
         {{2, K::ReadAsOtherPoint}, {3, K::ReadAsOtherPoint}, {4, K::ReadAsOtherPoint}}},
        {"mixed line ends, numbered as the editor shows them", "1;1#\r\n2;2\n3;3\r4; 4\r\n", {{4, K::InvalidLine}}},
        {"a byte-order mark is passed over",
         "\xEF\xBB\xBF"
         "1;1#\n2;2#\n",
         {}},
        {"UTF-16 with its mark reads as its text", utf16(u"1;1#\r\n2;2\r\n"), {}},
        {"UTF-16 without a mark is named once, not line by line", utf16(u"1;1#\r\n2;2\r\n").mid(2), {{1, K::Utf16}}},
        {"UTF-32 is named", utf32(u"1;1#\r\n2;2\r\n", QSysInfo::LittleEndian, false), {{1, K::Utf32}}},
        {"# before the numbers is told where it belongs, not to add another",
         "#-6;0\r\n1;1\r\n",
         {{1, K::ReadAsOtherPoint}}},
        {"Ctrl-Z ends the file",
         "1;1#\r\n\x1A"
         "2;2\r\n",
         {{2, K::EndOfFileMark}}},
        {"Ctrl-Z as the last character hides nothing", "1;1#\r\n\x1A", {}},
        {"an empty file", "", {{0, K::NoPoints}}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("task.txt"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.file);
        file.close();
        const std::optional<FileReport> report = checkExercise(path, c.file);
        ASSERT_TRUE(report.has_value());
        EXPECT_EQ(found(*report), c.expected);
    }
}

TEST(ExerciseProblems, PastTheFirstHundredTheyAreCountedNotListed) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("task.txt"));
    const QByteArray bytes = "1;1#\r\n" + QByteArray("x\r\n").repeated(250);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const std::optional<FileReport> report = checkExercise(path, bytes);
    ASSERT_TRUE(report.has_value());
    EXPECT_EQ(report->problems.size(), kListedProblems);
    EXPECT_EQ(report->problems.back().line, 101);
    EXPECT_EQ(report->unlistedProblems, 150);
    EXPECT_EQ(report->lines, 251);
}

TEST(FileKind, IsWhatMostLinesLookLike) {
    // Two lines with a comma outweigh one with a semicolon, so a few mistakes do not change the
    // kind.
    EXPECT_EQ(kindByContent("(1,1)\r\n(2,2)\r\n(3;4)\r\n"), FileKind::Level);
    // Only the studio writes ";": brackets around it make no level.
    EXPECT_EQ(kindByContent("(-6;0)#\r\n(5;7)\r\n"), FileKind::Exercise);
    // Blank lines have no vote.
    EXPECT_EQ(kindByContent("1,1\n\n2,2"), FileKind::Level);
    EXPECT_EQ(kindByContent("1;1#\r3,4\r2;2\r"), FileKind::Exercise);
    EXPECT_EQ(kindByContent(utf16(u"1;1#\r\n")), FileKind::Exercise);
    // One line of each sort is a tie, and a tie gives no answer rather than a guess.
    EXPECT_EQ(kindByContent("5;7\r\n3,4\r\n"), std::nullopt);
    EXPECT_EQ(kindByContent("\r\n\r\n"), std::nullopt);
}

}  // namespace
}  // namespace coordcheck
