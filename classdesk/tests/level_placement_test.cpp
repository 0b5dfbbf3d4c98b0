// Putting a picture on a level: the old file is kept whole under a dated name the
// game never reads, the level then holds the picture's bytes, and a level file
// that is not plainly the teacher's own is refused with nothing changed.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "classdesk/level_placement.h"
#include "surface/error.h"
#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"

namespace classdesk {
namespace {

using testfiles::contentsOf;
using testfiles::writeFile;

// Runs putOnLevel on real files in temporary folders and checks what is left on disk. The first
// fixture puts kOld on level 3 and a picture in a second folder; a placement returns whether the
// level changed and where the old bytes went, and the tests then compare file contents, modes and
// the list from keptCopies. The moment is passed in as kNow, so the copies' names are known
// beforehand and name clashes can be forced. The second fixture moves the same calls into a
// world-writable folder, where a link already holds the copy's name or two processes place
// pictures on one level together.
const QByteArray kOld = "(1,1)\r\n(2,2)\r\n";
const QByteArray kPicture = "(5,5)\r\n(6,6)\r\n\r\n(7,7)\r\n";
// The time shows up in the copies' names with dashes for colons: 00:40:12 becomes "00-40-12".
const QDateTime kNow(QDate(2026, 12, 22), QTime(0, 40, 12));

mode_t modeOf(const QString& path) {
    // The braces zero the struct, so a path that cannot be read gives mode 0, which fails a
    // comparison with 0640 instead of comparing garbage.
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    // The mask drops the file type bits: an ordinary file's 0100640 becomes 0640, which can be
    // compared with the mode given to writeFile.
    return st.st_mode & 07777;
}

class PlacementTest : public ::testing::Test {
protected:
    PlacementTest() {
        // Mode 0640 differs from the 0644 a new file gets under the common umask of 022, so a mode
        // that was not carried over would be noticed.
        writeFile(level(3), kOld, 0640);
        writeFile(picture, kPicture);
    }
    QString level(int n) const { return dir.filePath(levelFileName(n)); }
    QTemporaryDir dir;
    // The picture lives outside the level folder, so a listing of that folder shows only levels
    // and their copies. This member must stay above picture, whose initializer calls it.
    QTemporaryDir elsewhere;
    QString picture = elsewhere.filePath(QStringLiteral("Кораблик.txt"));
};

TEST_F(PlacementTest, TheOldLevelIsKeptBesideItAndCanBePutBack) {
    const Placement placed = putOnLevel(dir.path(), 3, picture, kNow);
    EXPECT_TRUE(placed.changed);
    EXPECT_EQ(placed.keptCopy, dir.filePath(QStringLiteral("3 (2026-12-22 00-40-12).txt")));
    EXPECT_EQ(contentsOf(placed.keptCopy), kOld);
    EXPECT_EQ(modeOf(placed.keptCopy), 0640u);
    EXPECT_EQ(contentsOf(level(3)), kPicture);
    EXPECT_EQ(modeOf(level(3)), 0640u);
    // dirName() returns the last part of any path, so it serves here to take the file's name. A
    // dated copy still counts as level 3's.
    EXPECT_EQ(levelOfName(QDir(placed.keptCopy).dirName()), 3);

    // Putting the copy back keeps the picture in a copy of its own.
    const QDateTime later = kNow.addSecs(60);
    // The kept copy itself is the picture now, so the source lies in the same folder as the level.
    // A minute later the new copy gets a time of its own, 00:41:12, which also fixes the order of
    // the list below.
    const Placement back = putOnLevel(dir.path(), 3, placed.keptCopy, later);
    EXPECT_EQ(contentsOf(level(3)), kOld);
    EXPECT_EQ(contentsOf(back.keptCopy), kPicture);
    const std::vector<KeptCopy> copies = keptCopies(dir.path(), 3);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].path, back.keptCopy);
    // The time is equal to the second after passing through the file's name, where keptCopies has
    // to find it.
    EXPECT_EQ(copies[0].when, later);
    EXPECT_EQ(copies[1].path, placed.keptCopy);
}

