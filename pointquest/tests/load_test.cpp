// Choosing a level wipes the board and loads its file into the point table and the
// list; a file that cannot be read is reported to the teacher by name and line.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStringList>

#include "game_fixture.h"
#include "pointquest/level_loading.h"
#include "pointquest/load_messages.h"
#include "surface/visible_text.h"
#include "tests/support/unprivileged.h"
#include "tests/support/utf16_text.h"

namespace pointquest::testing {
namespace {

using LoadTest = GameTest;

// The == lets EXPECT_EQ compare whole tables, and the << below makes a failed comparison print
// entries as (x,y). GoogleTest finds that << by argument lookup, so it must stay in this
// namespace.
struct Entry {
    std::int32_t x, y;
    bool operator==(const Entry&) const = default;
};

// Entries are numbered from 1, and the copy ends at Game.N; what a load leaves in slots above N
// has to be read from Game.X and Game.Y directly.
std::vector<Entry> table() {
    std::vector<Entry> entries;
    for (int i = 1; i <= Game.N; ++i) entries.push_back({Game.X[i], Game.Y[i]});
    return entries;
}

std::ostream& operator<<(std::ostream& out, const Entry& e) { return out << "(" << e.x << "," << e.y << ")"; }

// ASCII text as UTF-32, four bytes a character, with its mark or without.
QByteArray utf32(const QByteArray& ascii, QSysInfo::Endian order, bool mark) {
    // The length 4 is given because the marks hold zero bytes, at which a plain C string would
    // end.
    QByteArray bytes =
        mark ? (order == QSysInfo::LittleEndian ? QByteArray("\xFF\xFE\0\0", 4) : QByteArray("\0\0\xFE\xFF", 4))
             : QByteArray();
    // The character's byte goes before or after three zero bytes: "(" (0x28) becomes 28 00 00 00
    // in little-endian order and 00 00 00 28 in big-endian. This holds for ASCII only, where a
    // character fits in one byte.
    for (const char c : ascii)
        bytes += order == QSysInfo::LittleEndian ? QByteArray(1, c) + QByteArray(3, '\0') : QByteArray(3, '\0') + c;
    return bytes;
}

// The first line of a file read byte by byte, as the list shows it.
QStringList firstLineOf(const QByteArray& bytes) { return {surface::textOfLine(bytes.left(bytes.indexOf('\r')))}; }

// The last CR LF closes the fifth, empty line and opens no sixth. An empty line is stored as
// (-1,-1), while (-1,5) keeps its y. K stays 0 because loading alone begins no play.
TEST_F(LoadTest, EveryLineIsListedAndIsOneEntryAnEmptyLineABreak) {
    loadLevel("(1,1)\r\n\r\n(2,2)\r\n(-1,5)\r\n\r\n");

    EXPECT_EQ(listLines(), QStringList({"(1,1)", "", "(2,2)", "(-1,5)", ""}));
    EXPECT_EQ(Game.N, 5);
    EXPECT_EQ(table(), std::vector<Entry>({{1, 1}, {-1, -1}, {2, 2}, {-1, 5}, {-1, -1}}));
    EXPECT_EQ(Game.K, 0);
    EXPECT_TRUE(Form1->ListBox1->isEnabled());
    EXPECT_TRUE(Form1->Button3->isEnabled());
    EXPECT_FALSE(Form1->Image1->isEnabled());
    EXPECT_EQ(Form1->Label1->caption(), "Ворбинка по координатам. Уровень 1");
    EXPECT_EQ(Form1->Label2->caption(), "Нажмите кнопку Начать игру");
    EXPECT_TRUE(reportedErrors.isEmpty());
}

TEST_F(LoadTest, EachMenuLevelReadsItsOwnFile) {
    // File n holds n points, so Game.N alone tells which file was read. All files are written
    // before the first choice, so a level that opened its neighbour's file would give a count one
    // off.
    for (int level = 1; level <= kLevelCount; ++level) writeLevel(level, QByteArray("(1,1)\n").repeated(level));
    for (int level = 1; level <= kLevelCount; ++level) {
        chooseLevel(level);
        EXPECT_EQ(Game.N, level);
        EXPECT_EQ(Form1->Label1->caption(), QStringLiteral("Ворбинка по координатам. Уровень %1").arg(level));
    }
}

// The level loaded first fills slots 1 and 2, so the zeros checked below prove that the second
// load cleared them and are not just slots that were never written.
TEST_F(LoadTest, AnEmptyFileGivesAnEmptyLevelThatCanBeStarted) {
    loadLevel("(4,5)\n(6,7)\n");
    loadLevel("", 2);

    EXPECT_EQ(Game.N, 0);
    EXPECT_EQ(listLines(), QStringList());
    EXPECT_EQ(Game.X[1], 0);
    EXPECT_EQ(Game.Y[2], 0);
    EXPECT_TRUE(Form1->Button3->isEnabled());
}

// Slot 4 lies above N after the second load, so it is read directly. Its coordinates are zeroed,
// but its pixels remain those Start computed for (4,4): 25 + 25*4 = 125 across and 400 - 25*4 =
// 300 down.
TEST_F(LoadTest, ANewLoadClearsTheWholeTableButLeavesOlderPixelPositions) {
    loadLevel("(1,1)\n(2,2)\n(3,3)\n(4,4)\n");
    pressStart();
    loadLevel("(9,9)\n", 2);

    EXPECT_EQ(table(), std::vector<Entry>({{9, 9}}));
    EXPECT_EQ(Game.X[4], 0);
    EXPECT_EQ(Game.Y[4], 0);
    // The pixel table is the older level's until Start converts the new one.
    EXPECT_EQ(Game.A[4], 125);
    EXPECT_EQ(Game.B[4], 300);
}

TEST_F(LoadTest, LoadingTheSameLevelTwiceGivesTheSameListAndTable) {
    loadLevel("(1,2)\n\n(3,4)\n");
    const QStringList firstList = listLines();
    const std::vector<Entry> firstTable = table();
    chooseLevel(1);

    EXPECT_EQ(listLines(), firstList);
    EXPECT_EQ(table(), firstTable);
}

TEST_F(LoadTest, EditsToTheFileTakeEffectAtTheNextChoice) {
    loadLevel("(1,2)\n");
    loadLevel("(5,6)\n(7,8)\n");
    EXPECT_EQ(table(), std::vector<Entry>({{5, 6}, {7, 8}}));
}

struct FailingLine {
    QByteArray file;
    // Counted from 1, empty lines included. It is also the length of the list after the failure,
    // because the failing line is listed although it could not be read.
    int lineNumber;
    QString line;
    std::vector<Entry> entries;  // the table as the failure leaves it
};

class FailingLoad : public LoadTest, public ::testing::WithParamInterface<FailingLine> {};

// Level 2 is loaded first to give the title something to keep: the failed load of level 3 must
// leave it unchanged. The failing line is the last one listed and takes the last slot of the
// table, so in the first case (5,5) appears in neither.
TEST_P(FailingLoad, EndsAtTheFailingLineAndNamesItInTheReport) {
    loadLevel("(9,9)\n", 2);
    const FailingLine& c = GetParam();
    loadLevel(c.file, 3);

    ASSERT_EQ(reportedErrors.size(), 1);
    const QString& report = reportedErrors.first();
    EXPECT_TRUE(report.contains("«3.txt»")) << report.toStdString();
    EXPECT_TRUE(report.contains(QStringLiteral("Строка %1:").arg(c.lineNumber))) << report.toStdString();
    EXPECT_TRUE(report.contains("«" + c.line + "»")) << report.toStdString();

    EXPECT_EQ(listLines().size(), c.lineNumber);
    EXPECT_EQ(listLines().last(), c.line);
    EXPECT_EQ(table(), c.entries);
    // The steps after the load did not run, and the half-read level cannot be started.
    EXPECT_EQ(Form1->Label1->caption(), "Ворбинка по координатам. Уровень 2");
    EXPECT_FALSE(Form1->Button3->isEnabled());
    EXPECT_FALSE(Form1->Image1->isEnabled());
}

// The failing entry keeps what was stored before the error: (7,x) leaves 7 and 0, and the space
// after (3,4) spoils the y, leaving 3 and 0. Three spaces fail rather than make a break, since the
// line is not empty.
INSTANTIATE_TEST_SUITE_P(
    Lines, FailingLoad,
    ::testing::Values(FailingLine{"(1,1)\n\n(3;4)\n(5,5)\n", 3, "(3;4)", {{1, 1}, {-1, -1}, {0, 0}}},
                      FailingLine{"(1,1)\r\n(7,x)\r\n", 2, "(7,x)", {{1, 1}, {7, 0}}},
                      FailingLine{"(3,4) \n", 1, "(3,4) ", {{3, 0}}}, FailingLine{"   \n", 1, "   ", {{0, 0}}}));

// One level as teachers' editors save it: what the list shows, what the table holds,
// and what the teacher is told.
TEST_F(LoadTest, EveryLineEndAndEncodingOfTeachersEditorsReadsAsItsText) {
    const QString levelText = QStringLiteral("(1,1)\r\n\r\n(2,2)\r\n");
    const QStringList listed = {"(1,1)", "", "(2,2)"};
    const std::vector<Entry> played = {{1, 1}, {-1, -1}, {2, 2}};
    const QString utf16Report = QStringLiteral(
        "файл, похоже, записан в кодировке UTF-16 без метки в начале. "
        "Сохраните его в кодировке UTF-8");
    const QString utf32Report = QStringLiteral("файл, похоже, записан в кодировке UTF-32, четыре байта на каждый знак");
    // Without a mark the bytes are split as they come, so the first line stops before the byte
    // 0x0D: after ten bytes in little-endian UTF-16, and after eleven in big-endian, where the
    // zero half of the CR comes first. Literals are broken where a digit follows an escape,
    // because the digit would otherwise be taken into the octal or hex number. fromUtf16 is given
    // a length as its text holds zeros.
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList list;
        std::vector<Entry> entries;
        QString report;  // a part of the error report; empty when there is none
    } cases[] = {
        {"CR LF", "(1,1)\r\n\r\n(2,2)\r\n", listed, played, {}},
        {"LF", "(1,1)\n\n(2,2)\n", listed, played, {}},
        {"lone CR", "(1,1)\r\r(2,2)\r", listed, played, {}},
        {"mixed", "(1,1)\n\r(2,2)\r\n(3,3)", {"(1,1)", "", "(2,2)", "(3,3)"}, {{1, 1}, {-1, -1}, {2, 2}, {3, 3}}, {}},
        {"UTF-8 without a mark, a minus from a word processor",
         "(1,1)\n(\xE2\x88\x92"
         "2,2)\n",
         {"(1,1)", "(\u22122,2)"},
         {{1, 1}, {0, 0}},
         QStringLiteral("Строка 2: «(\u22122,2)»")},
        {"UTF-8 with a mark", "\xEF\xBB\xBF(1,1)\r\n\r\n(2,2)\r\n", listed, played, {}},
        {"UTF-16 LE with a mark", utf16Text(levelText, QSysInfo::LittleEndian, true), listed, played, {}},
        {"UTF-16 BE with a mark", utf16Text(levelText, QSysInfo::BigEndian, true), listed, played, {}},
        {"UTF-16 LE without a mark",
         utf16Text(levelText, QSysInfo::LittleEndian, false),
         {QString::fromUtf16(u"(\0"
                             "1\0,\0"
                             "1\0)\0",
                             10)},
         {{0, 0}},
         utf16Report},
        {"UTF-16 BE without a mark",
         utf16Text(levelText, QSysInfo::BigEndian, false),
         {QString::fromUtf16(u"\0(\0"
                             "1\0,\0"
                             "1\0)\0",
                             11)},
         {{0, 0}},
         utf16Report},
        // Told apart from UTF-16, whose mark starts as UTF-32's little-endian one.
        {"UTF-32 LE with a mark",
         utf32(levelText.toLatin1(), QSysInfo::LittleEndian, true),
         firstLineOf(utf32(levelText.toLatin1(), QSysInfo::LittleEndian, true)),
         {{0, 0}},
         utf32Report},
        {"UTF-32 BE without a mark",
         utf32(levelText.toLatin1(), QSysInfo::BigEndian, false),
         firstLineOf(utf32(levelText.toLatin1(), QSysInfo::BigEndian, false)),
         {{0, 0}},
         utf32Report},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reportedErrors.clear();
        loadLevel(c.bytes);
        EXPECT_EQ(listLines(), c.list);
        EXPECT_EQ(table(), c.entries);
        if (c.report.isEmpty()) {
            EXPECT_TRUE(reportedErrors.isEmpty()) << reportedErrors.join(u'\n').toStdString();
            EXPECT_TRUE(Form1->Button3->isEnabled());
        } else {
            ASSERT_EQ(reportedErrors.size(), 1);
            EXPECT_TRUE(reportedErrors.first().contains(c.report)) << reportedErrors.first().toStdString();
        }
    }
}

// The report says what is wrong in a teacher's words, with what an editor hides
// written out, and keeps the rule of a point line for all but a line in the studio's
// notation, which may belong to an exercise.
TEST_F(LoadTest, TheReportSaysWhyALineFails) {
    // A tab or a no-break space is quoted by its code, an ordinary space as it is, and the lone
    // byte D0 as the replacement character U+FFFD. The reason is matched from its beginning, so
    // the report may go on after it.
    const struct {
        const char* line;
        const char* shown;  // as quoted in the report
        const char* why;
    } cases[] = {
        {" (3,4)", " (3,4)", "перед открывающей скобкой стоит пробел"},
        {"(3,4) ", "(3,4) ", "после закрывающей скобки стоит пробел"},
        {"(3 ,4)", "(3 ,4)", "после числа стоит пробел"},
        {"(3,4)\t", "(3,4)<U+0009>", "после закрывающей скобки стоит знак табуляции (Tab)"},
        {"(\u22123,4)", "(\u22123,4)", "в строке знак «\u2212», минус из Юникода"},
        {"(\u0417,4)", "(\u0417,4)", "в строке русская буква «\u0417» вместо цифры 3"},
        {"(3\u04314)", "(3\u04314)", "в строке русская буква «\u0431» вместо запятой"},
        {"(\uFF13,4)", "(\uFF13,4)", "в строке широкая цифра «\uFF13»"},
        {"(3,\u00A04)", "(3,<U+00A0>4)", "в строке неразрывный пробел <U+00A0>"},
        {"(3,4", "(3,4", "в конце строки нет закрывающей скобки «)»"},
        {"3,4)", "3,4)", "в начале строки нет открывающей скобки «(»"},
        {"(3,4,5)", "(3,4,5)", "в скобках больше одной запятой"},
        {"(3.5,4)", "(3.5,4)", "в скобках должны стоять два целых числа через запятую"},
        {"(3;4)", "(3;4)", "числа разделены точкой с запятой, так записывают точки заданий студии (x;y)"},
        // Named by the whole character, not half of its UTF-16 pair.
        {"(3\U0001F600,4)", "(3\U0001F600,4)", "в строке знак «\U0001F600» (U+1F600), которого нет в английской"},
        // The first byte of «З» without its second, as a file cut short ends.
        {"(3,\xD0", "(3,\uFFFD", "строка обрывается на середине знака"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        reportedErrors.clear();
        loadLevel(QByteArray("(1,1)\r\n") + c.line + "\r\n");
        ASSERT_EQ(reportedErrors.size(), 1);
        const QString& report = reportedErrors.first();
        EXPECT_TRUE(report.contains(QStringLiteral("Строка 2: «%1»\nИгра не может её прочитать: %2")
                                        .arg(QString::fromUtf8(c.shown), QString::fromUtf8(c.why))))
            << report.toStdString();
        // Both sides are booleans: the sample (3,4) has to be in the report exactly when the line
        // has no semicolon. Of the lines above only (3;4) has one, so that is the row where the
        // sample must be absent.
        EXPECT_EQ(report.contains("например: (3,4)"), !QByteArray(c.line).contains(';')) << report.toStdString();
    }
}

// Level 4 was not written, so the load ends at opening the file. The board is wiped, the list
// emptied and the last verdict cleared, but the point table, K, the title and the prompt still
// belong to level 1. With the board and Start disabled, that mixed state cannot be played.
TEST_F(LoadTest, AMissingFileIsReportedByNameAndKeepsTheLoadedTable) {
    loadLevel("(1,1)\n(2,2)\n");
    pressStart();
    clickBoard(50, 375);
    ASSERT_EQ(Game.K, 2);

    chooseLevel(4);

    ASSERT_EQ(reportedErrors.size(), 1);
    EXPECT_TRUE(reportedErrors.first().contains("«4.txt»")) << reportedErrors.first().toStdString();
    EXPECT_TRUE(Form1->ListBox1->isEnabled());
    EXPECT_EQ(listLines(), QStringList());
    EXPECT_EQ(table(), std::vector<Entry>({{1, 1}, {2, 2}}));
    EXPECT_EQ(Game.K, 2);
    EXPECT_EQ(Form1->Label1->caption(), "Ворбинка по координатам. Уровень 1");
    EXPECT_EQ(Form1->Label2->caption(), "Отметьте на координатной плоскости точку с выделенными координатами");
    EXPECT_EQ(Form1->Label5->caption(), "");
    EXPECT_FALSE(Form1->Image1->isEnabled());
    EXPECT_FALSE(Form1->Button3->isEnabled());
    EXPECT_EQ(boardPixel(50, 375), surface::clBlack) << "the board is wiped";
}

// A file that is there is not looked for: the teacher is told it cannot be read, and
// where the game looked.
TEST_F(LoadTest, AFileThatIsThereButCannotBeReadIsToldApartFromAMissingOne) {
    // The process's memory file opens, but its first page is never mapped: every
    // read fails.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), QStringLiteral("1.txt")));
    chooseLevel(1);
    ASSERT_EQ(reportedErrors.size(), 1);
    const QString& report = reportedErrors.first();
    EXPECT_TRUE(report.contains(QStringLiteral("«1.txt»: файл есть, но игра не может его прочитать.\n"
                                               "Игра искала его в папке «%1».")
                                    .arg(QDir::toNativeSeparators(QDir::currentPath()))))
        << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("Проверьте, что этот файл лежит"))) << report.toStdString();
    EXPECT_FALSE(Form1->Button3->isEnabled());

