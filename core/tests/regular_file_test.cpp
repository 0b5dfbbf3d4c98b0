// Replacing a file as a picture save does: a new name, an old file, a folder that
// takes no new file, a save that fails or was cut short.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

#include "surface/regular_file.h"
#include "tests/support/unprivileged.h"

namespace surface {
namespace {

QByteArray contentsOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void writeFile(const QString& path, const QByteArray& bytes, mode_t mode = 0644) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ::chmod(QFile::encodeName(path).constData(), mode);
}

// The hidden files of a folder, where a save's leftovers would be.
QStringList hiddenIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QRegularExpression("^\\."));
}

class ReplaceFileTest : public ::testing::Test {
protected:
    ReplaceFileTest() { ::chmod(QFile::encodeName(dir.path()).constData(), 0755); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(ReplaceFileTest, TheNewContentIsWrittenUnderAHiddenNameAndALeftoverOfItGoes) {
    const QString picture = path(QStringLiteral("picture.bmp"));
    EXPECT_EQ(savingNameFor(picture), path(QStringLiteral(".picture.bmp.saving")));
    writeFile(picture, "older", 0640);
    writeFile(savingNameFor(picture), "half of a save that was killed");
    ASSERT_TRUE(replaceRegularFile(picture, "newer"));
    EXPECT_EQ(contentsOf(picture), "newer");
    EXPECT_EQ(QFile::permissions(picture),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(hiddenIn(dir.path()), QStringList());
}

TEST_F(ReplaceFileTest, ALinkKeepsLeadingToTheReplacedFile) {
    const QString real = path(QStringLiteral("real.bmp"));
    const QString link = path(QStringLiteral("link.bmp"));
    writeFile(real, "older");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(replaceRegularFile(link, "newer"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(real), "newer");
}

TEST_F(ReplaceFileTest, AFailedWriteKeepsTheOldFileAndLeavesNothingBehind) {
    const QString picture = path(QStringLiteral("picture.bmp"));
    writeFile(picture, "older");
    // A disk that is full past a few bytes: a file-size limit, in a child so that it
    // stops nothing else.
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4, 4};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(replaceRegularFile(picture, QByteArray(4096, 'x')) ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save reported success";
    EXPECT_EQ(contentsOf(picture), "older");
    EXPECT_EQ(hiddenIn(dir.path()), QStringList());
}

// A folder where an ordinary user may not make a new file, and what the user may
// do to a file in it.
struct PermissionCase {
    const char* what;
    mode_t folderMode;
    mode_t fileMode;  // 0: no file of that name yet
    bool replaced;
};

TEST_F(ReplaceFileTest, WhereTheFolderTakesNoNewFileAWritableFileIsRewrittenInPlace) {
    const PermissionCase cases[] = {
        {"a writable file in a read-only folder", 0555, 0666, true},
        {"a writable file of another user in a sticky folder open to all", 01777, 0666, true},
        {"a read-only file in a read-only folder", 0555, 0444, false},
        {"a new name in a read-only folder", 0555, 0, false},
    };
    int n = 0;
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QString::number(++n));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString picture = folder + QStringLiteral("/picture.bmp");
        if (c.fileMode != 0) writeFile(picture, "older", c.fileMode);
        ::chmod(QFile::encodeName(folder).constData(), c.folderMode);

        const std::optional<bool> replaced =
            passesWithoutPrivileges([&] { return replaceRegularFile(picture, "newer"); });
        ::chmod(QFile::encodeName(folder).constData(), 0755);
        if (!replaced) GTEST_SKIP() << "cannot run as an ordinary user here";
        EXPECT_EQ(*replaced, c.replaced);
        if (c.fileMode != 0)
            EXPECT_EQ(contentsOf(picture), c.replaced ? "newer" : "older");
        else
            EXPECT_FALSE(QFile::exists(picture));
        EXPECT_EQ(hiddenIn(folder), QStringList());
    }
}

}  // namespace
}  // namespace surface
