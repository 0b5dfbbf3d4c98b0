// The journal's writer: whole lines on the share under its lock, the header once,
// and a spool on the local disk that keeps what the share did not take until a
// later run carries it, neither losing nor doubling a line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

#include "surface/journal.h"
#include "surface/journal_share.h"
#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"

namespace surface {
namespace {

using testfiles::contentsOf;
using testfiles::writeFile;

using namespace std::chrono_literals;

const QByteArray kHeader = "head\tline\n";

JournalAppend append(const QString& path, const QByteArray& batch,
                     std::optional<JournalPlacement> earlier = std::nullopt) {
    return appendJournalBatch(path.toStdString(), kHeader, batch, earlier, [](JournalPlacement) { return true; });
}

TEST(JournalShareTest, HeaderOnceThenWholeLinesAndACutLineStaysApart) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pupil.tsv"));
    EXPECT_EQ(append(path, "a\n"), JournalAppend::Written);
    EXPECT_EQ(append(path, "b\nc\n"), JournalAppend::Written);
    EXPECT_EQ(contentsOf(path), kHeader + "a\nb\nc\n");

    // Cut short (or edited by hand): the next line starts a line of its own.
    writeFile(path, kHeader + "a\nhalf a li");
    EXPECT_EQ(append(path, "d\n"), JournalAppend::Written);
    EXPECT_EQ(contentsOf(path), kHeader + "a\nhalf a li\nd\n");

    // An emptied file gets its header again.
    writeFile(path, {});
    EXPECT_EQ(append(path, "e\n"), JournalAppend::Written);
    EXPECT_EQ(contentsOf(path), kHeader + "e\n");
}

int modeOf(const QString& path) {
    struct stat file {};
    return ::stat(path.toLocal8Bit().constData(), &file) == 0 ? int(file.st_mode & 07777) : -1;
}

// Only a folder that gives new files the teachers' group lets that group read them.
TEST(JournalShareTest, ANewFileIsThePupilsAloneUnlessTheFolderGivesItItsGroup) {
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.tsv"));
    EXPECT_EQ(append(plain, "a\n"), JournalAppend::Written);
    EXPECT_EQ(modeOf(plain), 0600);
    ASSERT_EQ(::chmod(dir.path().toLocal8Bit().constData(), 02700), 0);
    const QString grouped = dir.filePath(QStringLiteral("grouped.tsv"));
    EXPECT_EQ(append(grouped, "a\n"), JournalAppend::Written);
    EXPECT_EQ(modeOf(grouped), 0640);
}

TEST(JournalShareTest, ABatchNotedBeforeAKillIsLookedForNotDoubled) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pupil.tsv"));
    writeFile(path, kHeader + "a\nb\n");
    const qint64 at = kHeader.size() + 2;
    // There whole: nothing written.
    EXPECT_EQ(append(path, "b\n", JournalPlacement{at, JournalPrefix::None}), JournalAppend::AlreadyThere);
    EXPECT_EQ(contentsOf(path), kHeader + "a\nb\n");
    // Cut at the very end: taken back and written whole.
    writeFile(path, kHeader + "a\nbb");
    EXPECT_EQ(append(path, "bbb\n", JournalPlacement{at, JournalPrefix::None}), JournalAppend::Written);
    EXPECT_EQ(contentsOf(path), kHeader + "a\nbbb\n");
    // Never written (the file is as the note found it): written now.
    writeFile(path, kHeader + "a\n");
    EXPECT_EQ(append(path, "c\n", JournalPlacement{at, JournalPrefix::None}), JournalAppend::Written);
    EXPECT_EQ(contentsOf(path), kHeader + "a\nc\n");
}

