// A file's text as the desk puts it in its pane, and the bytes a save writes.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "classdesk/task_text.h"

namespace {

using classdesk::bytesToSave;
using classdesk::readEditableText;

// Checks reading and saving apart, then as a round trip. The reading tests write files into a
// temporary folder and look at the text and the refusal that readEditableText gives back; the
// saving tests hand strings straight to bytesToSave. The last test feeds what was read from the
// shipped files into bytesToSave and compares the result with the raw bytes from contentOf, which
// is empty for a file that cannot be opened.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(TaskText, ReadsTheLinesAsTheProgramsDo) {
    // Just the final line end is dropped: three CR LF around one line of text leave two "\n". The
    // UTF-16 case passes its length, 14, because its zero bytes would otherwise end the string
    // early, and its literal is split so that "\0" followed by "3" is not read as one octal
    // escape.
    const struct {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"CR LF", "(1,1)\r\n(2,2)\r\n", "(1,1)\n(2,2)"},
        {"LF, lone CR and no end", "(1,1)\n(2,2)\r(3,3)", "(1,1)\n(2,2)\n(3,3)"},
        {"empty lines kept", "\r\n(1,1)\r\n\r\n", "\n(1,1)\n"},
        {"a UTF-8 mark passed over", "\xef\xbb\xbf-3;4#\r\n", "-3;4#"},
        {"UTF-16 with its mark",
         QByteArray("\xff\xfe-\0"
                    "3\0;\0"
                    "4\0\r\0\n\0",
                    14),
         "-3;4"},
        {"a Russian letter stays to be named", "(\xd0\x97,1)\r\n", QString::fromUtf8("(З,1)")},
    };
    const QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(dir.filePath("level.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const classdesk::EditableText read = readEditableText(file.fileName());
        EXPECT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
        EXPECT_EQ(read.text.toStdString(), c.text.toStdString());
    }
}

TEST(TaskText, RefusesWhatIsNoTeachersText) {
    const QTemporaryDir dir;
    const QString pipe = dir.filePath("pipe.txt");
    // Opening a pipe that has no writer normally blocks, so a reader that tried it would hang here
    // instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QDir(dir.path()).mkdir("folder.txt");
    QFile longLine(dir.filePath("long.txt"));
    ASSERT_TRUE(longLine.open(QIODevice::WriteOnly));
    longLine.write("(1,1)\r\n" + QByteArray(5000, '1') + "\r\n");
    longLine.close();
    QFile huge(dir.filePath("huge.txt"));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    // Every line here is empty, so the refusal cannot come from a line's length as it does for
    // long.txt.
    huge.write(QByteArray(2 * 1024 * 1024, '\n'));
    huge.close();
    for (const char* name : {"pipe.txt", "folder.txt", "long.txt", "huge.txt"}) {
        SCOPED_TRACE(name);
        const classdesk::EditableText read = readEditableText(dir.filePath(name));
        EXPECT_FALSE(read.refusal.isEmpty());
        EXPECT_TRUE(read.text.isEmpty());
    }
    const classdesk::EditableText missing = readEditableText(dir.filePath("3.txt"));
    EXPECT_TRUE(missing.refusal.isEmpty() && missing.text.isEmpty());
}

TEST(TaskText, SavesAsciiWithCrLfAfterEveryLine) {
    EXPECT_EQ(bytesToSave("(1,1)\n(2,2)").bytes, "(1,1)\r\n(2,2)\r\n");
    // A closing "\n" starts one more, empty line, which gets its own CR LF; reading drops one line
    // end, so the two agree.
    EXPECT_EQ(bytesToSave("(1,1)\n").bytes, "(1,1)\r\n\r\n");
    EXPECT_TRUE(bytesToSave("").bytes.isEmpty());
    EXPECT_TRUE(bytesToSave("\t(1,1)").refusal.isEmpty()) << "a tab is ASCII: the checker names it";
}

TEST(TaskText, RefusesCharactersNoProgramReadsNamingTheLine) {
    const auto refusal = bytesToSave(QString::fromUtf8("(1,1)\n(З,1)")).refusal;
    EXPECT_TRUE(refusal.contains(QString::fromUtf8("в строке 2 русская буква «З»"))) << refusal.toStdString();
    EXPECT_TRUE(refusal.contains(QString::fromUtf8("Напишите вместо него «3»"))) << refusal.toStdString();
    // The no-break space at the end looks like nothing on the screen, yet it leaves no bytes to
    // write.
    EXPECT_TRUE(bytesToSave(QString::fromUtf8("-3;4\u00a0")).bytes.isEmpty());
}

// What the desk shows of a shipped file and saves unchanged is the file byte for byte.
TEST(TaskText, AShippedFileSavedUnchangedKeepsItsBytes) {
    const QStringList folders{SOURCE_ROOT "/pointquest/levels", SOURCE_ROOT "/gridstudio/exercises"};
    int files = 0;
    for (const QString& folder : folders) {
        for (const QFileInfo& info : QDir(folder).entryInfoList({"*.txt"}, QDir::Files)) {
            SCOPED_TRACE(info.fileName().toStdString());
            const classdesk::EditableText read = readEditableText(info.filePath());
            ASSERT_TRUE(read.refusal.isEmpty());
            // Holds just for files with CR LF after every line and no mark: one with bare LF would
            // come back longer.
            EXPECT_EQ(bytesToSave(read.text).bytes, contentOf(info.filePath()));
            ++files;
        }
    }
    // A wrong folder path lists no files, and the loops would then pass without comparing
    // anything.
    EXPECT_GT(files, 10);
}

}  // namespace
