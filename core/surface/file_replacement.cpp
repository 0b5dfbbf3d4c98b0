// Qt's QSaveFile is not used: measured on Debian 12 with Qt 6.4, it cannot replace
// a file whose name has more than 248 bytes (its temporary name is the name and 7
// bytes more, past the 255 a name may have), it fails on another user's writable
// file in a sticky folder even with its direct-write fallback (the rename is
// refused and nothing is written in place), and a save killed between its two
// last steps leaves a file named "NAME.XXXXXX" in plain sight that no later save
// removes.
#include "surface/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <optional>

#include "surface/error.h"
#include "surface/regular_file.h"

namespace surface {
namespace {

constexpr qsizetype kUniqueLength = 6;
constexpr char kSavingEnd[] = ".saving";
constexpr qsizetype kSavingEndLength = sizeof kSavingEnd - 1;
constexpr char kUniqueLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr int kUniqueLetterCount = sizeof kUniqueLetters - 1;
// Links lead through at most this many further links, as the kernel allows.
constexpr int kMostLinks = 40;

struct FolderAndName {
    QByteArray folder;
    QByteArray name;
};

FolderAndName split(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return {QByteArrayLiteral("."), path};
    return {slash == 0 ? QByteArrayLiteral("/") : path.left(slash), path.mid(slash + 1)};
}

QByteArray join(const QByteArray& folder, const QByteArray& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// ".NAME." before the unique part: the whole hidden name must fit in one name of
// 255 bytes, so a long NAME is cut, never inside a UTF-8 character.
QByteArray savingPrefix(const QByteArray& name) {
    const qsizetype room = NAME_MAX - 2 - kUniqueLength - kSavingEndLength;
    qsizetype keep = std::min(name.size(), room);
    if (keep < name.size())
        while (keep > 0 && (uchar(name[keep]) & 0xC0) == 0x80) --keep;
    return '.' + name.left(keep) + '.';
}

bool isUniqueLetter(char c) {
    return std::find(kUniqueLetters, kUniqueLetters + kUniqueLetterCount, c) != kUniqueLetters + kUniqueLetterCount;
}

bool isSavingName(const QByteArray& entry, const QByteArray& prefix) {
    if (entry.size() != prefix.size() + kUniqueLength + kSavingEndLength) return false;
    if (!entry.startsWith(prefix) || !entry.endsWith(kSavingEnd)) return false;
    const QByteArray unique = entry.mid(prefix.size(), kUniqueLength);
    return std::all_of(unique.begin(), unique.end(), isUniqueLetter);
}

QByteArray uniquePart() {
    QByteArray unique(kUniqueLength, Qt::Uninitialized);
    for (char& c : unique) c = kUniqueLetters[QRandomGenerator::system()->bounded(kUniqueLetterCount)];
    return unique;
}

bool othersMayWrite(const struct stat& folder) { return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

// The file a save of path replaces: path itself or where its links lead. None for
// a link that leads nowhere, and for a link that anyone but the user or the
// folder's owner put in a folder others may write: whoever may write there could
// have planted it to have the user's save overwrite a file of their choice.
std::optional<QByteArray> fileToReplace(QByteArray path) {
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat st {};
        if (::lstat(path.constData(), &st) != 0) {
            if (links == 0) return path;  // a new name, or one that open() will refuse
            return std::nullopt;
        }
        if (!S_ISLNK(st.st_mode)) return path;
        const FolderAndName where = split(path);
        struct stat folder {};
        if (::stat(where.folder.constData(), &folder) != 0) return std::nullopt;
        if (othersMayWrite(folder) && st.st_uid != ::geteuid() && st.st_uid != folder.st_uid) return std::nullopt;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (length <= 0 || length >= target.size()) return std::nullopt;
        target.truncate(length);
        path = target.startsWith('/') ? target : join(where.folder, target);
    }
    return std::nullopt;
}

// A file no one may write, or that this user may not, is kept as it is.
bool isReadOnly(const QByteArray& path, const struct stat& st) {
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
           ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) != 0;
}

// A running save holds a lock on its hidden file from the moment it has made sure
// the file is its own until the file has its name; a hidden file that can be
// locked belongs to a save that was cut short.
void removeLeftovers(const QByteArray& folder, const QByteArray& prefix) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir) return;
    const int dirFd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        if (!isSavingName(QByteArray(entry->d_name), prefix)) continue;
        struct stat named {
        }, opened{};
        if (::fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) continue;
        // Another user's leftover cannot be opened, and is left alone.
        const int fd = ::openat(dirFd, entry->d_name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        if (::fstat(fd, &opened) == 0 && sameFile(named, opened) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
    ::closedir(dir);
}

// Between its creation and its lock, a hidden file may be taken for a leftover by
// another save and removed; then it is not ours, and another name is tried.
bool holdsItsName(int fd, const QByteArray& name) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) return false;
    // Where the file system has no locks, no other save can take the file either.
    struct stat opened {
    }, named{};
    return ::fstat(fd, &opened) == 0 && ::lstat(name.constData(), &named) == 0 && sameFile(opened, named);
}

struct SavingFile {
    int fd = -1;
    QByteArray name;
    int error = 0;  // why it could not be made
};

SavingFile createSavingFile(const QByteArray& folder, const QByteArray& prefix, mode_t mode) {
    // With 62^6 names, a clash is a leftover of the same letters or another save
    // that made them at the same moment: a few tries are plenty.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray name = join(folder, prefix + uniquePart() + kSavingEnd);
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {-1, {}, errno};
        }
        if (holdsItsName(fd, name)) return {fd, name, 0};
        ::close(fd);
    }
    return {-1, {}, EEXIST};
}

bool folderRefusesNewFiles(int error) { return error == EACCES || error == EPERM || error == EROFS; }

bool writeInPlace(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Two saves rewriting one file in place take turns, or their bytes would mix.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX) == 0;
    ok = ok && ::ftruncate(fd, 0) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

}  // namespace

bool replaceRegularFile(const QString& path, const QByteArray& bytes) {
    const std::optional<QByteArray> target = fileToReplace(QFile::encodeName(path));
    if (!target) return false;
    struct stat old {};
    const bool exists = ::lstat(target->constData(), &old) == 0;
    if (exists && (!S_ISREG(old.st_mode) || isReadOnly(*target, old))) return false;

    const FolderAndName where = split(*target);
    const QByteArray prefix = savingPrefix(where.name);
    removeLeftovers(where.folder, prefix);
    // Until it has the old file's permissions, the new content is for this user only.
    const SavingFile saving = createSavingFile(where.folder, prefix, exists ? 0600 : 0666);
    if (saving.fd < 0) return exists && folderRefusesNewFiles(saving.error) && writeInPlace(*target, bytes);
    if (exists) ::fchmod(saving.fd, old.st_mode & 07777);
    const bool written = writeAll(saving.fd, bytes) && ::fsync(saving.fd) == 0;
    const bool renamed = written && ::rename(saving.name.constData(), target->constData()) == 0;
    const int error = errno;
    // Removed while still locked, so that no other save takes it for a leftover.
    if (!renamed) ::unlink(saving.name.constData());
    ::close(saving.fd);
    if (renamed) return true;
    // A write that failed (a full disk) would fail in place as well.
    return written && exists && folderRefusesNewFiles(error) && writeInPlace(*target, bytes);
}

void saveReplacing(const QString& path, const QByteArray& bytes) {
    if (!replaceRegularFile(path, bytes))
        throw Error(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace surface
