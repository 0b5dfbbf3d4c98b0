// The game and the studio read teachers' files by one line reader: each probe file
// falls apart into the same lines in both, except where the programs are meant to
// differ (a Ctrl-Z ends an exercise, and is a character of a level's line).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "gridstudio/exercise_file.h"
#include "pointquest/level_reader.h"
#include "tests/support/utf16_text.h"

namespace {

using Lines = QList<QByteArray>;

// The end is tested before each read, so a file with nothing to read gives an empty list, not one
// empty line.
Lines gameLines(const QString& path) {
    pointquest::LevelFile file;
    file.bind(QFile::encodeName(path).toStdString());
    EXPECT_TRUE(file.open());
    Lines lines;
    for (std::string line; !file.eof();) {
        file.readLine(line);
        // The size is passed along with the data so that a NUL inside the line is kept. The bytes
        // are copied, which lets the next read reuse the same string.
        lines << QByteArray(line.data(), static_cast<qsizetype>(line.size()));
    }
    return lines;
}

Lines studioLines(const QString& path) {
    gridstudio::ExerciseFileReader file;
    file.open(path);
    Lines lines;
    while (!file.atEnd()) lines << file.readLine();
    return lines;
}

template <std::size_t N>
QByteArray bytes(const char (&literal)[N]) {
    // N counts the NUL that ends the literal, so N - 1 drops just that one: "a\0" is an array of
    // three and gives two bytes. Building from the pointer alone would stop at the first NUL.
    return QByteArray(literal, N - 1);
}

const QByteArray kLong = QByteArray(70'000, '1');  // past the longest line and a block
// The rest of an overlong line is dropped, not handed out as a further line, yet the studio still
// heeds a Ctrl-Z in it.
const QByteArray kLongKept = kLong.left(4096);

struct Probe {
    const char* what;
    QByteArray file;
    Lines game;
    // Lines{} differs from nothing here: it expects the studio to read no line at all, as with
    // Ctrl-Z at the start.
    std::optional<Lines> studio;  // nothing: as the game's
};

// Some literals are cut after a \x escape because the escape would take a following a, b or 3 as
// one more hex digit. In the block probe 65'535 characters put the CR at byte 65'536 and the LF
// just past it, so a 64 KiB block ends between them.
const Probe kProbes[] = {
    {"empty", "", {}},
    {"CR LF", "a\r\nb\r\n", {"a", "b"}},
    {"LF", "a\nb\n", {"a", "b"}},
    {"lone CR", "a\rb\r", {"a", "b"}},
    {"LF CR is two line ends", "a\n\rb", {"a", "", "b"}},
    {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
    {"mixed, last line without an end", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
    {"only a line end", "\r\n", {""}},
    {"trailing empty line", "a\r\n\r\n", {"a", ""}},
    {"blanks are kept", " a \r\n", {" a "}},
    {"CR LF split by a block", QByteArray(65'535, 'x') + "\r\nb", {QByteArray(4096, 'x'), "b"}},
    {"UTF-8 mark passed over",
     "\xEF\xBB\xBF"
     "a\r\nb",
     {"a", "b"}},
    {"UTF-8 mark alone", "\xEF\xBB\xBF", {}},
    {"a mark later on is the line's",
     "a\n\xEF\xBB\xBF"
     "b",
     {"a",
      "\xEF\xBB\xBF"
      "b"}},
    {"UTF-16 LE with its mark", utf16Text(QStringLiteral("a\r\n\nb\r"), QSysInfo::LittleEndian, true), {"a", "", "b"}},
    {"UTF-16 BE with its mark, beyond ASCII",
     utf16Text(QStringLiteral("−3\r\n😀"), QSysInfo::BigEndian, true),
     {"\xE2\x88\x92"
      "3",
      "\xF0\x9F\x98\x80"}},
    {"UTF-16 with a lone surrogate",
     bytes("\xFF\xFE"
           "a\0\x3D\xD8"
           "b\0"),
     {"a\xEF\xBF\xBD"
      "b"}},
    {"UTF-16 without a mark is bytes", bytes("a\0\r\0\n\0"), {bytes("a\0"), bytes("\0"), bytes("\0")}},
    {"UTF-32 with its mark is bytes",
     bytes("\xFF\xFE\0\0"
           "a\0\0\0"),
     {bytes("\xFF\xFE\0\0"
            "a\0\0\0")}},
    {"NUL is a character", bytes("a\0b\r\n"), {bytes("a\0b")}},
    {"long lines are kept by their start", kLong + "\r\n" + kLong, {kLongKept, kLongKept}},
    {"Ctrl-Z inside a line",
     "a\x1A"
     "b\r\nc",
     {"a\x1A"
      "b",
      "c"},
     Lines{"a"}},
    {"Ctrl-Z after a line end",
     "a\r\n\x1A"
     "b",
     {"a",
      "\x1A"
      "b"},
     Lines{"a"}},
    {"Ctrl-Z at the start", "\x1A\r\n", {"\x1A"}, Lines{}},
    {"Ctrl-Z in the rest of a long line",
     kLong + "\x1A"
             "b\r\nc",
     {kLongKept, "c"},
     Lines{kLongKept}},
};

TEST(TeachersFiles, BothProgramsReadTheSameLinesExceptWhereTheyAreMeantToDiffer) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("probe.txt"));
    for (const Probe& p : kProbes) {
        SCOPED_TRACE(p.what);
        // All probes share one path, so the old content must be truncated, or a shorter probe
        // would keep the tail of a longer one.
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(p.file);
        // Closing flushes the bytes to disk before the two readers open the file by its path.
        out.close();
        EXPECT_EQ(gameLines(path), p.game);
        EXPECT_EQ(studioLines(path), p.studio.value_or(p.game));
    }
}

}  // namespace
