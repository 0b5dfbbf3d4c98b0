// Thirty pupils' programs append to their own journal files and two programs of one
// pupil to one file, all at once, while runs are killed at random and started again
// (a later start takes over what a killed run left). At the end every file holds
// its header once and then whole lines only, each line once, and every line a run
// had added before it was killed is there.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <csignal>
#include <map>

namespace {

constexpr int kOwnFiles = 30;
constexpr int kLinesPerRun = 40;

const QByteArray kHeader = "header\trun\tline\tpadding\n";

struct Writer {
    QString shareFile;
    QString spool;
};

struct HelperRun {
    pid_t pid;
    int writer;
    QByteArray name;
};

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

pid_t startRun(const Writer& writer, const QByteArray& name, int lines, const QString& acks) {
    const QByteArray share = writer.shareFile.toLocal8Bit(), spool = writer.spool.toLocal8Bit();
    const QByteArray count = QByteArray::number(lines), ackFile = acks.toLocal8Bit();
    const pid_t child = fork();
    if (child == 0) {
        ::execl(JOURNAL_APPEND_HELPER, JOURNAL_APPEND_HELPER, share.constData(), spool.constData(), name.constData(),
                count.constData(), ackFile.constData(), static_cast<char*>(nullptr));
        _exit(3);
    }
    return child;
}

// The numbers of the whole lines in an ack file.
QSet<int> acknowledged(const QString& path) {
    QSet<int> numbers;
    const QByteArray bytes = contents(path);
    for (const QByteArray& line : bytes.left(bytes.lastIndexOf('\n') + 1).split('\n'))
        if (!line.isEmpty()) numbers.insert(line.toInt());
    return numbers;
}

TEST(JournalKillTest, KilledRunsNeitherLoseNorBreakNorDoubleALine) {
    QTemporaryDir dir;
    // JOURNAL_SHARE names a folder on a mounted share to run on instead
    // (tests/share/journal_on_share.sh); the spools stay on the local disk.
    const QString share = qEnvironmentVariableIsSet("JOURNAL_SHARE")
                              ? qEnvironmentVariable("JOURNAL_SHARE") + QStringLiteral("/kill-test")
                              : dir.filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(share));
    std::vector<Writer> writers;
    for (int pupil = 0; pupil < kOwnFiles; ++pupil)
        writers.push_back(
            {share + QStringLiteral("/pupil%1.tsv").arg(pupil), dir.filePath(QStringLiteral("home%1").arg(pupil))});
    // One pupil's game and studio: one share file, one spool folder.
    const Writer twin{share + QStringLiteral("/twin.tsv"), dir.filePath(QStringLiteral("twinhome"))};
    writers.push_back(twin);
    writers.push_back(twin);

    const auto ackFile = [&](const QByteArray& run) { return dir.filePath(QStringLiteral("acks-") + run); };
    std::map<QByteArray, int> runsOfWriter;  // every run's name, by its writer
    std::vector<HelperRun> running;
    int started = 0;
    const auto launch = [&](int writer, int lines) {
        const QByteArray name = "w" + QByteArray::number(writer) + "s" + QByteArray::number(started++);
        runsOfWriter[name] = writer;
        running.push_back({startRun(writers[size_t(writer)], name, lines, ackFile(name)), writer, name});
    };
    for (int writer = 0; writer < int(writers.size()); ++writer) launch(writer, kLinesPerRun);

    QRandomGenerator random(20261222);
    int kills = 0;
    for (int round = 0; round < 120; ++round) {
        ::usleep(random.bounded(15000));
        HelperRun& victim = running[random.bounded(int(running.size()))];
        ::kill(victim.pid, SIGKILL);
        ++kills;
        int status = 0;
        ::waitpid(victim.pid, &status, 0);
        const int writer = victim.writer;
        running.erase(running.begin() + (&victim - running.data()));
        launch(writer, kLinesPerRun);
    }
    bool allEnded = true;
    for (const HelperRun& run : running) {
        int status = 0;
        ::waitpid(run.pid, &status, 0);
        allEnded = allEnded && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    EXPECT_TRUE(allEnded);
    // A last start of each pupil's program carries what killed runs left.
    running.clear();
    for (int writer = 0; writer < int(writers.size()) - 1; ++writer) launch(writer, 0);
    for (const HelperRun& run : running) {
        int status = 0;
        ::waitpid(run.pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.name.constData();
    }

    int lines = 0;
    for (const QString& file : QDir(share).entryList(QDir::Files)) {
        const QByteArray bytes = contents(share + '/' + file);
        ASSERT_TRUE(bytes.startsWith(kHeader)) << file.toStdString();
        ASSERT_TRUE(bytes.endsWith('\n')) << file.toStdString();
        QSet<QByteArray> seen;
        for (const QByteArray& line : bytes.mid(kHeader.size()).chopped(1).split('\n')) {
            const QList<QByteArray> fields = line.split('\t');
            ASSERT_EQ(fields.size(), 4) << file.toStdString() << ": " << line.left(80).constData();
            const QByteArray& run = fields[1];
            const int number = fields[2].toInt();
            EXPECT_EQ(fields[3], QByteArray((number * 37 + run.size() * 11) % 300, 'x')) << line.constData();
            EXPECT_FALSE(seen.contains(run + ' ' + fields[2])) << "twice: " << line.left(80).constData();
            seen.insert(run + ' ' + fields[2]);
            ++lines;
        }
        for (const auto& [run, writer] : runsOfWriter) {
            if (writers[size_t(writer)].shareFile != share + '/' + file) continue;
            for (const int number : acknowledged(ackFile(run)))
                EXPECT_TRUE(seen.contains(run + ' ' + QByteArray::number(number)))
                    << "lost: " << run.constData() << ' ' << number;
        }
    }
    std::printf("%d kills, %d runs, %d lines in %d files\n", kills, started, lines, kOwnFiles + 1);
}

}  // namespace
