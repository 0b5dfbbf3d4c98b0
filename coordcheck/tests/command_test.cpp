// The command line as a teacher uses it: one line per problem, named by file and
// line, a summary of each file, and the exit status of the worst file.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "coordcheck_run.h"

namespace coordcheck::testing {
namespace {

struct Command {
    const char* what;
    QStringList arguments;
    int exitCode;
    QStringList lineStarts;  // the start of each line printed, in order
};

// Names taken by what no program reads, each with what the checker says of it; none
// may keep the checker waiting (a pipe would, in open()) or reading for ever (/dev/zero).
TEST(Command, SaysWhatANameIsWhenItIsNoFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto at = [&folder](const char* name) { return QFile::encodeName(folder.filePath(QString::fromLatin1(name))); };
    ASSERT_EQ(::mkfifo(at("pipe.txt").constData(), 0666), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QString::fromLocal8Bit(at("zero.txt"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("gone"), QString::fromLocal8Bit(at("dangling.txt"))));
    ASSERT_TRUE(QDir().mkdir(QString::fromLocal8Bit(at("folder.txt"))));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = at("socket.txt");
    ASSERT_LT(socketPath.size(), static_cast<qsizetype>(sizeof address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);

    const QString notAFile = QStringLiteral(": это не обычный файл, а канал или устройство");
    const std::pair<const char*, QString> names[] = {
        {"pipe.txt", notAFile},
        {"zero.txt", notAFile},
        {"socket.txt", notAFile},
        {"dangling.txt", QStringLiteral(": такого файла нет.")},
        {"folder.txt", QStringLiteral(": это папка, а не файл.")},
    };
    for (const auto& [name, says] : names) {
        SCOPED_TRACE(name);
        const CheckerRun run = runChecker({QString::fromLatin1(name)}, folder.path());
        EXPECT_EQ(run.exitCode, 2);
        ASSERT_EQ(run.lines.size(), 1) << run.lines.join(u'\n').toStdString();
        EXPECT_TRUE(run.lines[0].startsWith(QString::fromLatin1(name) + says)) << run.lines[0].toStdString();
    }
}

TEST(Command, PrintsProblemsAndSummariesAndExitsWithTheWorstStatus) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::pair<const char*, QByteArray> files[] = {
        {"good.txt", "(1,1)\r\n(2,2)\r\n"},
        {"bad.txt", "(1,1)\r\n(3,4) \r\n"},
        {"joined.txt", "5;7\r\n"},
        {"blank.txt", "\r\n"},
    };
    for (const auto& [name, bytes] : files) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const Command commands[] = {
        {"a level that plays as meant", {"good.txt"}, 0, {"good.txt: уровень игры, 2 строки, 2 точки: всё в порядке."}},
        {"a level with a problem", {"bad.txt"}, 1,
         {"bad.txt:2: «(3,4) »: после закрывающей скобки стоит пробел: игра не сможет прочитать",
          "bad.txt: уровень игры, проблем: 1."}},
        {"an exercise with a problem", {"joined.txt"}, 1,
         {"joined.txt:1: «5;7»: у первой точки нет «#»", "joined.txt: задание студии, проблем: 1."}},
        {"the kind given on the command line", {"--exercise", "good.txt"}, 1,
         {"good.txt:1: «(1,1)»: строка записана как точка уровня игры", "good.txt:2: ", "good.txt: в задании нет",
          "good.txt: задание студии, проблем: 3."}},
        {"a missing file", {"missing.txt"}, 2, {"missing.txt: такого файла нет."}},
        {"a file of neither kind", {"blank.txt"}, 2, {"blank.txt: не понять, уровень это или задание"}},
        {"several files", {"good.txt", "bad.txt", "missing.txt"}, 2,
         {"good.txt: ", "bad.txt:2: ", "bad.txt: ", "missing.txt: ",
          "Проверено файлов: 3; в порядке: 1, с проблемами: 1, не прочитано: 1."}},
        {"no file", {}, 2, {}},
        {"a picture of two files", {"--preview", "out.png", "good.txt", "bad.txt"}, 2, {}},
        {"a sheet's title without sheets", {"--title", "Ёлка", "good.txt"}, 2, {}},
        {"a title after the last file", {"--worksheet", "out.pdf", "good.txt", "--title", "Ёлка"}, 2, {}},
        {"keys left out and put at the end", {"--worksheet", "out.pdf", "--no-key", "--key-at-end", "good.txt"}, 2, {}},
        {"sheets written over a level", {"--worksheet", "good.txt", "bad.txt"}, 2, {}},
        {"sheets that cannot be written", {"--worksheet", "no/such/folder/out.pdf", "good.txt"}, 2,
         {"good.txt: уровень игры, 2 строки, 2 точки: всё в порядке.",
          "Листы не удалось записать в no/such/folder/out.pdf."}},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.what);
        const CheckerRun run = runChecker(c.arguments, folder.path());
        EXPECT_EQ(run.exitCode, c.exitCode);
        ASSERT_EQ(run.lines.size(), c.lineStarts.size()) << run.lines.join(u'\n').toStdString();
        for (qsizetype i = 0; i < run.lines.size(); ++i)
            EXPECT_TRUE(run.lines[i].startsWith(c.lineStarts[i])) << run.lines[i].toStdString();
    }
    QFile good(folder.filePath(QStringLiteral("good.txt")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    EXPECT_EQ(good.readAll(), files[0].second);
}

}  // namespace
}  // namespace coordcheck::testing
