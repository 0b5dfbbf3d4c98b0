// A program's record of its runs: one line per run, when it is finished or left,
// with the figures of that run, and nothing at all without a journal.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "surface/journal_format.h"
#include "surface/task_record.h"

namespace surface {
namespace {

using namespace std::chrono_literals;

// One expected journal line: points is what the callback given to start returns, and misses counts
// the calls to miss within that run alone.
struct Expected {
    QByteArray task;
    int points, misses;
    bool finished;
};

TEST(TaskRecorderTest, EachRunEndsInOneLineWithItsOwnFigures) {
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("share")));
    const QString level = dir.filePath(QStringLiteral("1.txt"));
    QFile file(level);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("(1,1)\n(2,2)\n");
    file.close();
    {
        // Declared before the recorder, the journal is destroyed after it, so the pointer passed
        // to attach stays valid for the recorder's whole life.
        ClassJournal journal(dir.filePath(QStringLiteral("share")), dir.filePath(QStringLiteral("spool")),
                             {QStringLiteral("pupil"), QStringLiteral("Аня Петрова"), QStringLiteral("pc-7")},
                             QStringLiteral("pointquest"));
        TaskRecorder recorder;
        // Were this miss kept, the first line would show 3 misses instead of 2.
        recorder.miss();  // no run yet
        recorder.attach(&journal);
        // Read once for all three runs, so each line must carry this file's fingerprint, those of
        // task "3" too.
        recorder.readTask(level);
        recorder.start(QStringLiteral("1"), [] { return 2; });
        recorder.miss();
        recorder.miss();
        recorder.finish();
        recorder.finish();  // a run ends once
        recorder.leave();
        // Falls between two runs, so the next line must still show 1 miss, not 2.
        recorder.miss();
        recorder.start(QStringLiteral("3"), [] { return 5; });
        recorder.miss();
        recorder.start(QStringLiteral("3"), [] { return 5; });  // Start again leaves the first
        recorder.leave();
        // The lines must have reached the share before the test opens the file below.
        ASSERT_TRUE(journal.lines().settle(10s));
    }
    QFile share(dir.filePath(QStringLiteral("share/pupil.tsv")));
    ASSERT_TRUE(share.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = share.readAll().split('\n');
    // Four line feeds split the text into five pieces, the last one empty.
    ASSERT_EQ(lines.size(), 5);  // the header, three lines, nothing after the last LF
    EXPECT_TRUE(isJournalHeader(lines[0]));
    const Expected expected[] = {{"1", 2, 2, true}, {"3", 5, 1, false}, {"3", 5, 0, false}};
    for (int i = 0; i < 3; ++i) {
        const std::optional<JournalFields> fields = readJournalLine(lines[i + 1]);
        ASSERT_TRUE(fields) << lines[i + 1].constData();
        EXPECT_EQ(fields->login, "pupil");
        EXPECT_EQ(fields->fullName, "Аня Петрова");
        EXPECT_EQ(fields->computer, "pc-7");
        EXPECT_EQ(fields->program, "pointquest");
        EXPECT_EQ(fields->task, expected[i].task);
        // Taken over the very bytes written to the level file above, so the two texts must change
        // together.
        EXPECT_EQ(fields->fingerprint, journalFingerprint("(1,1)\n(2,2)\n").toUtf8());
        EXPECT_EQ(fields->points, expected[i].points);
        EXPECT_EQ(fields->misses, expected[i].misses);
        EXPECT_EQ(fields->finished, expected[i].finished);
    }
    EXPECT_FALSE(lines[4].size());
}

// The callback sets asked if start calls it, which shows whether the points are counted when no
// journal is attached.
TEST(TaskRecorderTest, WithoutAJournalNothingIsAskedOrWritten) {
    TaskRecorder recorder;
    bool asked = false;
    recorder.readTask(QStringLiteral("/nowhere/1.txt"));
    recorder.start(QStringLiteral("1"), [&] {
        asked = true;
        return 1;
    });
    recorder.miss();
    recorder.finish();
    EXPECT_FALSE(asked);
    EXPECT_FALSE(recorder.recording());
}

}  // namespace
}  // namespace surface
