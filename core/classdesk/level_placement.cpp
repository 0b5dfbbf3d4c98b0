/*
 * Puts a picture file's bytes on a level and keeps the replaced file as a dated copy beside it.
 * putOnLevel reads the picture, examines the old level without following links, leaves it alone if
 * the bytes are the same, and otherwise has keepCopy finish before the replacement starts. The
 * date lives only in the copy's name, so keptCopyName, which writes it, and keptCopyPattern with
 * keptCopies, which read it back, must change together. Failures leave through refuse as
 * surface::Error.
 */
#include "classdesk/level_placement.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <algorithm>

#include "surface/error.h"
#include "surface/file_replacement.h"
#include "surface/regular_file.h"

namespace classdesk {
namespace {

// A level of the game's 100 lines is under a kilobyte; a file far past that is no
// picture for a level, and is not put on one.
constexpr qint64 kLargestPicture = 64 * 1024;
// Enough for a teacher who puts pictures on one level many times in one second.
constexpr int kMostClashes = 100;

// Used both to write and to parse the stamp; the digit groups in keptCopyPattern must fit it too,
// or kept copies are no longer found.
const QString& stampFormat() {
    static const QString format = QStringLiteral("yyyy-MM-dd HH-mm-ss");
    return format;
}

// Captures the level, the stamp and the optional clash number: "3 (2026-12-22 00-40-12, 2).txt"
// gives 3, the stamp and 2. A level outside 1 to 10 does not match.
const QRegularExpression& keptCopyPattern() {
    static const QRegularExpression pattern(
        QStringLiteral("^([1-9]|10) \\((\\d{4}-\\d\\d-\\d\\d \\d\\d-\\d\\d-\\d\\d)(?:, (\\d+))?\\)\\.txt$"));
    return pattern;
}

[[noreturn]] void refuse(const QString& message) { throw surface::Error(message); }

QString userName(uid_t uid) {
    const passwd* user = ::getpwuid(uid);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(uid);
}

QByteArray readPicture(const QString& path) {
    const surface::OpenedFile opened = surface::openRegularFileForReading(path);
    // The QFile takes over the descriptor and closes it on return and also when refuse throws.
    QFile file;
    if (opened.fd < 0 || !file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        refuse(QStringLiteral("Рисунок «%1» не удаётся прочитать.").arg(path));
    // One byte over the limit is asked for, so a file of exactly 65536 bytes passes and a bigger
    // one is noticed without reading the rest.
    const QByteArray bytes = file.read(kLargestPicture + 1);
    if (file.error() != QFileDevice::NoError) refuse(QStringLiteral("Рисунок «%1» не удаётся прочитать.").arg(path));
    if (bytes.size() > kLargestPicture)
        refuse(QStringLiteral("Файл «%1» слишком большой для уровня игры: в уровне не больше 100 строк.").arg(path));
    return bytes;
}

// The old level, opened without following a link put there meanwhile.
int openOldLevel(const QByteArray& path, const struct stat& seen) {
    // O_NONBLOCK keeps the open from waiting for a writer if a pipe has taken the file's place.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat opened {};
    // Device and inode must equal those seen by the earlier lstat, so a file swapped in between
    // the two calls is not taken for the one that was checked.
    if (fd >= 0 && ::fstat(fd, &opened) == 0 && opened.st_dev == seen.st_dev && opened.st_ino == seen.st_ino) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// Compares the open file with bytes and puts the descriptor back at the start, which copyAll
// needs. The buffer is one byte longer than the picture: for a picture of 500 bytes and a file of
// 700, 501 are read and the lengths differ. A read that fails before the picture's length is
// reached counts as a difference.
bool holdsExactly(int fd, const QByteArray& bytes) {
    QByteArray held(bytes.size() + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < held.size()) {
        const ssize_t n = ::read(fd, held.data() + got, size_t(held.size() - got));
        if (n <= 0) break;
        got += n;
    }
    ::lseek(fd, 0, SEEK_SET);
    return got == bytes.size() && std::equal(bytes.begin(), bytes.end(), held.begin());
}

// Copies from the current position to the end. On false the target may hold a part, which the
// caller removes.
bool copyAll(int from, int to) {
    char block[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(from, block, sizeof block);
        if (n == 0) return true;
        if (n < 0 || !surface::writeAll(to, QByteArray::fromRawData(block, qsizetype(n)))) return false;
    }
}

// Syncing a file does not by itself put its new name on the disk; the folder that holds the name
// has to be synced as well.
bool syncFolder(const QString& folder) {
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Copies the old level beside it under a name of its own, and waits until the copy
// is on the disk, so that the level is replaced only once its copy would survive a
// power cut.
QString keepCopy(const QString& gameFolder, int level, int old, mode_t mode, const QDateTime& now) {
    // Only a name already taken leads to the next number; any other failure ends the loop and the
    // level is refused.
    for (int clash = 1; clash <= kMostClashes; ++clash) {
        const QString copy = QDir(gameFolder).filePath(keptCopyName(level, now, clash));
        const QByteArray name = QFile::encodeName(copy);
        // O_EXCL makes the call fail if the name exists, so an earlier copy is never overwritten.
        // The copy gets the old level's permission bits, less what the umask takes away.
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) break;
        const bool kept = copyAll(old, fd) && ::fsync(fd) == 0;
        // close stands first so that it runs even when copying failed. A copy that fails any of
        // these steps is removed below, so no half-written one stays under a dated name.
        if (::close(fd) == 0 && kept && syncFolder(gameFolder)) return copy;
        ::unlink(name.constData());
        break;
    }
    refuse(QStringLiteral("Копию уровня %1 не удалось записать в папку «%2», поэтому уровень не заменён.")
               .arg(QString::number(level), gameFolder));
}

}  // namespace

QString levelFileName(int level) { return QStringLiteral("%1.txt").arg(level); }

QString keptCopyName(int level, const QDateTime& when, int clash) {
    const QString stamp = when.toString(stampFormat());
    return clash == 1 ? QStringLiteral("%1 (%2).txt").arg(QString::number(level), stamp)
                      : QStringLiteral("%1 (%2, %3).txt").arg(QString::number(level), stamp, QString::number(clash));
}

// Names must match exactly: "3.txt" and a dated copy of level 3 give 3, while "03.txt" gives 0.
int levelOfName(const QString& name) {
    for (int level = 1; level <= kLevels; ++level)
        if (name == levelFileName(level)) return level;
    const QRegularExpressionMatch match = keptCopyPattern().match(name);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

std::vector<KeptCopy> keptCopies(const QString& gameFolder, int level) {
    std::vector<KeptCopy> copies;
    const QFileInfoList files =
        QDir(gameFolder).entryInfoList({QStringLiteral("%1 (*).txt").arg(level)}, QDir::Files | QDir::NoSymLinks);
    for (const QFileInfo& file : files) {
        const QRegularExpressionMatch match = keptCopyPattern().match(file.fileName());
        // The wildcard also lets through names such as "3 (new).txt"; only those with a full stamp
        // are kept copies.
        if (!match.hasMatch() || match.captured(1).toInt() != level) continue;
        const QDateTime when = QDateTime::fromString(match.captured(2), stampFormat());
        // The pattern checks digits only, so a month 13 gets this far and is dropped here.
        if (when.isValid()) copies.push_back({file.filePath(), level, when});
    }
    std::sort(copies.begin(), copies.end(), [](const KeptCopy& a, const KeptCopy& b) {
        // Copies made in the same second are told apart by path: the one ending ", 2).txt" comes
        // before the unnumbered one, as a comma sorts after a closing bracket.
        return a.when != b.when ? a.when > b.when : a.path > b.path;
    });
    return copies;
}

Placement putOnLevel(const QString& gameFolder, int level, const QString& picturePath, const QDateTime& now) {
    if (level < 1 || level > kLevels) refuse(QStringLiteral("В игре уровни с 1 по %1.").arg(kLevels));
    // Read whole before the game's folder is looked at, so an unreadable or too large picture
    // changes nothing there.
    const QByteArray picture = readPicture(picturePath);
    const QString target = QDir(gameFolder).filePath(levelFileName(level));
    const QByteArray name = QFile::encodeName(target);
    Placement placement;
    struct stat old {};
    // lstat reports a link itself, not what it leads to, which the link test below depends on.
    if (::lstat(name.constData(), &old) == 0) {
        if (S_ISLNK(old.st_mode))
            refuse(QStringLiteral("«%1» — ссылка на другой файл, а не сам уровень. Уровень не заменён, чтобы не "
                                  "записать рисунок в чужой файл.")
                       .arg(target));
        if (!S_ISREG(old.st_mode))
            refuse(QStringLiteral("«%1» — не обычный файл, поэтому уровень не заменён.").arg(target));
        if (old.st_uid != ::geteuid())
            refuse(QStringLiteral("Файл «%1» принадлежит пользователю «%2», а не вам. Уровень не заменён, чтобы не "
                                  "менять чужой файл.")
                       .arg(target, userName(old.st_uid)));
        // From here the old level is read through this one descriptor, so the file compared is
        // also the file copied.
        const int fd = openOldLevel(name, old);
        if (fd < 0)
            refuse(QStringLiteral("Уровень «%1» не удаётся прочитать, и копию его не сделать, поэтому он не заменён.")
                       .arg(target));
        // The same picture put twice leaves no second copy: the result has changed false and no
        // keptCopy.
        if (holdsExactly(fd, picture)) {
            ::close(fd);
            return placement;
        }
        // keepCopy throws when it fails, so the descriptor is closed on that way out too.
        try {
            placement.keptCopy = keepCopy(gameFolder, level, fd, old.st_mode, now);
        } catch (...) {
            ::close(fd);
            throw;
        }
        ::close(fd);
    } else if (errno != ENOENT || !QFileInfo(gameFolder).isDir()) {
        // A level file that is missing from an existing folder is no error: the picture is then
        // written with no copy made.
        refuse(QStringLiteral("Папка игры «%1» не найдена.").arg(gameFolder));
    }
    if (!surface::replaceRegularFile(target, picture)) {
        // The copy made before a failed write is left in place, so the message names it.
        const QString kept = placement.keptCopy.isEmpty()
                                 ? QString()
                                 : QStringLiteral(" Его копия — «%1».").arg(QFileInfo(placement.keptCopy).fileName());
        refuse(QStringLiteral("Уровень «%1» не удалось записать; он остался прежним.%2").arg(target, kept));
    }
    placement.changed = true;
    return placement;
}

}  // namespace classdesk
