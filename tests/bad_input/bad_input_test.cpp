// Bad input tried on the real windows of both programs: each row makes one kind of
// broken file or surroundings, runs the handlers a pupil or teacher would, and names
// the message box the user must see and the state that must be left. No case may
// crash, hang or lose a file.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <csignal>
#include <cstring>
#include <functional>
#include <random>

#include "gridstudio/Unit1.h"
#include "gridstudio/licence_notice.h"
#include "tests/support/utf16_text.h"
#include "trial.h"

// Failures show the texts, not their bytes.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
void PrintTo(const QStringList& texts, std::ostream* out) { *out << texts.join(QStringLiteral(" | ")).toStdString(); }
QT_END_NAMESPACE

namespace bad_input {
namespace {

using namespace std::chrono_literals;

// ---- Contents of broken files ----

// Random bytes from a fixed seed, so that every run sees the same file; the first is
// a NUL.
QByteArray binary(qsizetype size) {
    std::mt19937 random(6);
    QByteArray bytes(size, '\0');
    for (qsizetype i = 1; i < size; ++i) bytes[i] = static_cast<char>(random() & 0xFF);
    return bytes;
}

// UTF-16 little-endian, as Windows editors save "Unicode" text.
enum class Bom { With, Without };
QByteArray utf16(const QString& text, Bom bom) { return utf16Text(text, QSysInfo::LittleEndian, bom == Bom::With); }

const QByteArray kUtf8Bom = "\xEF\xBB\xBF";
const QByteArray kMegabyteOfDigits(1 << 20, '1');
constexpr qsizetype kTenMegabytes = 10 << 20;

QString describe(const QFileInfo& file) {
    if (file.isDir()) return QStringLiteral("a folder");
    if (file.isSymLink() && !file.exists()) return QStringLiteral("a dangling link");
    if (!file.exists()) return QStringLiteral("gone");
    struct stat st {};
    ::stat(QFile::encodeName(file.filePath()).constData(), &st);
    if (S_ISFIFO(st.st_mode)) return QStringLiteral("a pipe");
    if (S_ISSOCK(st.st_mode)) return QStringLiteral("a socket");
    return file.isFile() ? QStringLiteral("a file") : QStringLiteral("a device");
}

// ---- Names taken by what is no regular file ----

// Each would stop or flood a program that opened it as a file: a pipe blocks in
// open() until someone opens its other end, /dev/zero never ends.
enum class Special { Pipe, ZeroDevice, DanglingLink, Socket };

void make(Special special, const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    switch (special) {
        case Special::Pipe: ASSERT_EQ(::mkfifo(name.constData(), 0666), 0); break;
        case Special::ZeroDevice: ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), path)); break;
        case Special::DanglingLink: ASSERT_TRUE(QFile::link(path + QStringLiteral(".gone"), path)); break;
        case Special::Socket: {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            ASSERT_LT(name.size(), static_cast<qsizetype>(sizeof address.sun_path));
            std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
            ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
            ::close(fd);
            break;
        }
    }
}

std::function<void(const QString&)> replacedBy(Special special) {
    return [special](const QString& path) {
        QFile::remove(path);
        make(special, path);
    };
}

// ---- What a case does; each returns the state it left ----

using Run = std::function<QString(Trial&)>;

// The game's level 1 with these bytes, chosen from the menu.
Run levelFile(QByteArray bytes) {
    return [bytes](Trial& trial) {
        trial.write(QStringLiteral("1.txt"), bytes);
        Game game;
        game.chooseLevel(1);
        return game.state();
    };
}

// The name of level 1 taken by something that is no readable file.
Run levelIn(std::function<void(Trial&)> place) {
    return [place](Trial& trial) {
        place(trial);
        Game game;
        game.chooseLevel(1);
        return game.state();
    };
}

Run levelRemovedAfterAnEarlierLoad() {
    return [](Trial& trial) {
        trial.write(QStringLiteral("1.txt"), "(1,1)\r\n(2,2)\r\n");
        Game game;
        game.chooseLevel(1);
        QFile::remove(trial.path(QStringLiteral("1.txt")));
        game.chooseLevel(1);
        return game.state();
    };
}

// Every stored coordinate at a limit of 32 bits, then Start: the board's pixel
// arithmetic must not overflow.
Run levelAtThe32BitLimitsThenStart() {
    return [](Trial& trial) {
        trial.write(QStringLiteral("1.txt"), "(2147483647,-2147483648)\r\n(-2147483648,2147483647)\r\n");
        Game game;
        game.chooseLevel(1);
        game.pressStart();
        return game.state();
    };
}

