// Replacing a file as a save does: a new name, an old file, a folder that takes no
// new file, a save that fails or was cut short, names as long as a name may be,
// and links that someone else may have planted.
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>

#include "surface/file_replacement.h"
#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"

namespace surface {
namespace {

using testfiles::contentsOf;
using testfiles::writeFile;

void setMode(const QString& path, mode_t mode) { ::chmod(QFile::encodeName(path).constData(), mode); }

// The hidden files of a folder, where a save's leftovers would be.
QStringList hiddenIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).filter(QRegularExpression("^\\."));
}

class ReplaceFileTest : public ::testing::Test {
protected:
    ReplaceFileTest() { setMode(dir.path(), 0755); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(ReplaceFileTest, LeftoversOfSavesCutShortGoWhileARunningSaveKeepsItsOwn) {
    const QString picture = path(QStringLiteral("picture.bmp"));
    writeFile(picture, "older", 0640);
    const QString cutShort = path(QStringLiteral(".picture.bmp.k3J9xQ.saving"));
    const QString running = path(QStringLiteral(".picture.bmp.Zz0aB1.saving"));
    const QString otherName = path(QStringLiteral(".drawing.bmp.k3J9xQ.saving"));
    for (const QString& leftover : {cutShort, running, otherName}) writeFile(leftover, "half of a save");
    // A save that is still running holds the lock on its hidden file.
    QFile held(running);
    ASSERT_TRUE(held.open(QIODevice::ReadWrite));
    ASSERT_EQ(::flock(held.handle(), LOCK_EX | LOCK_NB), 0);

    ASSERT_TRUE(replaceRegularFile(picture, "newer"));
    EXPECT_EQ(contentsOf(picture), "newer");
    EXPECT_EQ(QFile::permissions(picture),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup);
    EXPECT_EQ(hiddenIn(dir.path()), QStringList({".drawing.bmp.k3J9xQ.saving", ".picture.bmp.Zz0aB1.saving"}));
    EXPECT_EQ(contentsOf(running), "half of a save");
}

TEST_F(ReplaceFileTest, ALinkOfTheUsersOwnKeepsLeadingToTheReplacedFile) {
    const QString real = path(QStringLiteral("real.bmp"));
    const QString link = path(QStringLiteral("link.bmp"));
    writeFile(real, "older");
    ASSERT_TRUE(QFile::link(real, link));
    ASSERT_TRUE(replaceRegularFile(link, "newer"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contentsOf(real), "newer");
}

TEST_F(ReplaceFileTest, NamesUpToTheLongestAFolderTakesAreSavedNewAndOver) {
    // 255 bytes is the most a name may have; Cyrillic letters take two bytes, so the
    // hidden name is cut beside a letter as well as within one.
    const QString latin(255 - 4, QLatin1Char('a'));
    const QString cyrillic(125, QChar(0x0436));  // 250 bytes
    for (const QString& stem : {latin.left(244), latin, cyrillic, cyrillic + QStringLiteral("x"), cyrillic.left(124)}) {
        const QString picture = path(stem + QStringLiteral(".bmp"));
        SCOPED_TRACE(QFile::encodeName(picture).size() - QFile::encodeName(dir.path()).size() - 1);
        ASSERT_TRUE(replaceRegularFile(picture, "first"));
        ASSERT_TRUE(replaceRegularFile(picture, "second"));
        EXPECT_EQ(contentsOf(picture), "second");
        EXPECT_EQ(hiddenIn(dir.path()), QStringList());
    }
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

// A folder where an ordinary user may not make a new file, or a file the user may
// not write.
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
        {"a read-only file in a folder open to all", 0777, 0444, false},
        {"a new name in a read-only folder", 0555, 0, false},
    };
    int n = 0;
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QString::number(++n));
        ASSERT_TRUE(QDir().mkdir(folder));
        const QString picture = folder + QStringLiteral("/picture.bmp");
        if (c.fileMode != 0) writeFile(picture, "older", c.fileMode);
        setMode(folder, c.folderMode);

        const std::optional<bool> replaced =
            passesWithoutPrivileges([&] { return replaceRegularFile(picture, "newer"); });
        setMode(folder, 0755);
        if (!replaced) GTEST_SKIP() << "cannot run as an ordinary user here";
        EXPECT_EQ(*replaced, c.replaced);
        if (c.fileMode != 0)
            EXPECT_EQ(contentsOf(picture), c.replaced ? "newer" : "older");
        else
            EXPECT_FALSE(QFile::exists(picture));
        EXPECT_EQ(hiddenIn(folder), QStringList());
    }
}

// Who owns a link in a folder, against the user who saves onto it (nobody).
enum class LinkOwner { User, FolderOwner, Stranger };

struct LinkCase {
    const char* what;
    mode_t folderMode;
    LinkOwner owner;
    bool followed;
};

TEST_F(ReplaceFileTest, ALinkIsFollowedOnlyWhereNoStrangerCanHavePlantedIt) {
    if (geteuid() != 0) GTEST_SKIP() << "the links' owners can be set by root only";
    constexpr uid_t kUser = 65534, kStranger = 65533;
    const LinkCase cases[] = {
        {"a stranger's link in a sticky folder open to all", 01777, LinkOwner::Stranger, false},
        {"a stranger's link in a folder open to all", 0777, LinkOwner::Stranger, false},
        {"a stranger's link in a folder its group may write", 0775, LinkOwner::Stranger, false},
        {"the user's own link in a sticky folder open to all", 01777, LinkOwner::User, true},
        {"the folder owner's link in a sticky folder open to all", 01777, LinkOwner::FolderOwner, true},
        {"a stranger's link in a folder only its owner may write", 0755, LinkOwner::Stranger, true},
    };
    // Where the links lead: a file the user may write, in a folder the user may too.
    const QString targets = path(QStringLiteral("targets"));
    ASSERT_TRUE(QDir().mkdir(targets));
    ASSERT_EQ(::chown(QFile::encodeName(targets).constData(), kUser, kUser), 0);
    int n = 0;
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(QString::number(++n));
        const QString target = targets + QStringLiteral("/notes%1.txt").arg(n);
        const QString link = folder + QStringLiteral("/picture.bmp");
        ASSERT_TRUE(QDir().mkdir(folder));
        writeFile(target, "the notes", 0666);
        ASSERT_TRUE(QFile::link(target, link));
        const uid_t owner = c.owner == LinkOwner::User ? kUser : c.owner == LinkOwner::Stranger ? kStranger : 0;
        ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), owner, owner), 0);
        setMode(folder, c.folderMode);

        const std::optional<bool> saved = passesWithoutPrivileges([&] { return replaceRegularFile(link, "newer"); });
        ASSERT_TRUE(saved) << "cannot run as an ordinary user here";
        EXPECT_EQ(*saved, c.followed);
        EXPECT_EQ(contentsOf(target), c.followed ? "newer" : "the notes");
        EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
}

}  // namespace
}  // namespace surface
