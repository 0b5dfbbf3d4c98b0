// The command line as a teacher uses it: one line per problem, named by file and
// line, a summary of each file, and the exit status of the worst file.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <span>

#include "coordcheck_run.h"

namespace coordcheck::testing {
namespace {

// Runs the built checker on small files and odd names made in a fresh temporary folder, and
// compares its exit status and standard output with what is expected. A test first puts its files
// in place, then gives argument lists to runChecker with that folder as the working directory, so
// bare names in the arguments come back unchanged at the start of the messages. Tables hold the
// cases: two tests share this row and the loop in expectRuns, the others have rows and loops of
// their own. In these tables 0 means nothing to mend, 1 a problem found, and 2 a file not read, an
// output not written or arguments refused.
struct Command {
    const char* what;
    QStringList arguments;
    int exitCode;
    // The number of lines is compared too, so an empty list demands that nothing be printed on
    // standard output. What a refused command says on its error output is not looked at here.
    QStringList lineStarts;  // the start of each line printed, in order
};

// Rows run in order in the same folder, so a row sees what an earlier one left there. Comparing
// starts of lines lets a row pin the part that matters and leave the rest of a long message free
// to change.
void expectRuns(std::span<const Command> commands, const QString& folder) {
    for (const Command& c : commands) {
        SCOPED_TRACE(c.what);
        const CheckerRun run = runChecker(c.arguments, folder);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // Must stop here on a mismatch, because the loop below uses one index for both lists. The
        // stop leaves this function only: later rows are not run, but the calling test goes on
        // after the call.
        ASSERT_EQ(run.lines.size(), c.lineStarts.size()) << run.lines.join(u'\n').toStdString();
        for (qsizetype i = 0; i < run.lines.size(); ++i)
            EXPECT_TRUE(run.lines[i].startsWith(c.lineStarts[i])) << run.lines[i].toStdString();
    }
}

// Names taken by what no program reads, each with what the checker says of it; none
// may keep the checker waiting (a pipe would, in open()) or reading for ever (/dev/zero).
TEST(Command, SaysWhatANameIsWhenItIsNoFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The calls to the system below need the full path in the file system's own encoding, since
    // the test itself does not run inside the folder; the checker does, and gets the bare names.
    const auto at = [&folder](const char* name) {
        return QFile::encodeName(folder.filePath(QString::fromLatin1(name)));
    };
    // Nothing ever opens the other end, so a plain open for reading would block. The checker would
    // then hang until runChecker's limit of 60 seconds, which gives back status -1 and no lines.
    ASSERT_EQ(::mkfifo(at("pipe.txt").constData(), 0666), 0);
    // The link is sound and leads to a device that gives bytes without end, so the answer has to
    // depend on what the link leads to, not on the link being there.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), QString::fromLocal8Bit(at("zero.txt"))));
    // The target is never made. The expected words are those for a name that does not exist,
    // though the folder does list the link.
    ASSERT_TRUE(QFile::link(QStringLiteral("gone"), QString::fromLocal8Bit(at("dangling.txt"))));
    ASSERT_TRUE(QDir().mkdir(QString::fromLocal8Bit(at("folder.txt"))));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed because the path is copied below without its final zero byte; the zeros already there
    // end it.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray socketPath = at("socket.txt");
    // Strictly less, so that at least one zero byte stays after the path. The field is short (108
    // bytes on Linux), and a long temporary folder name fails here instead of running past its
    // end.
    ASSERT_LT(socketPath.size(), static_cast<qsizetype>(sizeof address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<std::size_t>(socketPath.size()));
    // Binding is what creates the name in the folder, so there is no need to listen. The name
    // stays after the descriptor is closed, as it goes away only when the file is removed.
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
    // The name is given as typed and must head the message in the same form. Requiring exactly one
    // line before looking at the first keeps the index valid when a run printed nothing.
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
    // Each file serves one purpose: bad.txt has a blank after the bracket in its second line,
    // joined.txt has a first point without its mark, and blank.txt has a line but no point to tell
    // its kind by. good.txt must stay first, as the end of the test takes its bytes from there.
    const std::pair<const char*, QByteArray> files[] = {
        {"good.txt", "(1,1)\r\n(2,2)\r\n"},
        {"bad.txt", "(1,1)\r\n(3,4) \r\n"},
        {"joined.txt", "5;7\r\n"},
        {"blank.txt", "\r\n"},
    };
    // The file object ends with each turn of the loop, which closes the file and writes out its
    // bytes before the checker is started.
    for (const auto& [name, bytes] : files) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Refused arguments go with status 2 and an empty list, even where the file named is a good
    // one. Reading good.txt as an exercise counts 3 problems: one for each of its two lines and
    // one for the file as a whole, which therefore has no line number.
    const Command commands[] = {
        {"a level that plays as meant", {"good.txt"}, 0, {"good.txt: уровень игры, 2 строки, 2 точки: всё в порядке."}},
        {"a level with a problem",
         {"bad.txt"},
         1,
         {"bad.txt:2: «(3,4) »: игра не сможет прочитать эту строку, остановит на ней загрузку, и уровень не "
          "начнётся: после закрывающей скобки стоит пробел",
          "bad.txt: уровень игры, проблем: 1."}},
        {"an exercise with a problem",
         {"joined.txt"},
         1,
         {"joined.txt:1: «5;7»: у первой точки нет «#»", "joined.txt: задание студии, проблем: 1."}},
        {"the kind given on the command line",
         {"--exercise", "good.txt"},
         1,
         {"good.txt:1: «(1,1)»: студия покажет «Неверные данные» и пропустит строку: строка записана как точка "
          "уровня игры",
          "good.txt:2: ", "good.txt: в задании нет", "good.txt: задание студии, проблем: 3."}},
        {"a missing file", {"missing.txt"}, 2, {"missing.txt: такого файла нет."}},
        {"a file of neither kind", {"blank.txt"}, 2, {"blank.txt: не понять, уровень это или задание"}},
        {"several files",
         {"good.txt", "bad.txt", "missing.txt"},
         2,
         {"good.txt: ", "bad.txt:2: ", "bad.txt: ", "missing.txt: ",
          "Проверено файлов: 3; в порядке: 1, с проблемами: 1, не прочитано: 1."}},
        {"no file", {}, 2, {}},
        {"a picture of two files", {"--preview", "out.png", "good.txt", "bad.txt"}, 2, {}},
        {"a sheet's title without sheets", {"--title", "Ёлка", "good.txt"}, 2, {}},
        {"the whole plane without sheets", {"--whole-plane", "good.txt"}, 2, {}},
        {"a title after the last file", {"--worksheet", "out.pdf", "good.txt", "--title", "Ёлка"}, 2, {}},
        {"keys left out and put at the end", {"--worksheet", "out.pdf", "--no-key", "--key-at-end", "good.txt"}, 2, {}},
        {"sheets written over a level", {"--worksheet", "good.txt", "bad.txt"}, 2, {}},
        {"sheets that cannot be written",
         {"--worksheet", "no/such/folder/out.pdf", "good.txt"},
         2,
         {"good.txt: уровень игры, 2 строки, 2 точки: всё в порядке.",
          "Листы не удалось записать в no/such/folder/out.pdf."}},
    };
    expectRuns(commands, folder.path());
    // Read back after all the rows, since one of them names good.txt as the place for the sheets.
    // A status of 2 alone would not show that the level was left as it was.
    QFile good(folder.filePath(QStringLiteral("good.txt")));
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    EXPECT_EQ(good.readAll(), files[0].second);
}

// Words that begin with a minus are options until "--"; after it, names of files.
TEST(Command, TellsOptionsFromFileNamesThatBeginWithAMinus) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Both names exist on disk, so a refusal without "--" cannot come from a missing file. The
    // second has no extension either, and is still expected to be read as a level.
    for (const char* name : {"-x.txt", "-v"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("(1,1)\r\n");
    }
    // Where no such file was made, as with --level and -h after "--", the answer that there is no
    // such file is the proof that the word was taken as a name. The other way round, -x.txt
    // without "--" is refused although it is there.
    const Command commands[] = {
        {"the version", {"--version"}, 0, {"coordcheck 1.0"}},
        {"a file named like an option, after --",
         {"--", "-x.txt", "-v"},
         0,
         {"-x.txt: уровень игры", "-v: уровень игры", "Проверено файлов: 2"}},
        {"options before --, names after it", {"--exercise", "--", "--level"}, 2, {"--level: такого файла нет."}},
        {"a file named like an option, without --", {"-x.txt"}, 2, {}},
        {"-v is no version", {"-v"}, 2, {}},
        {"-V is no version", {"-V"}, 2, {}},
        {"help after -- is a file", {"--", "-h"}, 2, {"-h: такого файла нет."}},
    };
    expectRuns(commands, folder.path());
}

// Where the sheets or a picture would replace what must stay: a link to a level, a
// read-only file, a file being checked under its own or another name. Nothing is
// written, and no file changes.
TEST(Command, RefusesToReplaceALinkAReadOnlyFileOrAFileBeingChecked) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto at = [&folder](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
    // The three files hold the same level whatever their extension, so one value serves to check
    // them all after each refusal.
    const QByteArray level = "(1,1)\r\n(2,2)\r\n";
    for (const char* name : {"lvl3.txt", "level.pdf", "ro.pdf"}) {
        QFile file(at(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(level);
    }
    // Done after the writing, as an ordinary user could no longer open the file for writing
    // afterwards.
    ASSERT_EQ(::chmod(QFile::encodeName(at("ro.pdf")).constData(), 0444), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("lvl3.txt"), at("link.pdf")));
    // A second name for the same file, with nothing about it to show that it is a link. Comparing
    // paths would find two different files; the row below expects the checker to see one and to
    // name lvl3.txt.
    ASSERT_EQ(::link(QFile::encodeName(at("lvl3.txt")).constData(), QFile::encodeName(at("hard.pdf")).constData()), 0);

    const QString link = QStringLiteral(": это ссылка на другой файл");
    const QString readOnly = QStringLiteral(": файл только для чтения");
    const QString checked = QStringLiteral(": это проверяемый файл ");
    // Both names are expected as they were typed: "./level.pdf" keeps its dot and slash while the
    // file it matches is called level.pdf. The first row names good.txt, which is not made in this
    // folder, and still expects one line about the link, so the refusal has to come before any
    // word on the missing file.
    const std::pair<QStringList, QString> refusals[] = {
        {{"--worksheet", "link.pdf", "good.txt"}, "link.pdf" + link},
        {{"--worksheet", "ro.pdf", "lvl3.txt"}, "ro.pdf" + readOnly},
        {{"--worksheet", "level.pdf", "lvl3.txt", "level.pdf"}, "level.pdf" + checked + "level.pdf"},
        {{"--worksheet", "./level.pdf", "level.pdf"}, "./level.pdf" + checked + "level.pdf"},
        {{"--worksheet", "hard.pdf", "lvl3.txt"}, "hard.pdf" + checked + "lvl3.txt"},
        {{"--preview", "link.pdf", "lvl3.txt"}, "link.pdf" + link},
        {{"--preview", "lvl3.txt", "lvl3.txt"}, "lvl3.txt" + checked + "lvl3.txt"},
    };
    for (const auto& [arguments, says] : refusals) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        const CheckerRun run = runChecker(arguments, folder.path());
        EXPECT_EQ(run.exitCode, 2);
        ASSERT_EQ(run.lines.size(), 1) << run.lines.join(u'\n').toStdString();
        EXPECT_TRUE(run.lines[0].startsWith(says)) << run.lines[0].toStdString();
        // The hard link needs no reading of its own, because its bytes are those of lvl3.txt.
        for (const char* name : {"lvl3.txt", "level.pdf", "ro.pdf"}) {
            QFile file(at(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), level) << name;
        }
        // Reading through the link could not tell whether the link itself had been replaced by an
        // ordinary file, so its nature is asked for separately.
        EXPECT_TRUE(QFileInfo(at("link.pdf")).isSymLink());
    }
}

// The mistakes teachers make, each in a file of its own as an editor saves it: the
// first line the checker prints, with its advice, and the exit status. What the
// programs read as meant is no problem; what plays as meant all the same is a note.
TEST(Command, AdvisesOnTheMistakesTeachersMake) {
    const QString stops = QStringLiteral(
        "игра не сможет прочитать эту строку, остановит на ней загрузку, и уровень "
        "не начнётся: ");
    // Added in the rows where the advice ends with how to write a point. The row with a semicolon
    // between the numbers goes without it, as its reason already names the right separator.
    const QString rule = QStringLiteral(
        ". Точку пишут в скобках: два целых числа через запятую, без пробелов, "
        "например (3,4)");
    const QString skipped = QStringLiteral("студия покажет «Неверные данные» и пропустит строку: ");
    // Little-endian UTF-16 built by hand: the mark FF FE, then a zero byte after each plain
    // character, so "1" becomes 31 00. The row without a mark takes the same bytes from the third
    // on.
    QByteArray notepadUnicode = "\xFF\xFE";
    for (const char c : QByteArray("1;1#\r\n2;2\r\n")) notepadUnicode.append(c).append('\0');
    // Some literals are broken right after a hex escape because the escape would take in a
    // following digit: \x92 and then 2 would be read as \x922. The UTF-32 row gives its length,
    // since a literal with zero bytes would otherwise be cut at the first of them; the mark and
    // five characters at 4 bytes each make 24.
    const struct {
        const char* what;
        const char* name;
        QByteArray bytes;
        int exitCode;
        QString first;  // the first line printed
    } mistakes[] = {
        {"a level with Linux line ends", "lf.txt", "(1,1)\n(2,2)\n", 0,
         "lf.txt: уровень игры, 2 строки, 2 точки: всё в порядке."},
        {"an exercise with Linux line ends", "lf-task.txt", "1;1#\n2;2\n", 0,
         "lf-task.txt: задание студии, 2 строки, 2 точки: всё в порядке."},
        {"a level saved as UTF-8 with BOM", "bom.txt", "\xEF\xBB\xBF(1,1)\r\n", 0,
         "bom.txt: уровень игры, 1 строка, 1 точка: всё в порядке."},
        {"an exercise saved as Notepad's «Юникод»", "unicode.txt", notepadUnicode, 0,
         "unicode.txt: задание студии, 2 строки, 2 точки: всё в порядке."},
        {"UTF-16 without a mark", "marked-not.txt", notepadUnicode.mid(2), 1,
         "marked-not.txt:1: файл, похоже, записан в кодировке UTF-16 без метки BOM в начале: студия прочитает его "
         "по одному байту и не поймёт в нём ни одной строки. Сохраните файл в кодировке UTF-8 (в «Блокноте» — "
         "«Файл», «Сохранить как», кодировка «UTF-8»)"},
        {"empty lines at the start, two in a row and at the end of a level", "breaks.txt",
         "\r\n(1,1)\r\n\r\n\r\n(2,2)\r\n\r\n", 0,
         "breaks.txt:1: заметка: разрыв линии (пустая строка) в начале уровня: линия ещё не начата, и игра его "
         "пропускает"},
        {"a blank before the bracket", "blank.txt", "(1,1)\r\n (2,2)\r\n", 1,
         "blank.txt:2: « (2,2)»: " + stops + "перед открывающей скобкой стоит пробел" + rule},
        {"a tab after the bracket", "tab.txt", "(1,1)\r\n(2,2)\t\r\n", 1,
         "tab.txt:2: «(2,2)<U+0009>»: " + stops + "после закрывающей скобки стоит знак табуляции (Tab)" + rule},
        {"a minus from a word processor", "minus.txt",
         "(1,1)\r\n(\xE2\x88\x92"
         "2,2)\r\n",
         1,
         "minus.txt:2: «(\u22122,2)»: " + stops +
             "в строке знак «\u2212», минус из Юникода (так его ставит "
             "текстовый редактор вроде Word), а не дефис «-» с клавиатуры" +
             rule},
        {"the comma typed in the Russian layout", "layout.txt",
         "(1,1)\r\n(2\xD0\xB1"
         "2)\r\n",
         1,
         "layout.txt:2: «(2\u04312)»: " + stops +
             "в строке русская буква «\u0431» вместо запятой: на этой клавише в "
             "английской раскладке запятая" +
             rule},
        {"a full-width digit", "wide.txt", "(1,1)\r\n(\xEF\xBC\x92,2)\r\n", 1,
         "wide.txt:2: «(\uFF12,2)»: " + stops +
             "в строке широкая цифра «\uFF12» (из японской или китайской "
             "раскладки) вместо обычной 2" +
             rule},
        {"a missing bracket", "bracket.txt", "(1,1)\r\n(2,2\r\n", 1,
         "bracket.txt:2: «(2,2»: " + stops + "в конце строки нет закрывающей скобки «)»" + rule},
        {"a studio point among a level's", "semicolon.txt", "(1,1)\r\n(2,2)\r\n(3;4)\r\n", 1,
         "semicolon.txt:3: «(3;4)»: " + stops +
             "числа разделены точкой с запятой, так записывают точки заданий "
             "студии (x;y); в уровне игры числа в скобках разделяет запятая"},
        {"an exercise's points in brackets", "brackets.txt", "(-6;0)#\r\n(5;7)\r\n", 1,
         "brackets.txt:1: «(-6;0)#»: " + skipped + "в строке скобки: студия читает точку без них. Должно быть: -6;0#"},
        {"a level's point among an exercise's", "level-point.txt", "1;1#\r\n2;2\r\n(5,5)\r\n", 1,
         "level-point.txt:3: «(5,5)»: " + skipped +
             "строка записана как точка уровня игры, (x,y), а студия читает "
             "точки вида x;y: проверьте, для какой программы этот файл"},
        {"# before the numbers", "mark.txt", "#-6;0\r\n5;7\r\n", 1,
         "mark.txt:1: «#-6;0»: «#» ставят в конце строки: -6;0#. Сейчас студия примет строку, но прочитает её как "
         "точку (0;0)"},
        {"a non-breaking space", "nbsp.txt",
         "1;1#\r\n3;\xC2\xA0"
         "4\r\n",
         1,
         "nbsp.txt:2: «3;<U+00A0>4»: " + skipped +
             "в строке неразрывный пробел <U+00A0>, которого не отличить от "
             "обычного. Должно быть: 3;4"},
        {"a Cyrillic letter for a digit", "letter.txt", "1;1#\r\n\xD0\x97;4\r\n", 1,
         "letter.txt:2: «\u0417;4»: " + skipped + "в строке русская буква «\u0417» вместо цифры 3. Должно быть: 3;4"},
        {"a blank in an exercise", "spaced.txt", "1;1#\r\n3; 4\r\n", 1,
         "spaced.txt:2: «3; 4»: " + skipped +
             "в строке пробел: студия не допускает пробелов нигде в строке. "
             "Должно быть: 3;4"},
        // The first byte of «З» alone, as a file copied in part ends.
        {"half a character at the end of the file", "cut.txt", "1;1#\r\n3;\xD0", 1,
         "cut.txt:2: «3;\uFFFD»: " + skipped +
             "строка обрывается на середине знака: от её последнего знака осталась только часть байтов (файл, "
             "видно, сохранён или скопирован не до конца)"},
        {"an emoji", "emoji.txt", "(1,1)\r\n(2,2)\xF0\x9F\x98\x80\r\n", 1,
         "emoji.txt:2: «(2,2)\U0001F600»: " + stops +
             "в строке знак «\U0001F600» (U+1F600), которого нет в английской раскладке" + rule},
        {"UTF-32 with its mark", "utf32.txt",
         QByteArray("\xFF\xFE\0\0(\0\0\0"
                    "1\0\0\0,\0\0\0"
                    "1\0\0\0)\0\0\0",
                    24),
         1,
         "utf32.txt:1: файл, похоже, записан в кодировке UTF-32, четыре байта на каждый знак: игра прочитает его по "
         "одному байту и не поймёт в нём ни одной строки. Сохраните файл в кодировке UTF-8 (в «Блокноте» — "
         "«Файл», «Сохранить как», кодировка «UTF-8»)"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& m : mistakes) {
        SCOPED_TRACE(m.what);
        QFile file(folder.filePath(QString::fromLatin1(m.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(m.bytes);
        // Closed before the run, because the checker is another process and sees only what has
        // left this one's buffer.
        file.close();
        const CheckerRun run = runChecker({QString::fromLatin1(m.name)}, folder.path());
        EXPECT_EQ(run.exitCode, m.exitCode);
        ASSERT_FALSE(run.lines.isEmpty());
        // Compared whole, not by its start, so any change in the wording of the advice has to be
        // made here too. The check before it keeps first() and last() off an empty list.
        EXPECT_EQ(run.lines.first(), m.first);
        // No exercise is told to take the game's notation.
        if (run.lines.last().contains(QStringLiteral("задание студии"))) {
            // The last line is the summary, which names the kind the checker settled on. The text
            // looked for is the example point that ends the advice for levels.
            EXPECT_FALSE(run.lines.join(u'\n').contains(QStringLiteral("(3,4)")))
                << run.lines.join(u'\n').toStdString();
        }
    }
}

}  // namespace
}  // namespace coordcheck::testing