// An exercise file with these bytes, opened, then "Координата" until it is done.
Run exerciseFile(QByteArray bytes) {
    return [bytes](Trial& trial) {
        Studio studio(trial);
        studio.open(trial.write(QStringLiteral("task.txt"), bytes));
        return studio.pressCoordinate();
    };
}

// An exercise file that becomes something else after it is opened, or after it is
// chosen in the dialog and before it is opened.
enum class When { AfterOpening, BeforeOpening };
Run exerciseChanged(When when, std::function<void(const QString& path)> change) {
    return [=](Trial& trial) {
        Studio studio(trial);
        const QString path = trial.write(QStringLiteral("task.txt"), "2;3\r\n");
        if (when == When::BeforeOpening) {
            studio.open(path, [&] { change(path); });
        } else {
            studio.open(path);
            change(path);
        }
        return studio.pressCoordinate();
    };
}

Run exerciseOpeningButUnreadable() {
    return [](Trial& trial) {
        Studio studio(trial);
        const QString path = trial.path(QStringLiteral("task.txt"));
        QFile::link(QStringLiteral("/proc/self/mem"), path);
        studio.open(path);
        return studio.pressCoordinate(2);
    };
}

// A number past 32 bits must not wrap into the plane: 4294967299 is 3 modulo 2^32.
Run exerciseClickAfterAnOverflowingLine() {
    return [](Trial& trial) {
        Studio studio(trial);
        studio.open(trial.write(QStringLiteral("task.txt"), "4294967299;4\r\n3;-4294967300#\r\n"));
        const QString pressed = studio.pressCoordinate(1);
        studio.clickNode(3, 4);
        return QStringLiteral("%1, click on (3;4): %2").arg(pressed, studio.face());
    };
}

// The studio started where its licence notice cannot be written.
Run studioStartedWithNoticeIn(std::function<void(const QString& noticePath)> place) {
    return [place](Trial& trial) {
        const QString notice = trial.path(gridstudio::kLicenceFileName);
        place(notice);
        Studio studio(trial);
        return QStringLiteral("started: %1, notice: %2")
            .arg(gridstudio::Form1->isVisible() ? "yes" : "no", describe(QFileInfo(notice)));
    };
}

Run pictureSavedToAFullDevice() {
    return [](Trial& trial) {
        Studio studio(trial);
        studio.save(QStringLiteral("/dev/full"));
        // The program goes on: the next save works.
        studio.save(trial.path(QStringLiteral("after.bmp")));
        const QImage after(trial.path(QStringLiteral("after.bmp")));
        return QStringLiteral("/dev/full: %1, next save: %2×%3")
            .arg(describe(QFileInfo(QStringLiteral("/dev/full"))))
            .arg(after.width())
            .arg(after.height());
    };
}

// A save onto a name taken by something else leaves it as it was; the next save to
// a plain name works.
Run pictureSavedOnto(std::function<void(const QString&)> place) {
    return [place](Trial& trial) {
        Studio studio(trial);
        const QString target = trial.path(QStringLiteral("picture.bmp"));
        place(target);
        studio.save(target);
        studio.save(trial.path(QStringLiteral("after.bmp")));
        return QStringLiteral("target: %1, next save: %2")
            .arg(describe(QFileInfo(target)), describe(QFileInfo(trial.path(QStringLiteral("after.bmp")))));
    };
}

