// What the desk says about who besides the teacher may write a class folder: the
// write bits of the folder and its subfolders, sticky or not, their owners, links.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "classdesk/folder_rights.h"

namespace classdesk {
namespace {

// Makes temporary folders with chosen modes, links and owners and checks the flags and findings
// judgeClassFolder returns for them. Modes are set with chmod because, unlike the mode given to
// mkdir, they are not reduced by the umask. Findings are matched by a phrase inside any one of
// them, so the rest of the wording may change without breaking a test.
void setMode(const QString& path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }

bool said(const FolderRights& rights, const QString& words) {
    return std::any_of(rights.findings.begin(), rights.findings.end(),
                       [&](const QString& finding) { return finding.contains(words); });
}

TEST(FolderRights, WhoMayWriteTheFolderOrItsSubfolders) {
    const struct {
        mode_t top;
        // Mode of the pointquest subfolder. No gridstudio is made here, and the first row shows
        // that its absence gives no finding.
        mode_t game;
        // True for the sticky 01777 as well, since that bit limits deleting and not adding files,
        // and for 01733, where others may write but not list.
        bool othersMayWrite;
        const char* said;
    } cases[] = {
        {0755, 0755, false, nullptr},
        {0777, 0755, true, "могут писать все пользователи"},
        {01777, 0755, true, "Чужие файлы там удалить нельзя"},
        {0755, 0777, true, "pointquest» могут писать все"},
        {0755, 01733, true, "pointquest» могут писать все"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said ? c.said : "no one");
        QTemporaryDir dir;
        const QString game = dir.filePath(QStringLiteral("pointquest"));
        QDir().mkdir(game);
        setMode(game, c.game);
        setMode(dir.path(), c.top);
        const FolderRights rights = judgeClassFolder(dir.path());
        EXPECT_TRUE(rights.usable);
        // The owner's bits are 7 in every row, so this holds whatever others may do.
        EXPECT_TRUE(rights.teacherMayWrite);
        EXPECT_EQ(rights.othersMayWrite, c.othersMayWrite);
        if (c.said) {
            EXPECT_TRUE(said(rights, QString::fromUtf8(c.said))) << rights.findings.join(u'\n').toStdString();
        }
        // The warning of danger must appear exactly when others may write.
        EXPECT_EQ(said(rights, QStringLiteral("Это опасно")), c.othersMayWrite);
        if (!c.othersMayWrite) {
            EXPECT_TRUE(rights.findings.isEmpty());
        }
    }
}

TEST(FolderRights, LinksOtherOwnersAndNoFolder) {
    QTemporaryDir dir;
    setMode(dir.path(), 0755);
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), dir.filePath(QStringLiteral("gridstudio"))));
    EXPECT_TRUE(said(judgeClassFolder(dir.path()), QStringLiteral("ссылка, а не папка")));

    // Giving a folder to another user takes root, so an ordinary run skips this part.
    if (::geteuid() == 0) {
        const QString game = dir.filePath(QStringLiteral("pointquest"));
        QDir().mkdir(game);
        ASSERT_EQ(::chown(QFile::encodeName(game).constData(), 65534, 65534), 0);
        const FolderRights rights = judgeClassFolder(dir.path());
        EXPECT_TRUE(rights.othersMayWrite);
        EXPECT_TRUE(said(rights, QStringLiteral("принадлежит пользователю")));
    }
    // A relative path, a missing folder and a name with a line end. The last is missing too, yet
    // one finding is expected.
    for (const QString& bad : {QStringLiteral("relative/path"), dir.filePath(QStringLiteral("none")),
                               dir.filePath(QStringLiteral("line\nend"))}) {
        const FolderRights rights = judgeClassFolder(bad);
        EXPECT_FALSE(rights.usable);
        EXPECT_EQ(rights.findings.size(), 1);
    }
    // The space stays as it is, neither quoted nor escaped.
    EXPECT_EQ(administratorLine(QStringLiteral("/mnt/class 5")), QStringLiteral("class_folder=/mnt/class 5"));
}

}  // namespace
}  // namespace classdesk