TEST_F(PlacementTest, CopiesOfOneSecondGetNamesOfTheirOwn) {
    writeFile(elsewhere.filePath(QStringLiteral("other.txt")), "(9,9)\r\n");
    const Placement first = putOnLevel(dir.path(), 3, picture, kNow);
    // The same kNow makes the second placement want a name the first has taken, so ", 2" is added
    // inside the brackets. Its copy holds kPicture, because that is what the first placement left
    // on the level.
    const Placement second = putOnLevel(dir.path(), 3, elsewhere.filePath(QStringLiteral("other.txt")), kNow);
    EXPECT_EQ(QDir(second.keptCopy).dirName(), QStringLiteral("3 (2026-12-22 00-40-12, 2).txt"));
    EXPECT_EQ(contentsOf(first.keptCopy), kOld);
    EXPECT_EQ(contentsOf(second.keptCopy), kPicture);
    EXPECT_EQ(keptCopies(dir.path(), 3).size(), 2u);
}

TEST_F(PlacementTest, NothingIsCopiedWhereNothingChangesOrNothingWasThere) {
    // Level 4 already holds the very bytes to be placed, so the placement reports no change and
    // makes no copy, which spares the folder a duplicate.
    writeFile(level(4), kPicture);
    const Placement same = putOnLevel(dir.path(), 4, picture, kNow);
    EXPECT_FALSE(same.changed);
    EXPECT_TRUE(keptCopies(dir.path(), 4).empty());

    // Level 10 has no file yet. The level does change, but with nothing to keep the copy's path
    // stays empty; callers must test it before using it.
    const Placement fresh = putOnLevel(dir.path(), 10, picture, kNow);
    EXPECT_TRUE(fresh.changed);
    EXPECT_TRUE(fresh.keptCopy.isEmpty());
    EXPECT_EQ(contentsOf(level(10)), kPicture);
}

TEST_F(PlacementTest, KeptCopiesAreTheLevelsOwnNewestFirst) {
    // Only the first three names are copies of level 3. Those starting with 13 and 30 would slip
    // through a loose search for the digit 3, and the bracketed words are no date. The fixture's
    // own 3.txt lies in the folder too and must not be listed.
    for (const char* name :
         {"3 (2026-01-02 10-00-00).txt", "3 (2025-05-06 10-00-00).txt", "3 (2026-01-02 10-00-00, 2).txt",
          "13 (2026-01-02 10-00-00).txt", "3 (not a date).txt", "30 (2026-01-02 10-00-00).txt", "3.txt.bak"})
        writeFile(dir.filePath(QString::fromUtf8(name)), kOld);
    std::vector<QString> names;
    for (const KeptCopy& copy : keptCopies(dir.path(), 3)) names.push_back(QDir(copy.path).dirName());
    // Within one second the copy numbered 2 is the later one, so it stands before the copy without
    // a number. The order in which the files were written plays no part.
    EXPECT_EQ(names, (std::vector<QString>{"3 (2026-01-02 10-00-00, 2).txt", "3 (2026-01-02 10-00-00).txt",
                                           "3 (2025-05-06 10-00-00).txt"}));
    // Zero means that the name belongs to no level: 30 and 11 are out of the range 1 to 10, even
    // where the rest of the name is well formed.
    EXPECT_EQ(levelOfName(QStringLiteral("30 (2026-01-02 10-00-00).txt")), 0);
    EXPECT_EQ(levelOfName(QStringLiteral("10.txt")), 10);
    EXPECT_EQ(levelOfName(QStringLiteral("11.txt")), 0);
}

