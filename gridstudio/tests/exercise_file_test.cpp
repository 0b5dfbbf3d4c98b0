// How a teacher's exercise file falls apart into lines: the line ends, the end of the
// file and the encodings that teachers' editors write.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "gridstudio/exercise_file.h"
#include "surface/error.h"

namespace gridstudio {
namespace {

// Writes chosen bytes to a temporary file and compares the lines the reader makes of them with the
// expected ones. linesOf takes the reader from open through atEnd and readLine to close, and a
// table of files runs through it. Two further tests use the reader directly: one for lines cut at
// the longest length, one for files that cannot be opened or read. The reader throws on failure,
// so linesOf checks nothing itself and the exception fails the test.
QList<QByteArray> linesOf(const QString& path) {
    ExerciseFileReader file;
    file.open(path);
    QList<QByteArray> lines;
    while (!file.atEnd()) lines << file.readLine();
    file.close();
    return lines;
}

// The bytes of a literal that holds NUL bytes.
template <std::size_t N>
QByteArray withNul(const char (&bytes)[N]) {
    // Passing the length keeps the inner NULs, where a plain C string would end at the first one.
    // N counts the NUL that ends the literal, so "1\0;\0" has N = 5 and gives 4 bytes.
    return QByteArray(bytes, N - 1);
}

struct FileCase {
    const char* what;
    QByteArray bytes;
    QList<QByteArray> lines;
};

// A line that crosses the reader's 64 KiB read-ahead several times; it is kept by
// its start.
const QByteArray kLongLine = QByteArray(200'000, '7') + ";1";
// The closing ";1" lies far beyond the kept part, so the expected line is digits alone.
const QByteArray kLongLineKept = kLongLine.left(ExerciseLineReader::kLongestLine);

// Literals are split after a hex escape because the escape would swallow following hex digits:
// "\x1A" "3" must not become one escape. Two rows are sized to the 64 KiB read-ahead. In the split
// UTF-16 row, mark, letters and CR take 2 + 65530 + 2 = 65534 bytes, so the first half of the
// surrogate pair fills the block and the second half opens the next. In the CR row, 65536 digits
// fill the block and CR LF starts the next.
const FileCase kFiles[] = {
    {"CR LF", "-3;4#\r\n5;7\r\n", {"-3;4#", "5;7"}},
    {"CR alone", "-3;4#\r5;7\r", {"-3;4#", "5;7"}},
    {"LF alone", "-3;4#\n5;7\n", {"-3;4#", "5;7"}},
    {"LF before CR is two line ends", "1;2\n\r3;4", {"1;2", "", "3;4"}},
    {"only the LF right after a CR belongs to its line end", "1;2\r\n\n3;4", {"1;2", "", "3;4"}},
    {"mixed", "1;2\r\n3;4\n5;6\r7;8", {"1;2", "3;4", "5;6", "7;8"}},
    {"CR CR LF", "1;2\r\r\n3;4", {"1;2", "", "3;4"}},
    {"Ctrl-Z after a line end ends the file",
     "1;2\r\n\x1A"
     "3;4\r\n",
     {"1;2"}},
    {"Ctrl-Z ends the line and the file",
     "1;2\x1A"
     "3;4\r\n",
     {"1;2"}},
    {"Ctrl-Z at the start",
     "\x1A"
     "1;2\r\n",
     {}},
    {"last line without line end", "1;2\r\n3;4", {"1;2", "3;4"}},
    {"trailing empty line", "1;2\r\n\r\n", {"1;2", ""}},
    {"one line end only", "\r\n", {""}},
    {"empty file", "", {}},
    {"UTF-8 byte-order mark is passed over",
     "\xEF\xBB\xBF"
     "1;2\r\n3;4\r\n",
     {"1;2", "3;4"}},
    {"a mark later on is the line's",
     "1;2\r\n\xEF\xBB\xBF"
     "3;4",
     {"1;2",
      "\xEF\xBB\xBF"
      "3;4"}},
    {"a mark alone", "\xEF\xBB\xBF", {}},
    {"UTF-16 LE with its mark",
     withNul("\xFF\xFE"
             "1\0;\0"
             "2\0\r\0\n\0"
             "3\0;\0"
             "4\0"),
     {"1;2", "3;4"}},
    {"UTF-16 BE with its mark",
     withNul("\xFE\xFF"
             "\0"
             "1\0;\0"
             "2\0\n\0\x1A\0"
             "3"),
     {"1;2"}},
    // Other characters are the UTF-8 of their text; a lone surrogate shows as U+FFFD.
    {"UTF-16 beyond ASCII",
     withNul("\xFF\xFE"
             "\x12\x22"
             "3\0\x3D\xD8\x00\xDE\x00\xD8"
             "4\0"),
     {"\xE2\x88\x92"
      "3\xF0\x9F\x98\x80\xEF\xBF\xBD"
      "4"}},
    {"UTF-16 character split by the read-ahead",
     "\xFF\xFE" + QByteArray("a\0", 2).repeated(32'765) +
         withNul("\r\0"
                 "\x3D\xD8\x00\xDE"
                 "1\0;\0"
                 "1\0"),
     {QByteArray(ExerciseLineReader::kLongestLine, 'a'),
      "\xF0\x9F\x98\x80"
      "1;1"}},
    {"UTF-16 without a mark is bytes",
     withNul("1\0;\0"
             "2\0\r\0\n\0"),
     {withNul("1\0;\0"
              "2\0"),
      withNul("\0"), withNul("\0")}},
    {"long lines", kLongLine + "\r\n" + kLongLine + "#", {kLongLineKept, kLongLineKept}},
    {"CR right at the read-ahead boundary",
     QByteArray(65'536, '1') + "\r\n2;2",
     {QByteArray(ExerciseLineReader::kLongestLine, '1'), "2;2"}},
    {"Ctrl-Z in the part of a long line that is not kept",
     kLongLine + "\x1A"
                 "2;2",
     {kLongLineKept}},
    {"NUL is an ordinary character", QByteArray("1;2\r\n\0;0\r\n", 10), {"1;2", QByteArray("\0;0", 3)}},
};

TEST(ExerciseFile, LinesEndAtAnyLineEndAndTheFileAtCtrlZ) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.what);
        const QString path = folder.filePath(QStringLiteral("exercise.txt"));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.bytes);
        // Closing flushes the buffered bytes; the reader opens the same path next and could
        // otherwise find the file short or empty.
        out.close();
        EXPECT_EQ(linesOf(path), c.lines);
    }
}

TEST(ExerciseFile, ALineLongerThanAnyExerciseLineIsMarkedCut) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("exercise.txt"));
    const qsizetype longest = ExerciseLineReader::kLongestLine;
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    // The first line is exactly as long as the limit and must not count as cut, which also shows
    // that CR LF is not part of the length. The second exceeds the limit by the three bytes "1;5".
    out.write(QByteArray(longest, '0') + "\r\n" + QByteArray(longest, '0') + "1;5\r\n1;1");
    out.close();
    ExerciseFileReader file;
    file.open(path);
    EXPECT_EQ(file.readLine().size(), longest);
    EXPECT_FALSE(file.lastLineCut());
    // Its start alone would read as another point than the whole line says.
    EXPECT_EQ(file.readLine().size(), longest);
    EXPECT_TRUE(file.lastLineCut());
    EXPECT_EQ(file.lastLineLength(), longest + 3);
    // The tail of the cut line is skipped, so this call yields the third line and not the leftover
    // "1;5". The cut mark belongs to the line read last and goes away again.
    EXPECT_EQ(file.readLine(), "1;1");
    EXPECT_FALSE(file.lastLineCut());
}

TEST(ExerciseFile, FailuresToOpenOrReadAreErrors) {
    QTemporaryDir folder;
    ExerciseFileReader file;
    EXPECT_THROW(file.open(folder.filePath(QStringLiteral("missing.txt"))), surface::Error);
    EXPECT_FALSE(file.isOpen());
    // A folder is refused by open itself, not by the first read.
    EXPECT_THROW(file.open(folder.path()), surface::Error);
    // The memory file opens, but its first page is never mapped: reading it fails.
    file.open(QStringLiteral("/proc/self/mem"));
    // atEnd reports a read failure too, so a loop that asks it first cannot take an unreadable
    // file for an empty one. The failure does not wear off: the readLine after it throws as well.
    EXPECT_THROW(file.atEnd(), surface::Error);
    EXPECT_THROW(file.readLine(), surface::Error);
    file.close();
    EXPECT_FALSE(file.isOpen());
}

}  // namespace
}  // namespace gridstudio
