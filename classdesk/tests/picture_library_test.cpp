// The library the teacher chooses level pictures from: every picture it ships plays
// in the game as its index says, the index's faults are told, and the teacher's own
// drawings are found among the other files of the folders.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include "classdesk/picture_library.h"
#include "coordcheck/file_encoding.h"
#include "coordcheck/level_check.h"
#include "coordcheck/report_lines.h"
#include "tests/support/test_files.h"

namespace classdesk {
namespace {

using testfiles::contentsOf;
using testfiles::writeFile;

// Checks that picture lists and the files behind them agree, and that drawings are picked out of
// mixed folders. This helper reads each picture an index names and holds it against the level
// checker: the kind told from the bytes, a report without problems and the same number of points.
// The shipped indexes go through it, while a broken index written on the spot shows which lines
// become pictures and which become problems. teacherDrawings is tried on two folders where only
// some of the files qualify.
void expectPlaysAsIndexed(const PictureIndex& index) {
    EXPECT_TRUE(index.problems.isEmpty()) << index.problems.join(u'\n').toStdString();
    for (const LibraryPicture& picture : index.pictures) {
        SCOPED_TRACE(picture.path.toStdString());
        QFile file(picture.path);
        // In a helper an ASSERT leaves only the helper, so the pictures after this one go
        // unchecked while the calling test continues.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(coordcheck::kindByContent(bytes), coordcheck::FileKind::Level);
        const std::optional<coordcheck::FileReport> report = coordcheck::checkLevel(picture.path, bytes);
        ASSERT_TRUE(report);
        // Clean: no problem and not even a note.
        EXPECT_TRUE(report->problems.empty() && report->unlistedProblems == 0)
            << coordcheck::problemLines(picture.path, *report).join(u'\n').toStdString();
        EXPECT_EQ(report->points, picture.points);
        EXPECT_FALSE(picture.practises.isEmpty());
        // The bytes the studio writes and the game was made for.
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // Equal counts mean that no line feed stands alone: "a\r\nb\n" would give 1 against 2.
        EXPECT_EQ(bytes.count("\r\n"), bytes.count('\n'));
        // Where char is signed, this turns down NUL and also the bytes from 0x80 up, which leaves
        // plain ASCII.
        EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0; }));
    }
}

TEST(ShippedLibrary, EveryPictureIsCleanWithTheIndexedPointCount) {
    // Both macros are string literals, so the path is joined at compile time.
    const PictureIndex ours = readPictureIndex(LIBRARY_DIR "/library.tsv", LIBRARY_DIR, PictureSource::Library);
    EXPECT_GE(ours.pictures.size(), 20u);
    expectPlaysAsIndexed(ours);
    // No picture is left out of the index, so none is shipped unseen.
    QSet<QString> indexed;
    for (const LibraryPicture& picture : ours.pictures) indexed << QDir(picture.path).dirName();
    for (const QString& file : QDir(LIBRARY_DIR).entryList({QStringLiteral("*.txt")}, QDir::Files))
        EXPECT_TRUE(indexed.contains(file)) << file.toStdString();

    const PictureIndex game = readPictureIndex(LIBRARY_DIR "/game-levels.tsv", LEVELS_DIR, PictureSource::ShippedLevel);
    // An index that lost a line would still pass the helper, so the number of levels is fixed
    // here.
    ASSERT_EQ(game.pictures.size(), 10u);
    expectPlaysAsIndexed(game);
}

TEST(PictureIndex, BadLinesAreToldAndTheRestIsListed) {
    QTemporaryDir dir;
    const QString index = dir.filePath(QStringLiteral("index.tsv"));
    writeFile(index,
              "# comment\r\n"
              "\n"
              "a.txt\t5\tДомик\tточки на оси\r\n"
              "b.txt\tпять\tИмя\tчто-то\n"  // no number
              "c.txt\t0\tИмя\tчто-то\n"     // no points
              "../d.txt\t3\tИмя\tчто-то\n"  // out of the folder
              "e.txt\t3\t\tчто-то\n"        // no name
              "f.txt\t3\tИмя\n"             // a field short
              "g.txt\t12\tЁж\t\n");
    const PictureIndex read = readPictureIndex(index, dir.path(), PictureSource::Library);
    // No file called a.txt or g.txt exists in the folder, so the index is read without looking for
    // the pictures themselves.
    ASSERT_EQ(read.pictures.size(), 2u);
    EXPECT_EQ(read.pictures[0].path, dir.filePath(QStringLiteral("a.txt")));
    EXPECT_EQ(read.pictures[0].name, QStringLiteral("Домик"));
    EXPECT_EQ(read.pictures[0].points, 5);
    // This is the last field of a line ending in \r\n; the carriage return must not stay in it.
    EXPECT_EQ(read.pictures[0].practises, QStringLiteral("точки на оси"));
    EXPECT_EQ(read.pictures[1].name, QStringLiteral("Ёж"));
    ASSERT_EQ(read.problems.size(), 5);
    EXPECT_TRUE(read.problems[0].contains(QStringLiteral(":4:")));
    EXPECT_TRUE(read.problems[4].contains(QStringLiteral(":8:")));

    // An index that cannot be opened is told as one problem with an empty list, not thrown.
    const PictureIndex missing =
        readPictureIndex(dir.filePath(QStringLiteral("none.tsv")), dir.path(), PictureSource::Library);
    EXPECT_TRUE(missing.pictures.empty());
    EXPECT_EQ(missing.problems.size(), 1);
}

TEST(TeacherDrawings, OnlyLevelsThatAreNotTheGamesOwnFiles) {
    QTemporaryDir dir;
    const QString studio = dir.filePath(QStringLiteral("gridstudio"));
    const QString game = dir.filePath(QStringLiteral("pointquest"));
    QDir().mkpath(studio);
    QDir().mkpath(game);
    const QByteArray level = "(1,1)\r\n(2,2)\r\n\r\n(3,3)\r\n";
    writeFile(studio + "/Кораблик.txt", level);
    // This file holds coordinates too, but in another form than a level's, so it is not offered as
    // a level picture.
    writeFile(studio + "/exercise.txt", "-3;4#\r\n5;7\r\n");
    writeFile(studio + "/notes.txt", "just words\n");
    writeFile(studio + "/empty.txt", "");
    QFile::link(studio + "/Кораблик.txt", studio + "/link.txt");
    // The three files in the game's folder have the same bytes, so only their names can set the
    // teacher's drawing apart from a level and its dated copy.
    writeFile(game + "/3.txt", level);
    writeFile(game + "/3 (2026-12-22 00-40-12).txt", level);
    writeFile(game + "/Мой.txt", level);

    // A folder that does not exist adds nothing and does not disturb the others.
    const std::vector<LibraryPicture> found = teacherDrawings({studio, game, dir.filePath(QStringLiteral("none"))});
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].name, QStringLiteral("Кораблик"));
    // Three points: the blank line between strokes is not counted.
    EXPECT_EQ(found[0].points, 3);
    EXPECT_EQ(found[0].source, PictureSource::TeacherDrawing);
    EXPECT_EQ(found[1].path, game + "/Мой.txt");
}

}  // namespace
}  // namespace classdesk
