// The licence notice that every start writes beside the program: its bytes, and a
// start that cannot write it.
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <functional>

#include "gridstudio/licence_notice.h"
#include "modal_user.h"
#include "studio_fixture.h"

namespace gridstudio::testing {
namespace {

class LicenceNoticeTest : public StudioTest {
protected:
    QString noticePath() const { return folder.filePath(kLicenceFileName); }
    QByteArray noticeBytes() const {
        QFile file(noticePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Ends this run of the studio and starts the next one in the same folder,
    // watching for any window it shows.
    void restart() {
        windows.reset();
        user.install();
        start();
    }
    ModalUser user;
};

TEST_F(LicenceNoticeTest, TheNoticeIsFortyFiveWindows1251LinesEndedByCrLf) {
    const QByteArray bytes = noticeBytes();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.takeLast(), "");
    ASSERT_EQ(lines.size(), 45);
    for (QByteArray& line : lines) {
        ASSERT_TRUE(line.endsWith('\r'));
        line.chop(1);
        EXPECT_FALSE(line.contains('\r'));
    }

    // Every byte is a character of the code page, and the text is the notice as
    // written, nothing lost to an unmappable character.
    QStringDecoder cp1251("windows-1251");
    ASSERT_TRUE(cp1251.isValid());
    const QString text = cp1251.decode(bytes);
    EXPECT_FALSE(cp1251.hasError());
    EXPECT_FALSE(text.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(text, LicenceNoticeLines().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    EXPECT_EQ(EncodeWindows1251(text), bytes);
    EXPECT_TRUE(text.contains(QStringLiteral("Программ")));

    const QStringList decoded = text.split(QStringLiteral("\r\n"));
    const QList<int> blank = {1, 3, 6, 8, 11, 13, 17, 21, 24, 27, 31, 33, 36, 40, 43, 45};
    const QList<int> indented = {10, 15, 16, 19, 20, 22, 23, 26, 28, 29, 30, 32, 35, 38, 39, 41, 42, 44};
    for (int n = 1; n <= 45; ++n) {
        SCOPED_TRACE(n);
        const QString& line = decoded[n - 1];
        if (blank.contains(n)) {
            EXPECT_EQ(line, "");
            continue;
        }
        const QString lead = indented.contains(n) ? QStringLiteral("   ") : QString();
        EXPECT_TRUE(line.startsWith(lead) && !line.at(lead.size()).isSpace()) << line.toStdString();
        EXPECT_FALSE(line.endsWith(QLatin1Char(' ')));
    }
    // The title: capitals one space apart, words three spaces apart.
    static const QRegularExpression title(QStringLiteral("^\\p{Lu}( \\p{Lu})*(   \\p{Lu}( \\p{Lu})*)+$"));
    EXPECT_TRUE(title.match(decoded[1]).hasMatch()) << decoded[1].toStdString();
    EXPECT_TRUE(decoded[40].contains(QLatin1Char('@')));
    EXPECT_TRUE(decoded[41].contains(QStringLiteral("://")) || decoded[41].contains(QStringLiteral("www.")));
    EXPECT_TRUE(decoded[43].contains(QRegularExpression(QStringLiteral("\\b(19|20)\\d\\d\\b"))));
}

// Our encoder against the system's own decoder: every character of the code page
// comes back as its byte, and what the code page lacks becomes "?".
TEST(Windows1251, EveryCharacterOfTheCodePageEncodesToItsByte) {
    for (int byte = 1; byte < 256; ++byte) {
        if (byte == 0x98) continue;  // the one byte the code page leaves unassigned
        QStringDecoder cp1251("windows-1251");
        const QString character = cp1251.decode(QByteArray(1, static_cast<char>(byte)));
        ASSERT_EQ(character.size(), 1);
        EXPECT_EQ(EncodeWindows1251(character), QByteArray(1, static_cast<char>(byte)))
            << "byte 0x" << std::hex << byte << ", U+" << int(character.at(0).unicode());
    }
    EXPECT_EQ(EncodeWindows1251(QStringLiteral("ä€\u0391")), "?\x88?");
}

TEST_F(LicenceNoticeTest, EveryStartRewritesTheWholeNotice) {
    const QByteArray first = noticeBytes();
    QFile file(noticePath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write(first + "left over from another program\r\n");
    file.close();
    restart();
    EXPECT_EQ(noticeBytes(), first);
    restart();
    EXPECT_EQ(noticeBytes(), first);
}

TEST_F(LicenceNoticeTest, AStartThatCannotWriteTheNoticeShowsNothing) {
    // Root writes through read-only permissions, so the unwritable notice is a
    // folder of that name, which nobody can open as a file.
    ASSERT_TRUE(QFile::remove(noticePath()));
    ASSERT_TRUE(QDir(folder.path()).mkdir(kLicenceFileName));
    restart();
    EXPECT_TRUE(user.messages.empty());
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_TRUE(QFileInfo(noticePath()).isDir());
    EXPECT_EQ(QDir(Studio.StartDirectory).absolutePath(), QDir(folder.path()).absolutePath());
    EXPECT_EQ(Form1, form);
    EXPECT_TRUE(form->CheckBox3->checked());
}

TEST_F(LicenceNoticeTest, AReadOnlyNoticeOrFolderShowsNothing) {
    // Root writes through read-only permissions: for root the notice is simply
    // written, and only the quiet start can be shown.
    const bool root = geteuid() == 0;
    const auto readOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    {
        QFile file(noticePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("kept");
    }
    ASSERT_TRUE(QFile::setPermissions(noticePath(), readOnly));
    restart();
    EXPECT_EQ(noticeBytes(), root ? LicenceNoticeBytes() : QByteArray("kept"));

    ASSERT_TRUE(QFile::remove(noticePath()));
    ASSERT_TRUE(QFile::setPermissions(folder.path(), readOnly | QFile::ExeOwner));
    restart();
    QFile::setPermissions(folder.path(), readOnly | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(QFile::exists(noticePath()), root);

    EXPECT_TRUE(user.messages.empty());
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(Form1, form);
}

// In a folder others may write, the notice's name may have been replaced by a link
// to someone's file: the start writes nothing through it, and says nothing.
TEST_F(LicenceNoticeTest, ALinkInPlaceOfTheNoticeIsNeverWrittenThrough) {
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("notes.txt"));
    const QString unborn = elsewhere.filePath(QStringLiteral("new.txt"));
    const struct {
        const char* what;
        std::function<bool()> plant;
    } cases[] = {
        {"a link to another file", [&] { return QFile::link(victim, noticePath()); }},
        {"a link that leads nowhere yet", [&] { return QFile::link(unborn, noticePath()); }},
        {"a second name of another file",
         [&] {
             return ::link(QFile::encodeName(victim).constData(), QFile::encodeName(noticePath()).constData()) == 0;
         }},
    };
    for (const auto& planted : cases) {
        SCOPED_TRACE(planted.what);
        {
            QFile file(victim);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("the teacher's notes\n");
        }
        ASSERT_TRUE(QFile::remove(noticePath()));
        ASSERT_TRUE(planted.plant());
        restart();
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "the teacher's notes\n");
        EXPECT_FALSE(QFile::exists(unborn));
        EXPECT_TRUE(user.messages.empty());
        EXPECT_TRUE(reported.isEmpty());
        EXPECT_EQ(Form1, form);
    }
}

}  // namespace
}  // namespace gridstudio::testing