// A disk that fills up past the given size of any file written meanwhile: a
// file-size limit, which stops root too; its signal is ignored so that the write
// fails instead.
class DiskFullPast {
public:
    explicit DiskFullPast(rlim_t bytes) : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limit{bytes, previous_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~DiskFullPast() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    void (*previousHandler_)(int);
    rlimit previous_{};
};

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

Run pictureSavedOverAnOlderOneOnAFullDisk() {
    return [](Trial& trial) {
        Studio studio(trial);
        const QString picture = trial.path(QStringLiteral("picture.bmp"));
        studio.save(picture);
        const QByteArray older = contentsOf(picture);
        {
            const DiskFullPast full(64 * 1024);
            studio.save(picture);
        }
        const bool intact = !older.isEmpty() && contentsOf(picture) == older;
        return QStringLiteral("older picture %1, folder holds: %2")
            .arg(intact ? "intact" : "damaged", QDir(trial.path(".")).entryList(QDir::Files).join(' '));
    };
}

// A wrong click, then the right one, in a start folder whose sounds are placed by
// the case.
Run exerciseClicksWithSounds(std::function<void(Trial&)> place) {
    return [place](Trial& trial) {
        place(trial);
        Studio studio(trial);
        studio.open(trial.write(QStringLiteral("task.txt"), "3;4#\r\n"));
        studio.pressCoordinate(1);
        studio.clickNode(5, 5);
        const QString wrong = studio.face();
        studio.clickNode(3, 4);
        const bool drawn = studio.nodeColor(3, 4) == surface::clNavy;
        return QStringLiteral("wrong click: %1, right click: %2%3, sounds played: %4")
            .arg(wrong, studio.face(), drawn ? " and its point" : ", no point")
            .arg(studio.soundsPlayed());
    };
}

// ---- The table ----

const QString kNoBox;
const QString kLevelBadLine1 = QStringLiteral("Ошибка в файле уровня «1.txt».\nСтрока 1:");
const QString kLevelBadLine2 = QStringLiteral("Ошибка в файле уровня «1.txt».\nСтрока 2:");
const QString kLevelNotOpened = QStringLiteral("Не удалось открыть файл уровня «1.txt»");
const QString kFileError = QStringLiteral("Ошибка при работе с файлом");

struct BadInput {
    const char* name;
    Run run;
    QString box;    // a part of the text of every message box shown; kNoBox: none is shown
    QString state;  // what the run reports as left behind
};

void PrintTo(const BadInput& c, std::ostream* out) { *out << c.name; }

const BadInput kCases[] = {
    // The game's level files.
    {"level empty", levelFile(""), kNoBox, "list 0, entries 0, Start on"},
    {"level 10 MB of points", levelFile(QByteArray("(1,1)\r\n").repeated(kTenMegabytes / 7)),
     QStringLiteral("больше 100 строк (всего 1497965)"), "list 1000, entries 100, Start on"},
    {"level binary", levelFile(binary(4096)), kLevelBadLine1, "list 1, entries 1, Start off"},
    {"level UTF-16 with BOM", levelFile(utf16("(1,1)\r\n(2,2)\r\n", Bom::With)), kNoBox, "list 2, entries 2, Start on"},
    {"level UTF-16 without BOM", levelFile(utf16("(1,1)\r\n(2,2)\r\n", Bom::Without)),
     kLevelBadLine1 + " «(<U+0000>1<U+0000>,<U+0000>1<U+0000>)<U+0000>»\nИгра не может её прочитать: между "
                      "знаками строки стоят невидимые нулевые байты: файл, похоже, записан в кодировке UTF-16",
     "list 1, entries 1, Start off"},
    {"level UTF-8 with BOM", levelFile(kUtf8Bom + "(1,1)\r\n(2,2)\r\n"), kNoBox, "list 2, entries 2, Start on"},
    {"level 1 MB line", levelFile("(1,1)\r\n(" + kMegabyteOfDigits + ",2)\r\n(3,3)\r\n"),
     kLevelBadLine2 + " «(" + QString(59, '1') + "…»", "list 2, entries 2, Start off"},
    // What the teacher's editor hides shows in the message, which ends with its advice.
    {"level line holding a NUL", levelFile(QByteArray("(1,1)\r\n(3,4\0)\r\n", 14)),
     kLevelBadLine2 + " «(3,4<U+0000>)»\nИгра не может её прочитать: в строке невидимый управляющий знак "
                      "<U+0000>.\n\nТочку",
     "list 2, entries 2, Start off"},
    {"level line of a Ctrl-Z", levelFile("(1,1)\r\n\x1A\r\n"),
     kLevelBadLine2 + " «<U+001A>»\nИгра не может её прочитать: в строке невидимый управляющий знак <U+001A>.\n\nТочку",
     "list 2, entries 2, Start off"},
    {"level byte-order mark in mid-file", levelFile("(1,1)\r\n\xEF\xBB\xBF(2,2)\r\n"),
     kLevelBadLine2 + " «<U+FEFF>(2,2)»\nИгра не может её прочитать: в строке невидимая метка BOM <U+FEFF> посреди "
                      "текста.\n\nТочку",
     "list 2, entries 2, Start off"},
    {"level number past 32 bits", levelFile("(1,1)\r\n(4294967297,2)\r\n"), kLevelBadLine2,
     "list 2, entries 2, Start off"},
    {"level numbers at the 32-bit limits, Start", levelAtThe32BitLimitsThenStart(), kNoBox,
     "list 2, entries 2, Start on"},
    {"level missing", levelIn([](Trial&) {}), kLevelNotOpened, "list 0, entries 0, Start off"},
    {"level removed after an earlier load", levelRemovedAfterAnEarlierLoad(), kLevelNotOpened,
     "list 0, entries 2, Start off"},
    {"level is a folder", levelIn([](Trial& t) { QDir().mkdir(t.path("1.txt")); }), kLevelNotOpened,
     "list 0, entries 0, Start off"},
    {"level opens but cannot be read", levelIn([](Trial& t) { QFile::link("/proc/self/mem", t.path("1.txt")); }),
     kLevelNotOpened, "list 0, entries 0, Start off"},

    // The studio's exercise files.
    {"exercise empty", exerciseFile(""), kNoBox, "Файл открыт → Файл закрыт [no file]"},
    {"exercise 10 MB of lines", exerciseFile(QByteArray("1;1\r\n").repeated(kTenMegabytes / 5)), kNoBox,
     "Файл открыт → (1;1) [target shown]"},
    {"exercise 10 MB of bare line feeds", exerciseFile(QByteArray("1;1\n").repeated(kTenMegabytes / 4)), kNoBox,
     "Файл открыт → (1;1) [target shown]"},
    {"exercise binary", exerciseFile(binary(4096)), kNoBox, "Файл открыт → Неверные/данные → Файл закрыт [no file]"},
    {"exercise UTF-16 with BOM", exerciseFile(utf16("3;4\r\n5;6\r\n", Bom::With)), kNoBox,
     "Файл открыт → (3;4) [target shown]"},
    {"exercise UTF-16 without BOM", exerciseFile(utf16("3;4\r\n5;6\r\n", Bom::Without)), kNoBox,
     "Файл открыт → Неверные/данные → Файл закрыт [no file]"},
    {"exercise UTF-8 with BOM", exerciseFile(kUtf8Bom + "-3;4#\r\n5;7\r\n"), kNoBox,
     "Файл открыт → (-3;4) [target shown]"},
    {"exercise 1 MB line", exerciseFile(kMegabyteOfDigits + ";1\r\n2;3\r\n"), kNoBox,
     "Файл открыт → Неверные/данные → (2;3) [target shown]"},
    {"exercise numbers past 32 bits", exerciseFile("4294967299;4\r\n3;-4294967300#\r\n"), kNoBox,
     "Файл открыт → Неверные/данные → Файл закрыт [no file]"},
    {"exercise click after a number past 32 bits", exerciseClickAfterAnOverflowingLine(), kNoBox,
     "Файл открыт → Неверные/данные [file open], click on (3;4): girl"},
    // The open file is still read: the folder entry goes, the file stays while open.
    {"exercise removed after opening", exerciseChanged(When::AfterOpening, [](const QString& p) { QFile::remove(p); }),
     kNoBox, "Файл открыт → (2;3) [target shown]"},
    {"exercise removed before opening",
     exerciseChanged(When::BeforeOpening, [](const QString& p) { QFile::remove(p); }), kFileError, "— [no file]"},
    {"exercise a folder in its place",
     exerciseChanged(When::BeforeOpening,
                     [](const QString& p) {
                         QFile::remove(p);
                         QDir().mkdir(p);
                     }),
     kFileError, "— [no file]"},
    {"exercise opens but cannot be read", exerciseOpeningButUnreadable(), kFileError, "Файл открыт [file open]"},

    // The studio's surroundings.
    {"licence notice name is a folder", studioStartedWithNoticeIn([](const QString& p) { QDir().mkdir(p); }), kNoBox,
     "started: yes, notice: a folder"},
    {"licence notice on a full disk", studioStartedWithNoticeIn([](const QString& p) { QFile::link("/dev/full", p); }),
     kNoBox, "started: yes, notice: a device"},
    {"picture saved to /dev/full", pictureSavedToAFullDevice(), QStringLiteral("Cannot create file /dev/full"),
     "/dev/full: a device, next save: 505×481"},
    {"picture saved over an older one on a full disk", pictureSavedOverAnOlderOneOnAFullDisk(),
     QStringLiteral("Cannot create file "), "older picture intact, folder holds: License_ZQ.txt picture.bmp"},
    {"sound files missing", exerciseClicksWithSounds([](Trial&) {}), kNoBox,
     "wrong click: girl, right click: boy and its point, sounds played: 0"},
    {"sound files no waves", exerciseClicksWithSounds([](Trial& t) {
         t.write("yes.wav", binary(1000));
         QDir().mkdir(t.path("no.wav"));
     }),
     kNoBox, "wrong click: girl, right click: boy and its point, sounds played: 0"},
    // Names taken by pipes, devices, sockets and links that lead nowhere: each
    // program says what it says of a file it cannot read, and none waits.
    {"level is a pipe", levelIn([](Trial& t) { make(Special::Pipe, t.path("1.txt")); }), kLevelNotOpened,
     "list 0, entries 0, Start off"},
    {"level links to /dev/zero", levelIn([](Trial& t) { make(Special::ZeroDevice, t.path("1.txt")); }), kLevelNotOpened,
     "list 0, entries 0, Start off"},
    {"level is a dangling link", levelIn([](Trial& t) { make(Special::DanglingLink, t.path("1.txt")); }),
     kLevelNotOpened, "list 0, entries 0, Start off"},
    {"level is a socket", levelIn([](Trial& t) { make(Special::Socket, t.path("1.txt")); }), kLevelNotOpened,
     "list 0, entries 0, Start off"},
    {"exercise is a pipe", exerciseChanged(When::BeforeOpening, replacedBy(Special::Pipe)), kFileError, "— [no file]"},
    {"exercise links to /dev/zero", exerciseChanged(When::BeforeOpening, replacedBy(Special::ZeroDevice)), kFileError,
     "— [no file]"},
    {"exercise is a dangling link", exerciseChanged(When::BeforeOpening, replacedBy(Special::DanglingLink)), kFileError,
     "— [no file]"},
    {"exercise is a socket", exerciseChanged(When::BeforeOpening, replacedBy(Special::Socket)), kFileError,
     "— [no file]"},
    {"licence notice name is a pipe", studioStartedWithNoticeIn([](const QString& p) { make(Special::Pipe, p); }),
     kNoBox, "started: yes, notice: a pipe"},
    {"licence notice links to /dev/zero",
     studioStartedWithNoticeIn([](const QString& p) { make(Special::ZeroDevice, p); }), kNoBox,
     "started: yes, notice: a device"},
    {"licence notice is a socket", studioStartedWithNoticeIn([](const QString& p) { make(Special::Socket, p); }),
     kNoBox, "started: yes, notice: a socket"},
    {"sound files a pipe and /dev/zero", exerciseClicksWithSounds([](Trial& t) {
         make(Special::Pipe, t.path("yes.wav"));
         make(Special::ZeroDevice, t.path("no.wav"));
     }),
     kNoBox, "wrong click: girl, right click: boy and its point, sounds played: 0"},
    {"picture saved onto a pipe", pictureSavedOnto([](const QString& p) { make(Special::Pipe, p); }),
     QStringLiteral("Cannot create file "), "target: a pipe, next save: a file"},
    {"picture saved onto a /dev/zero link", pictureSavedOnto([](const QString& p) { make(Special::ZeroDevice, p); }),
     QStringLiteral("Cannot create file "), "target: a device, next save: a file"},
    {"picture saved onto a dangling link", pictureSavedOnto([](const QString& p) { make(Special::DanglingLink, p); }),
     QStringLiteral("Cannot create file "), "target: a dangling link, next save: a file"},
    {"picture saved onto a socket", pictureSavedOnto([](const QString& p) { make(Special::Socket, p); }),
     QStringLiteral("Cannot create file "), "target: a socket, next save: a file"},
    {"picture saved onto a folder", pictureSavedOnto([](const QString& p) { QDir().mkdir(p); }),
     QStringLiteral("Cannot create file "), "target: a folder, next save: a file"},
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

// Only a hang goes past this: a loaded machine or a sanitizer build is slow, never
// this slow.
constexpr auto kLimit = 120s;

// Each case shows its message (or none) and leaves the state it names.
TEST_P(BadInputTest, MessageAndState) {
    const BadInput& c = GetParam();
    Trial trial;
    QElapsedTimer clock;
    clock.start();
    QString state;
    {
        const HangGuard guard(c.name, kLimit);
        state = c.run(trial);
    }
    RecordProperty("milliseconds", static_cast<int>(clock.elapsed()));

    EXPECT_EQ(state, c.state);
    if (c.box.isEmpty()) {
        EXPECT_EQ(trial.messages(), QStringList());
    } else {
        ASSERT_FALSE(trial.messages().isEmpty()) << "no message box, expected one with: " << c.box.toStdString();
        for (const QString& message : trial.messages()) EXPECT_TRUE(message.contains(c.box)) << message.toStdString();
    }
}

std::string testName(const ::testing::TestParamInfo<BadInput>& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Both, BadInputTest, ::testing::ValuesIn(kCases), testName);

}  // namespace
}  // namespace bad_input