TEST_F(PlacementTest, RefusalsLeaveEverythingAsItWas) {
    const QString target = elsewhere.filePath(QStringLiteral("target.txt"));
    writeFile(target, kOld);
    // Level 5 is a link to a file outside the folder. Writing through it would change the target,
    // which is why the target's bytes are compared at the end.
    ASSERT_TRUE(QFile::link(target, level(5)));
    QDir(dir.path()).mkdir(levelFileName(6));
    // 65 * 1024 is 66560 bytes, enough to be refused for size alone.
    writeFile(elsewhere.filePath(QStringLiteral("huge.txt")), QByteArray(65 * 1024, '\n'));
    ::mkfifo(QFile::encodeName(elsewhere.filePath(QStringLiteral("pipe.txt"))).constData(), 0644);

    // Each row spoils one thing and leaves the rest valid. The pipe has no writer, so a plain
    // blocking open for reading would wait for ever; the refusal has to come without waiting.
    const struct {
        int level;
        QString picture;
        // A piece of the message the teacher must see, so a refusal for the wrong reason fails
        // too.
        const char* said;
    } refused[] = {
        {5, picture, "ссылка"},
        {6, picture, "не обычный файл"},
        {0, picture, "с 1 по 10"},
        {11, picture, "с 1 по 10"},
        {3, elsewhere.filePath(QStringLiteral("huge.txt")), "слишком большой"},
        {3, elsewhere.filePath(QStringLiteral("pipe.txt")), "не удаётся прочитать"},
        {3, elsewhere.filePath(QStringLiteral("none.txt")), "не удаётся прочитать"},
    };
    for (const auto& refusal : refused) {
        SCOPED_TRACE(refusal.said);
        try {
            putOnLevel(dir.path(), refusal.level, refusal.picture, kNow);
            // Reached only when putOnLevel returns normally; the loop then goes on to the other
            // rows.
            ADD_FAILURE() << "not refused";
        } catch (const surface::Error& error) {
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(refusal.said))) << error.what();
        }
    }
    EXPECT_EQ(contentsOf(target), kOld);
    EXPECT_EQ(contentsOf(level(3)), kOld);
    // Hidden and System bring dot files, pipes and broken links into the listing, so a temporary
    // file left by a refused placement would show. The three names are the fixture's level, the
    // link and the folder made above.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System),
              (QStringList{"3.txt", "5.txt", "6.txt"}));
    EXPECT_THROW(putOnLevel(dir.filePath(QStringLiteral("none")), 3, picture, kNow), surface::Error);
}

TEST_F(PlacementTest, AnotherUsersLevelIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    // Any owner other than root's uid 0 will do, since the test runs as root and the level must
    // belong to somebody else.
    ASSERT_EQ(::chown(QFile::encodeName(level(3)).constData(), 65534, 65534), 0);
    try {
        putOnLevel(dir.path(), 3, picture, kNow);
        ADD_FAILURE() << "not refused";
    } catch (const surface::Error& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("принадлежит пользователю"))) << error.what();
    }
    EXPECT_EQ(contentsOf(level(3)), kOld);
    // The refusal comes before a copy is made, so none is left behind.
    EXPECT_TRUE(keptCopies(dir.path(), 3).empty());
}

// A class folder that pupils may write, where the teacher runs as an ordinary
// user: a pupil's link planted at the copy's dated name is never written through,
// and two placements on one level at the same moment each keep what they replaced.
class SharedFolderPlacementTest : public ::testing::Test {
protected:
    // With 01777 anyone may create files in the shared folder, but the sticky bit lets only a
    // file's owner, the folder's owner or root rename or remove it. The victim's folder is opened
    // to 0755 because a temporary folder is otherwise closed to other users.
    SharedFolderPlacementTest() {
        ::chmod(QFile::encodeName(shared.path()).constData(), 01777);
        ::chmod(QFile::encodeName(victimDir.path()).constData(), 0755);
        // Mode 0666 lets anybody write to the victim, so permissions alone would not stop a write
        // that follows the link.
        writeFile(victim, "a pupil's own file\n", 0666);
    }
    QString at(const QString& name) const { return shared.filePath(name); }
    QTemporaryDir shared;
    QTemporaryDir victimDir;
    QString victim = victimDir.filePath(QStringLiteral("victim.txt"));
};

