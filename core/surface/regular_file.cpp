#include "surface/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <algorithm>
#include <cerrno>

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

int openUnlinkedFileForRewriting(const QString& path) {
    // The name is looked at without following a link (lstat), and opened so
    // (O_NOFOLLOW); what was opened is looked at again before it is emptied.
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return -1;
    } else if (errno != ENOENT) {
        return -1;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0) return -1;
    const bool fit = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
    if (!fit || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return -1;
    }
    makeBlocking(fd);
    return fd;
}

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

}  // namespace surface
