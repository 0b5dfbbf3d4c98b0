// The class journal read as the teacher reads it: the best run of each pupil on each
// task, files cut short or spoilt by hand, the order of rows and columns, and the
// table for a terminal and for a spreadsheet.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "coordcheck/journal_reading.h"
#include "coordcheck/journal_text.h"
#include "surface/journal_format.h"

namespace coordcheck {
namespace {

// Builds journal files from short descriptions of runs, reads them back with readJournal, and
// checks the counts, the table and the texts made from it. A run passes through line() into a
// journal line, through lines() into a file with its header, and through readOne() into a reading.
// The cells of the table are addressed by pupil first and task second, both in display order, so
// the expected indexes depend on the sorting that one of the tests pins down. Lines that do not
// count are not lost silently: they are tallied as bad, cut short, of other days or of other
// pupils.
struct Played {
    const char* login;
    const char* task;  // a level of the game when a number, else an exercise
    int misses;
    int seconds;
    bool finished;
    int day = 1;  // of December 2026
    const char* file = "level";
    const char* fullName = "";
};

// The task decides the program: "10" converts to a number above zero and becomes a level of
// pointquest, while "кот.txt" and an empty task convert to 0 and go to gridstudio. The file field
// is any text that stands for the contents of the task's file; two different texts give two
// fingerprints and so two versions of one task.
QByteArray line(const Played& run) {
    surface::JournalRecord r;
    r.when = QDateTime(QDate(2026, 12, run.day), QTime(10, 0));
    r.login = QString::fromUtf8(run.login);
    r.fullName = QString::fromUtf8(run.fullName);
    r.computer = "pc";
    r.task = QString::fromUtf8(run.task);
    r.program = r.task.toInt() > 0 ? "pointquest" : "gridstudio";
    r.fingerprint = surface::journalFingerprint(run.file);
    r.points = 10;
    r.misses = run.misses;
    r.seconds = run.seconds;
    r.finished = run.finished;
    return surface::journalLine(r);
}

QByteArray lines(const std::vector<Played>& runs) {
    QByteArray all = surface::journalHeaderLine();
    for (const Played& run : runs) all += line(run);
    return all;
}

// The size is compared as well as the opening, since a short write would look to the reader like a
// line cut off. A failed ASSERT ends only this function, not the test that called it.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The folder is deleted on return, so the checks that follow can use only what the reading itself
// holds.
JournalReading readOne(const QByteArray& bytes, const JournalDays& days = {}) {
    QTemporaryDir folder;
    writeFile(folder.filePath("pupil.tsv"), bytes);
    return readJournal(folder.filePath("pupil.tsv"), days);  // one file: of any pupil
}

TEST(JournalTable, TheBestRunIsFinishedThenFewestMissesThenFastest) {
    struct Case {
        const char* what;
        std::vector<Played> runs;
        // The runs field counts all the runs of the cell, while the other three describe the best
        // one alone. In the second case the finished run with 4 misses in 90 seconds wins over
        // unfinished ones with 0 and 1 misses, and runs is still 3.
        struct {
            int runs;
            bool finished;
            int misses, seconds;
        } best;
    } cases[] = {
        {"one unfinished run", {{"a", "1", 0, 5, false}}, {1, false, 0, 5}},
        {"a finished run beats fewer misses unfinished",
         {{"a", "1", 0, 5, false}, {"a", "1", 4, 90, true}, {"a", "1", 1, 10, false}},
         {3, true, 4, 90}},
        {"fewer misses beat a faster run", {{"a", "1", 3, 40, true}, {"a", "1", 1, 80, true}}, {2, true, 1, 80}},
        {"of equal misses the fastest",
         {{"a", "1", 1, 80, true}, {"a", "1", 1, 60, true}, {"a", "1", 1, 70, true}},
         {3, true, 1, 60}},
        {"unfinished runs by the same rule", {{"a", "1", 2, 30, false}, {"a", "1", 2, 20, false}}, {2, false, 2, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JournalReading read = readOne(lines(c.runs));
        // The sizes are asserted first because cell(0, 0) needs one pupil and one task to exist.
        ASSERT_EQ(read.table.pupils().size(), 1u);
        ASSERT_EQ(read.table.tasks().size(), 1u);
        const JournalCell& cell = read.table.cell(0, 0);
        EXPECT_EQ(cell.runs, c.best.runs);
        EXPECT_EQ(cell.finished, c.best.finished);
        EXPECT_EQ(cell.misses, c.best.misses);
        EXPECT_EQ(cell.seconds, c.best.seconds);
    }
}

TEST(JournalTable, PupilsByNameAndTasksLevelsByNumberThenExercisesWithChangedFilesApart) {
    const JournalReading read = readOne(lines({
        {"zz", "дом.txt", 0, 60, true, 3, "house", "Абрамов Пётр"},
        {"bb", "10", 1, 20, true},
        {"aa", "2", 0, 10, true, 5, "level", "Яковлева Анна"},
        {"bb", "2", 0, 15, false, 9, "level 2 changed"},
        {"aa", "2", 2, 12, true, 2, "level 2 changed"},
        {"bb", "кот.txt", 0, 5, true},
        {"zz", "", 0, 0, true},  // no task: not a record
    }));
    // The record with an empty task is well formed otherwise, yet it is counted as a bad line and
    // adds no column.
    EXPECT_EQ(read.badLines, 1);
    QStringList pupils;
    for (const JournalPupil& p : read.table.pupils()) pupils << journalPupilTitle(p);
    // The order follows the displayed name and not the login: zz comes first as Абрамов. A pupil
    // without a full name is titled by the login alone.
    EXPECT_EQ(pupils, QStringList({"Абрамов Пётр (zz)", "Яковлева Анна (aa)", "bb"}));
    // Level 2 was played from two different files, so it takes two columns, and the second gets
    // ".2". Level 10 follows level 2 because levels compare as numbers, not as text. Of the
    // exercises дом.txt stands first although it was first played on the 3rd and кот.txt on the
    // 1st.
    EXPECT_EQ(journalColumnLabels(read.table), QStringList({"У2", "У2.2", "У10", "Зад1", "Зад2"}));
    const std::vector<JournalTask>& tasks = read.table.tasks();
    EXPECT_EQ(tasks[0].fingerprint, surface::journalFingerprint("level 2 changed")) << "seen first, on the 2nd";
    EXPECT_EQ(tasks[0].firstDay, QDate(2026, 12, 2));
    EXPECT_EQ(journalTaskTitle(tasks[1]), "«Ворбинка», уровень 2, файл 2 из 2 (отпечаток " +
                                              surface::journalFingerprint("level") + ", с 05.12.2026)");
    EXPECT_EQ(journalTaskTitle(tasks[4]), "«Ольвента», задание «кот.txt»");
    // Row 1 is aa and column 0 the changed level 2, where aa finished with 2 misses in 12 seconds.
    // In the same column bb has an unfinished run, shown as "нет", and zz has no run, shown as
    // "-"; the two must stay distinguishable.
    EXPECT_EQ(journalCellText(read.table.cell(1, 0)), "2 0:12");
    EXPECT_EQ(journalCellText(read.table.cell(2, 0)), "нет");
    EXPECT_EQ(journalCellText(read.table.cell(0, 0)), "-");
    EXPECT_EQ(journalCellSpoken(read.table.cell(1, 0)), "закончено, 2 промаха, 12 с");
    EXPECT_EQ(journalCellSpoken(read.table.cell(1, 2)), "не начато");
    // One miss and two misses take different Russian word forms, so both are checked.
    EXPECT_EQ(journalCellSpoken(read.table.cell(2, 2)), "закончено, 1 промах, 20 с");
}

TEST(JournalReading, ReadsWhatIsWholeAndCountsWhatIsNot) {
    const QByteArray good = line({"a", "1", 1, 30, true});
    const QByteArray other = line({"a", "2", 0, 10, true});
    // Each case says how the bytes divide into records, bad lines and a cut-off end. A repeated
    // header is none of these. A line without its line end is cut short even if the rest is
    // complete, as with good.chopped(1). Of the lines edited by hand, the note, the blank line and
    // the number turned into a word make 3 bad lines. Undecodable bytes in a field do not cost the
    // record. The 600 KB line is one bad line, and reading resumes after it.
    struct Case {
        const char* what;
        QByteArray bytes;
        qint64 records, badLines;
        int cutShort;
    } cases[] = {
        {"the header again in the middle", lines({{"a", "1", 1, 30, true}}) + surface::journalHeaderLine() + other, 2,
         0, 0},
        {"a last line cut short", good + other.left(20), 1, 0, 1},
        {"no line end at all", good.chopped(1), 0, 0, 1},
        {"CR LF line ends of an editor",
         QByteArray(good).replace("\n", "\r\n") + QByteArray(other).replace("\n", "\r\n"), 2, 0, 0},
        {"lines edited by hand", good + "заметка учителя\n\n" + QByteArray(other).replace("\t10\t", "\tдесять\t"), 1, 3,
         0},
        {"bytes of another encoding in a name",
         QByteArray(good).replace("\ta\t", "\t\xc8\xe2\xe0\xed\t") + QByteArray(good).replace("\t\t", "\t\xff\t"), 2, 0,
         0},
        {"a binary line longer than any read", good + QByteArray(600 * 1024, 'x') + "\n" + other, 2, 1, 0},
        {"an empty file", "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JournalReading read = readOne(c.bytes);
        // Even an empty file counts as read and is not listed among the unread.
        EXPECT_EQ(read.files, 1);
        EXPECT_TRUE(read.unread.empty());
        EXPECT_EQ(read.records, c.records);
        EXPECT_EQ(read.badLines, c.badLines);
        EXPECT_EQ(read.cutShort, c.cutShort);
    }
}

TEST(JournalReading, AFolderGivesEachPupilsOwnTsvFileAndNoLinkPipeOrHole) {
    QTemporaryDir folder;
    const QDir dir(folder.path());
    writeFile(dir.filePath("a.tsv"), lines({{"a", "1", 0, 10, true}}));
    writeFile(dir.filePath("b.tsv"), lines({{"b", "1", 0, 10, true}, {"a", "2", 0, 10, true}}));
    writeFile(dir.filePath("notes.txt"), lines({{"c", "1", 0, 10, true}}));
    // Followed, this link would count a's run twice.
    ASSERT_TRUE(QFile::link(dir.filePath("a.tsv"), dir.filePath("planted.tsv")));
    // Opening a pipe for reading normally waits for a writer, so a reader that did not pass it
    // over would hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("pipe.tsv")).constData(), 0600), 0);
    // A sparse file with a hole far larger than the disk would allow: passed over
    // without reading its NULs, the line after it counted.
    const int fd = ::open(QFile::encodeName(dir.filePath("sparse.tsv")).constData(), O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(fd, 0);
    // The leading line end closes the line that the hole forms, so the record after it starts a
    // line of its own.
    const QByteArray tail = "\n" + line({"sparse", "1", 0, 10, true});
    // The offset is 2 to the power 40, a hole of one tebibyte that takes almost no disk space.
    ASSERT_EQ(::pwrite(fd, tail.constData(), size_t(tail.size()), off_t(1) << 40), tail.size());
    ::close(fd);

    const JournalReading read = readJournal(folder.path());
    // The three files are a, b and sparse; notes.txt is left out for its ending. The hole is the
    // one bad line. The run of a in b's file is not a record, which is why its level 2 brings no
    // second task below.
    EXPECT_EQ(read.files, 3);
    EXPECT_EQ(read.records, 3);
    EXPECT_EQ(read.badLines, 1);
    EXPECT_EQ(read.otherPupils, 1) << "a line of a in b's file";
    EXPECT_EQ(read.table.tasks().size(), 1u);
    ASSERT_EQ(read.unread.size(), 2u);
    EXPECT_EQ(read.unread[0].trouble, JournalTrouble::Link);
    EXPECT_EQ(read.unread[1].path, dir.filePath("pipe.tsv"));
    EXPECT_EQ(read.unread[1].trouble, JournalTrouble::NotAFile);

    EXPECT_EQ(readJournal(dir.filePath("notes.txt")).records, 1) << "one file named on its own";
    const JournalReading missing = readJournal(dir.filePath("gone"));
    ASSERT_EQ(missing.unread.size(), 1u);
    EXPECT_EQ(missing.unread[0].trouble, JournalTrouble::Missing);
}

TEST(JournalReading, OnlyTheChosenDaysCount) {
    const QByteArray bytes =
        lines({{"a", "1", 5, 10, true, 1}, {"a", "1", 1, 10, true, 10}, {"a", "1", 3, 10, true, 20}});
    struct Case {
        JournalDays days;
        qint64 records;
        // A value of -1 means that no run is left and the table must be empty. Both ends of a
        // range belong to it: from the 1st to the 10th takes two records, and the best is the one
        // of the 10th with 1 miss. A null date leaves that end open.
        int bestMisses;
    } cases[] = {
        {{}, 3, 1},
        {{QDate(2026, 12, 11), {}}, 1, 3},
        {{{}, QDate(2026, 12, 9)}, 1, 5},
        {{QDate(2026, 12, 1), QDate(2026, 12, 10)}, 2, 1},
        {{QDate(2026, 12, 21), {}}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.records);
        const JournalReading read = readOne(bytes, c.days);
        EXPECT_EQ(read.records, c.records);
        // Each of the three runs is either a record or counted under other days.
        EXPECT_EQ(read.otherDays, 3 - c.records);
        if (c.bestMisses >= 0)
            EXPECT_EQ(read.table.cell(0, 0).misses, c.bestMisses);
        else
            EXPECT_TRUE(read.table.isEmpty());
    }
}

TEST(JournalText, TheTableFitsTheTerminalInBlocksWithItsLegend) {
    QByteArray bytes = surface::journalHeaderLine();
    // The pointer to the number's text stays valid because line() copies it within the same full
    // expression. Level 1 gives 1 miss and 65 seconds, shown as "1 1:05"; levels 3, 6 and 9 are
    // unfinished.
    for (int level = 1; level <= 10; ++level)
        bytes += line({"ivanov", QByteArray::number(level).constData(), level, 60 * level + 5, level % 3 != 0, 1,
                       "level", "Иванов-Петров Иван Алексеевич Длиннофамильный"});
    const JournalReading read = readOne(bytes);
    const QStringList shown = journalTableLines(read.table, allJournalTasks(read.table), 80);
    for (const QString& l : shown) EXPECT_LE(l.size(), 80) << l.toStdString();
    const QStringList headers = shown.filter(QRegularExpression("^Ученик "));
    ASSERT_GE(headers.size(), 2) << "ten tasks do not fit in one block of 80";
    EXPECT_TRUE(shown.contains("  У10 — «Ворбинка», уровень 10"));
    const QStringList rows = shown.filter("Иванов-Петров");
    // Every block repeats the header and the pupil's row, so with one pupil the two counts agree.
    EXPECT_EQ(rows.size(), headers.size());
    // The long name is shortened with an ellipsis to leave room for the results.
    EXPECT_TRUE(rows[0].startsWith("Иванов-Петров Иван Алексеевич…  1 1:05  2 2:05  нет")) << rows[0].toStdString();
}

TEST(JournalText, TheCsvOpensInARussianSpreadsheet) {
    const JournalReading read = readOne(lines({
        {"ivanov", "1", 2, 95, true, 1, "level", "Иванов; Иван \"Ваня\""},
        {"=cmd", "=HYPERLINK(\"x\").txt", 0, 7, false},
    }));
    const QByteArray csv = journalCsv(read.table, allJournalTasks(read.table));
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBF"));
    // The three bytes of the byte-order mark are skipped. Splitting at LF leaves the CR on each
    // row and an empty fourth piece after the last line end.
    const QList<QByteArray> rows = csv.mid(3).split('\n');
    ASSERT_EQ(rows.size(), 4);  // a header, two pupils, and nothing after the last line end
    EXPECT_TRUE(rows[3].isEmpty());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(rows[i].endsWith('\r'));
    EXPECT_TRUE(
        rows[0].startsWith("Ученик;Имя;Ворбинка, уровень 1: закончено;Ворбинка, уровень 1: промахов;"
                           "Ворбинка, уровень 1: секунд;Ворбинка, уровень 1: попыток;"));
    // The quotes inside the task name are doubled and the whole field is quoted. It gets no
    // apostrophe, because the "=" does not begin the field.
    EXPECT_TRUE(rows[0].contains(";\"Ольвента, задание =HYPERLINK(\"\"x\"\").txt: закончено\";"));
    // A login that begins with "=" gets an apostrophe before it. A task not played leaves
    // finished, misses and seconds empty and gives 0 runs, unlike the unfinished run after it,
    // written as "нет;0;7;1".
    EXPECT_EQ(rows[1], "\"'=cmd\";;;;;0;нет;0;7;1\r");
    EXPECT_EQ(rows[2], "ivanov;\"Иванов; Иван \"\"Ваня\"\"\";да;2;95;1;;;;0\r");
}

}  // namespace
}  // namespace coordcheck
