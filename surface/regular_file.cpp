#include "surface/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

#include "surface/errors.h"

namespace surface {
namespace {

FileTrouble troubleOf(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return FileTrouble::None;
    return S_ISDIR(st.st_mode) ? FileTrouble::Folder : FileTrouble::NotAFile;
}

FileTrouble troubleOfName(const QByteArray& name) {
    struct stat st {};
    if (::stat(name.constData(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? FileTrouble::Missing : FileTrouble::Unreadable;
    return troubleOf(st);
}

// What was opened may not be what the name showed a moment before.
FileTrouble troubleOfOpened(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return FileTrouble::Unreadable;
    return troubleOf(st);
}

// A regular file reads and writes the same with and without O_NONBLOCK; it is
// cleared all the same, so that nothing later depends on it.
void makeBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

bool finish(int fd, bool ok) {
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

bool writeInPlace(const QString& path, const QByteArray& bytes) {
    const int fd = openRegularFileForWriting(path);
    return fd >= 0 && finish(fd, writeAll(fd, bytes));
}

bool folderRefusesNewFiles(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Opens a regular file for writing and empties it only once what was opened has
// been looked at. Unlinked: a symbolic link is neither followed nor looked through
// (O_NOFOLLOW, lstat), and a file that has a second name is left alone.
int openForWriting(const QString& path, bool unlinked) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if ((unlinked ? ::lstat(name.constData(), &st) : ::stat(name.constData(), &st)) == 0) {
        if (!S_ISREG(st.st_mode)) return -1;
    } else if (errno != ENOENT) {
        return -1;
    }
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | (unlinked ? O_NOFOLLOW : 0), 0666);
    if (fd < 0) return -1;
    const bool fit = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (!unlinked || st.st_nlink == 1);
    if (!fit || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    makeBlocking(fd);
    return fd;
}

}  // namespace

OpenedFile openRegularFileForReading(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Looked at before opening too: opening some devices already does something.
    if (const FileTrouble trouble = troubleOfName(name); trouble != FileTrouble::None) return {-1, trouble};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return {-1, errno == ENOENT ? FileTrouble::Missing : FileTrouble::Unreadable};
    if (const FileTrouble trouble = troubleOfOpened(fd); trouble != FileTrouble::None) {
        ::close(fd);
        return {-1, trouble};
    }
    makeBlocking(fd);
    return {fd, FileTrouble::None};
}

int openRegularFileForWriting(const QString& path) { return openForWriting(path, false); }

int openUnlinkedFileForRewriting(const QString& path) { return openForWriting(path, true); }

qint64 pastHole(int fd, qint64 offset) {
    off_t found = ::lseek(fd, offset, SEEK_DATA);
    if (found < 0) {
        struct stat st {};
        found = errno == ENXIO && ::fstat(fd, &st) == 0 ? std::max<off_t>(offset, st.st_size) : offset;
    }
    ::lseek(fd, found, SEEK_SET);
    return found;
}

qint64 skipHole(QFileDevice& file, qint64 limit) {
    const int fd = file.handle();
    if (fd < 0) return 0;
    const qint64 from = file.pos();
    const qint64 to = std::clamp(pastHole(fd, from), from, std::max(from, limit));
    file.seek(to);  // the descriptor moved under the file; the file is told where it is
    return to - from;
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* at = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, at, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        at += written;
        left -= written;
    }
    return true;
}

void saveReplacing(const QString& path, const QByteArray& bytes) {
    if (!replaceRegularFile(path, bytes))
        throw Error(QStringLiteral("Cannot create file %1").arg(QDir::toNativeSeparators(path)));
}

QString savingNameFor(const QString& path) {
    const QFileInfo file(path);
    return file.dir().filePath(QStringLiteral(".%1.saving").arg(file.fileName()));
}

bool replaceRegularFile(const QString& path, const QByteArray& bytes) {
    // A link to a picture keeps leading to it: the file it leads to is replaced.
    const QFileInfo given(path);
    const QString target = given.isSymLink() ? given.canonicalFilePath() : path;
    if (target.isEmpty()) return false;  // a link that leads nowhere
    const QByteArray name = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(name.constData(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) return false;

    const QByteArray saving = QFile::encodeName(savingNameFor(target));
    ::unlink(saving.constData());  // left by a save that was cut short
    const int fd = ::open(saving.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0) {
        // The new file keeps the permissions the old one had.
        if (exists) ::fchmod(fd, old.st_mode & 07777);
        const bool written = finish(fd, writeAll(fd, bytes));
        if (written && ::rename(saving.constData(), name.constData()) == 0) return true;
        const int error = errno;
        ::unlink(saving.constData());
        // A write that failed (a full disk) would fail in place as well.
        if (!written || !folderRefusesNewFiles(error)) return false;
    } else if (!folderRefusesNewFiles(errno)) {
        return false;
    }
    return exists && writeInPlace(target, bytes);
}

}  // namespace surface