    // Without the right to read it, as a pupil on the class's share may be.
    writeLevel(2, "(1,1)\r\n");
    ASSERT_EQ(::chmod("2.txt", 0), 0);
    // Lets another user enter the folder; otherwise the refusal could come from the folder and not
    // from the file's mode 0.
    ASSERT_EQ(::chmod(".", 0755), 0);
    // Root may read a file of any mode, so the check runs without privileges. It calls readLevel
    // directly, with tables of its own and a line callback that does nothing. An empty optional
    // means the privileges could not be dropped, and the test must skip before reading its value.
    const std::optional<bool> unreadable = surface::passesWithoutPrivileges([] {
        LevelFile file;
        file.bind("2.txt");
        std::string line;
        EntryTable x, y;
        std::int32_t n = 0;
        return readLevel(file, line, x, y, n, [](const std::string&) {}).outcome == LevelLoadOutcome::FileUnreadable;
    });
    if (!unreadable) GTEST_SKIP() << "cannot drop privileges here";
    EXPECT_TRUE(*unreadable);
}

// The last argument says that counting stopped early, so the number is a lower bound and the
// message has to say "more than". The number appears in plain digits, without separators.
TEST(LoadMessages, ALevelReadOnlySoFarIsSaidToHoldMoreLines) {
    const QString message = tooManyLinesMessage(QStringLiteral("1.txt"), 9'586'981, true);
    EXPECT_TRUE(message.contains(QStringLiteral("(всего больше 9586981, дальше игра не читала)")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("В списке показаны первые 1000 строк."))) << message.toStdString();
}

TEST_F(LoadTest, OnlyTheFirstHundredLinesArePlayedAndTheTeacherIsTold) {
    QByteArray file;
    for (int i = 1; i <= 130; ++i)
        file += i == 120 ? QByteArray("not a point\r\n") : "(" + QByteArray::number(i % 16) + ",1)\r\n";
    loadLevel(file);

    EXPECT_TRUE(reportedErrors.isEmpty()) << "lines past 100 are not read as points";
    EXPECT_EQ(listLines().size(), 130);
    EXPECT_EQ(Game.N, 100);
    EXPECT_EQ(Game.X[100], 100 % 16);
    ASSERT_EQ(shownMessages.size(), 1);
    EXPECT_TRUE(shownMessages.first().contains("130")) << shownMessages.first().toStdString();
    EXPECT_TRUE(shownMessages.first().contains("первые 100")) << shownMessages.first().toStdString();

    pressStart();
    // Setting K skips the first 99 clicks. Entry 100 must then count as the last one and finish
    // the game, although the file has 130 lines.
    Game.K = 100;
    clickBoard(Game.A[100], Game.B[100]);
    EXPECT_EQ(Form1->Label5->caption(), "Молодец! Ты справился с заданием!");
}

}  // namespace
}  // namespace pointquest::testing