TEST(JournalShareTest, RefusesWhatCouldLeadIntoAnotherFileAndTakesNothingBackHalf) {
    QTemporaryDir dir;
    const QString other = dir.filePath(QStringLiteral("other.txt"));
    writeFile(other, "theirs\n");
    const QString link = dir.filePath(QStringLiteral("link.tsv"));
    QFile::link(other, link);
    const QString second = dir.filePath(QStringLiteral("second.tsv"));
    ASSERT_EQ(::link(other.toLocal8Bit().constData(), second.toLocal8Bit().constData()), 0);
    ASSERT_EQ(::mkfifo(dir.filePath(QStringLiteral("pipe.tsv")).toLocal8Bit().constData(), 0600), 0);
    for (const char* name : {"link.tsv", "second.tsv", "pipe.tsv", "missing/pupil.tsv"})
        EXPECT_EQ(append(dir.filePath(QString::fromLatin1(name)), "a\n"), JournalAppend::Failed) << name;
    EXPECT_EQ(contentsOf(other), "theirs\n");

    // A full disk (here a file size limit) takes part of a write: it is taken back.
    const QString path = dir.filePath(QStringLiteral("pupil.tsv"));
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{quint64(kHeader.size() + 4), quint64(kHeader.size() + 4)};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const bool first = append(path, "ab\n") == JournalAppend::Written;
        const bool second = append(path, "cdef\n") == JournalAppend::Failed;
        _exit(first && second ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(contentsOf(path), kHeader + "ab\n");
}

TEST(JournalShareTest, ReadOnlyFolderIsRefused) {
    QTemporaryDir dir;
    ::chmod(dir.path().toLocal8Bit().constData(), 0755);
    const QString folder = dir.filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ::chmod(folder.toLocal8Bit().constData(), 0555);
    const std::optional<bool> refused = passesWithoutPrivileges(
        [&] { return append(folder + QStringLiteral("/pupil.tsv"), "a\n") == JournalAppend::Failed; });
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(*refused);
}

struct Places {
    QTemporaryDir dir;
    QString share = dir.filePath(QStringLiteral("share"));
    QString file = share + QStringLiteral("/pupil.tsv");
    QString spool = dir.filePath(QStringLiteral("state/coordplane/journal"));

    std::unique_ptr<Journal> start() {
        return std::make_unique<Journal>(file.toStdString(), spool.toStdString(), kHeader);
    }
};

TEST(JournalTest, LinesReachTheShareAndTheSpoolIsRemovedAtTheEnd) {
    Places places;
    ASSERT_TRUE(QDir().mkdir(places.share));
    {
        const auto journal = places.start();
        journal->add("one\n");
        journal->add("two\n");
        EXPECT_TRUE(journal->settle(10s));
        EXPECT_EQ(contentsOf(places.file), kHeader + "one\ntwo\n");
    }
    EXPECT_TRUE(QDir(places.spool).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(JournalTest, WhatTheShareDidNotTakeALaterRunCarriesOnce) {
    Places places;
    {
        const auto journal = places.start();  // the share is not mounted
        journal->add("one\n");
        EXPECT_FALSE(journal->settle(10s));
        journal->add("two\n");
        EXPECT_FALSE(journal->settle(10s));
    }
    EXPECT_FALSE(QFile::exists(places.file));
    ASSERT_TRUE(QDir().mkdir(places.share));
    {
        const auto journal = places.start();
        EXPECT_TRUE(journal->settle(10s));
        EXPECT_EQ(contentsOf(places.file), kHeader + "one\ntwo\n");
    }
    // Once carried, the next run finds nothing left to carry.
    {
        const auto journal = places.start();
        journal->add("three\n");
        EXPECT_TRUE(journal->settle(10s));
    }
    EXPECT_EQ(contentsOf(places.file), kHeader + "one\ntwo\nthree\n");
}

// A run killed after its batch reached the share, before it noted so, left a "C"
// note alone; another killed before the write left the same. The next run tells
// them apart by the share file.
TEST(JournalTest, ACarryCutShortByAKillIsNeitherLostNorDoubled) {
    for (const bool reachedShare : {true, false}) {
        Places places;
        ASSERT_TRUE(QDir().mkdir(places.share));
        ASSERT_TRUE(QDir().mkpath(places.spool));
        const QByteArray firstLine = places.file.toLocal8Bit() + '\n';
        writeFile(places.spool + QStringLiteral("/0123456789abcdef.pending"), firstLine + "one\ntwo\n");
        writeFile(places.spool + QStringLiteral("/0123456789abcdef.carried"),
                  "C " + QByteArray::number(firstLine.size() + 4) + " 0 2\nD " +
                      QByteArray::number(firstLine.size() + 4) + "\nC " + QByteArray::number(firstLine.size() + 8) +
                      ' ' + QByteArray::number(kHeader.size() + 4) + " 0\n");
        writeFile(places.file, kHeader + "one\n" + (reachedShare ? "two\n" : ""));
        {
            const auto journal = places.start();
            EXPECT_TRUE(journal->settle(10s));
        }
        EXPECT_EQ(contentsOf(places.file), kHeader + "one\ntwo\n") << reachedShare;
        EXPECT_TRUE(QDir(places.spool).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot));
    }
}

// A share that never answers (here: its file locked by another program) keeps no
// line from being added and no program from ending; the line goes over once the
// share answers again.
TEST(JournalTest, AHungShareDelaysNeitherALineNorTheEnd) {
    Places places;
    ASSERT_TRUE(QDir().mkdir(places.share));
    writeFile(places.file, kHeader);
    const int hold = ::open(places.file.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(hold, LOCK_EX), 0);
    {
        const auto journal = places.start();
        journal->add("one\n");
        EXPECT_FALSE(journal->settle(200ms));
    }
    ::close(hold);
    for (int wait = 0; wait < 1000 && contentsOf(places.file) != kHeader + "one\n"; ++wait) ::usleep(10000);
    EXPECT_EQ(contentsOf(places.file), kHeader + "one\n");
}

TEST(JournalTest, ASpoolThatCannotBeMadeStillCarriesFromMemory) {
    Places places;
    ASSERT_TRUE(QDir().mkdir(places.share));
    writeFile(places.dir.filePath(QStringLiteral("state")), "a file where the folder would be");
    const auto journal = places.start();
    journal->add("one\n");
    EXPECT_TRUE(journal->settle(10s));
    EXPECT_EQ(contentsOf(places.file), kHeader + "one\n");
}

}  // namespace
}  // namespace surface
