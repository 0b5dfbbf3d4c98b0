#include "surface/journal_share.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace surface {

namespace {

// A new file is the pupil's alone, unless the folder hands its group to new files
// (the set-group-ID bit): then that group, the teachers', may read it. A pupil's
// own group may be the whole class's.
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kGroupReadMode = 0640;

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);  // also lets go of the lock
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t newFileMode(const std::string& path) {
    struct stat folder {};
    return ::stat(folderOf(path).c_str(), &folder) == 0 && (folder.st_mode & S_ISGID) ? kGroupReadMode : kPrivateMode;
}

// Opens the file for appending, read access too where the file allows it (to look
// for a batch noted before, and at the last byte). A new file gets its mode whatever
// the umask.
int openForAppending(const std::string& path, bool& readable) {
    constexpr int kFlags = O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const mode_t mode = newFileMode(path);
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kFlags, mode);
        if (fd >= 0) {
            readable = true;
            (void)::fchmod(fd, mode);  // a share may decide modes itself
            return fd;
        }
        if (errno != EEXIST) return -1;
        readable = true;
        fd = ::open(path.c_str(), O_RDWR | kFlags);
        if (fd < 0 && errno == EACCES) {
            readable = false;
            fd = ::open(path.c_str(), O_WRONLY | kFlags);
        }
        if (fd >= 0 || errno != ENOENT) return fd;
        // Removed between the two opens: create it after all.
    }
    return -1;
}

// A file another user could have put there is not written: its owner could read
// or forge this pupil's lines.
bool isOwnPlainFile(int fd, const std::string& path) {
    struct stat file {};
    if (::fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_nlink != 1) return false;
    if (file.st_uid == ::getuid()) return true;
    struct stat folder {};
    return ::stat(folderOf(path).c_str(), &folder) == 0 && file.st_uid == folder.st_uid;
}

bool readAt(int fd, qint64 offset, qint64 length, QByteArray& bytes) {
    bytes.resize(length);
    qint64 done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd, bytes.data() + done, size_t(length - done), off_t(offset + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += got;
    }
    return true;
}

QByteArray prefixBytes(JournalPrefix prefix, const QByteArray& header) {
    switch (prefix) {
        case JournalPrefix::None: return {};
        case JournalPrefix::LineEnd: return QByteArrayLiteral("\n");
        case JournalPrefix::Header: return header;
    }
    return {};
}

qint64 sizeOf(int fd) {
    struct stat file {};
    return ::fstat(fd, &file) == 0 ? qint64(file.st_size) : -1;
}

// Whether the batch noted at earlier is in the file whole. A cut copy of it at the
// file's very end, with nothing after it, is taken back.
bool findEarlier(int fd, bool readable, JournalPlacement earlier, const QByteArray& expected) {
    const qint64 size = sizeOf(fd);
    if (!readable || size <= earlier.offset) return false;
    const qint64 present = std::min(size - earlier.offset, qint64(expected.size()));
    QByteArray bytes;
    if (!readAt(fd, earlier.offset, present, bytes) || bytes != expected.left(present)) return false;
    if (present == expected.size()) return true;
    if (::ftruncate(fd, off_t(earlier.offset)) == 0) (void)::fsync(fd);
    return false;
}

JournalPrefix prefixFor(int fd, bool readable, qint64 size) {
    if (size == 0) return JournalPrefix::Header;
    QByteArray last;
    if (readable && readAt(fd, size - 1, 1, last) && last != "\n") return JournalPrefix::LineEnd;
    return JournalPrefix::None;
}

}  // namespace

JournalAppend appendJournalBatch(const std::string& path, const QByteArray& header, const QByteArray& batch,
                                 std::optional<JournalPlacement> earlier,
                                 const std::function<bool(JournalPlacement)>& note) {
    bool readable = false;
    const Descriptor file(openForAppending(path, readable));
    const int fd = file.get();
    if (fd < 0 || !isOwnPlainFile(fd, path)) return JournalAppend::Failed;
    int locked;
    do {
        locked = ::flock(fd, LOCK_EX);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) return JournalAppend::Failed;

    if (earlier && findEarlier(fd, readable, *earlier, prefixBytes(earlier->prefix, header) + batch))
        return JournalAppend::AlreadyThere;

    const qint64 size = sizeOf(fd);
    if (size < 0) return JournalAppend::Failed;
    const JournalPlacement placement{size, prefixFor(fd, readable, size)};
    if (!note(placement)) return JournalAppend::Failed;
    const QByteArray bytes = prefixBytes(placement.prefix, header) + batch;
    // One write, so that no other writer's line can come between two of ours even
    // where a share does not honour the lock.
    ssize_t written;
    do {
        written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    if (written == bytes.size() && ::fsync(fd) == 0) return JournalAppend::Written;
    // A full disk takes part of a write; what went in is taken back, under the lock
    // so that nobody has appended after it.
    if (::ftruncate(fd, off_t(size)) == 0) (void)::fsync(fd);
    return JournalAppend::Failed;
}

}  // namespace surface
