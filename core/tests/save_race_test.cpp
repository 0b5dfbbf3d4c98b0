// Two processes save one name over and over while either may be killed at any
// moment, and a third keeps reading the name. Every version read must be whole,
// and a save that reported success must be on disk until a later save replaces it.
// SAVE_RACE_SAVES sets how many saves are started in all (1000 unless set).
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <optional>

#include "surface/file_replacement.h"

namespace surface {
namespace {

// What the processes share: tickets number the saves in the order they start.
struct Shared {
    std::atomic<quint64> nextTicket{1};
    std::atomic<int> savesStarted{0};
    std::atomic<quint64> lastDone[2]{};
    std::atomic<bool> stop{false};
    std::atomic<int> wholeReads{0};
    std::atomic<int> brokenReads{0};
    std::atomic<int> savesDone{0};
    std::atomic<int> refusedSaves{0};
    std::atomic<int> lostSaves{0};
};

struct Version {
    int writer;
    quint64 ticket;
};

// "WRITER TICKET SIZE\n" and then SIZE bytes that follow from the ticket.
QByteArray versionBytes(int writer, quint64 ticket, int size) {
    QByteArray bytes =
        QByteArray::number(writer) + ' ' + QByteArray::number(ticket) + ' ' + QByteArray::number(size) + '\n';
    const qsizetype head = bytes.size();
    bytes.resize(head + size);
    for (int i = 0; i < size; ++i) bytes[head + i] = char((ticket * 131 + quint64(i) * 7) & 0xFF);
    return bytes;
}

std::optional<Version> wholeVersion(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\n');
    const QList<QByteArray> head = bytes.left(end).split(' ');
    if (end < 0 || head.size() != 3) return std::nullopt;
    const Version version{head[0].toInt(), head[1].toULongLong()};
    if (versionBytes(version.writer, version.ticket, head[2].toInt()) != bytes) return std::nullopt;
    return version;
}

std::optional<QByteArray> readName(const QString& name) {
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.readAll();
}

[[noreturn]] void write(Shared& shared, int writer, const QString& name, int saves) {
    QRandomGenerator random{quint32(::getpid())};
    while (shared.savesStarted.fetch_add(1) < saves) {
        const quint64 ticket = shared.nextTicket.fetch_add(1);
        const quint64 otherDone = shared.lastDone[1 - writer].load();
        if (!replaceRegularFile(name, versionBytes(writer, ticket, random.bounded(1, 512 * 1024)))) {
            ++shared.refusedSaves;
            continue;
        }
        shared.lastDone[writer] = ticket;
        ++shared.savesDone;
        // What is there now is this save, or one the other writer started later
        // than its last save that was done before this one began.
        const std::optional<QByteArray> now = readName(name);
        const std::optional<Version> seen = now ? wholeVersion(*now) : std::nullopt;
        if (!seen || (seen->writer == writer ? seen->ticket != ticket : seen->ticket <= otherDone)) ++shared.lostSaves;
    }
    _exit(0);
}

[[noreturn]] void read(Shared& shared, const QString& name) {
    while (!shared.stop) {
        const std::optional<QByteArray> bytes = readName(name);
        if (!bytes) continue;  // before the first save
        ++(wholeVersion(*bytes) ? shared.wholeReads : shared.brokenReads);
    }
    _exit(0);
}

template <typename Work>
pid_t start(Work work) {
    const pid_t child = fork();
    if (child == 0) work();
    return child;
}

TEST(SaveRaceTest, TwoWritersKilledAtRandomNeverLoseOrBreakASave) {
    const int saves =
        qEnvironmentVariableIsSet("SAVE_RACE_SAVES") ? qEnvironmentVariableIntValue("SAVE_RACE_SAVES") : 1000;
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("picture.bmp"));
    auto* shared =
        new (::mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0)) Shared;
    const auto startWriter = [&](int writer) { return start([&] { write(*shared, writer, name, saves); }); };
    pid_t writers[2] = {startWriter(0), startWriter(1)};
    const pid_t reader = start([&] { read(*shared, name); });

    QRandomGenerator random(20261221);
    int kills = 0;
    while (shared->savesStarted < saves) {
        // A save of half a megabyte takes about a millisecond: the kills fall
        // before, within and after saves alike.
        ::usleep(random.bounded(3000));
        const int writer = random.bounded(2);
        ::kill(writers[writer], SIGKILL);
        ::waitpid(writers[writer], nullptr, 0);
        ++kills;
        writers[writer] = startWriter(writer);
    }
    for (const pid_t writer : writers) ::waitpid(writer, nullptr, 0);
    shared->stop = true;
    ::waitpid(reader, nullptr, 0);

    std::printf("%d saves started, %d reported done, %d writers killed, %d whole versions read\n", saves,
                shared->savesDone.load(), kills, shared->wholeReads.load());
    EXPECT_EQ(shared->brokenReads, 0);
    EXPECT_EQ(shared->refusedSaves, 0);
    EXPECT_EQ(shared->lostSaves, 0);
    EXPECT_GT(shared->wholeReads, 0);
    const std::optional<QByteArray> last = readName(name);
    EXPECT_TRUE(last && wholeVersion(*last));
    // The next save removes whatever the killed saves left.
    ASSERT_TRUE(replaceRegularFile(name, versionBytes(0, 0, 1)));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"picture.bmp"}));
    shared->~Shared();
    ::munmap(shared, sizeof(Shared));
}

}  // namespace
}  // namespace surface