TEST_F(SharedFolderPlacementTest, APlantedLinkAtTheCopysNameIsPassedOver) {
    if (::geteuid() != 0) GTEST_SKIP() << "the pupil who plants the link must be another user";
    ASSERT_TRUE(QFile::link(victim, at(keptCopyName(3, kNow))));
    // The level and the picture are written inside the block so that they belong to the
    // unprivileged user; a level owned by root would be refused as another user's. The outcome
    // comes back as a bool, or as no value if privileges could not be dropped.
    const std::optional<bool> kept = surface::passesWithoutPrivileges([&] {
        writeFile(at(levelFileName(3)), kOld);
        writeFile(at(QStringLiteral("picture.txt")), kPicture);
        try {
            const Placement placement = putOnLevel(shared.path(), 3, at(QStringLiteral("picture.txt")), kNow);
            // The link occupies the first name, so the copy must take the one numbered 2.
            return QDir(placement.keptCopy).dirName() == keptCopyName(3, kNow, 2) &&
                   contentsOf(placement.keptCopy) == kOld && contentsOf(at(levelFileName(3))) == kPicture;
        } catch (const surface::Error&) {
            return false;
        }
    });
    ASSERT_TRUE(kept.has_value()) << "privileges could not be dropped";
    EXPECT_TRUE(*kept);
    EXPECT_EQ(contentsOf(victim), "a pupil's own file\n");
    // The link is still in its place: it was passed over, neither replaced nor removed.
    EXPECT_TRUE(QFileInfo(at(keptCopyName(3, kNow))).isSymLink());
}

TEST_F(SharedFolderPlacementTest, TwoPlacementsAtOnceEachKeepWhatTheyReplaced) {
    const QByteArray kOther = "(9,9)\r\n(8,8)\r\n";
    writeFile(at(levelFileName(3)), kOld);
    writeFile(at(QStringLiteral("a.txt")), kPicture);
    writeFile(at(QStringLiteral("b.txt")), kOther);
    const auto place = [&](const char* picture) {
        const pid_t child = ::fork();
        // The child must leave through _exit in both outcomes. Returning into the test would run
        // the fixture's destructors there and delete the shared folder under the other process.
        if (child == 0) {
            // Up to 40 placements share one second, so the two processes keep competing for the
            // same copy names. A placement that finds its own bytes on the level makes no copy, so
            // the number of copies is not fixed and is not checked.
            for (int round = 0; round < 20; ++round) {
                try {
                    putOnLevel(shared.path(), 3, at(QString::fromLatin1(picture)), kNow);
                } catch (const surface::Error&) {
                    ::_exit(1);
                }
            }
            ::_exit(0);
        }
        return child;
    };
    // Both children are started before either is waited for; otherwise they would run one after
    // the other.
    const pid_t first = place("a.txt"), second = place("b.txt");
    for (const pid_t child : {first, second}) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child killed by a signal has no exit status, so WIFEXITED is asked first.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QByteArray level = contentsOf(at(levelFileName(3)));
    // Either process may finish last, but the level must be one picture whole, not a mixture or a
    // part.
    EXPECT_TRUE(level == kPicture || level == kOther) << level.constData();
    bool oldKept = false;
    for (const KeptCopy& copy : keptCopies(shared.path(), 3)) {
        const QByteArray bytes = contentsOf(copy.path);
        // A copy cut short or mixed equals none of the three contents.
        EXPECT_TRUE(bytes == kOld || bytes == kPicture || bytes == kOther) << copy.path.toStdString();
        oldKept = oldKept || bytes == kOld;
    }
    EXPECT_TRUE(oldKept) << "the level's first file is in no copy";
}

}  // namespace
}  // namespace classdesk
