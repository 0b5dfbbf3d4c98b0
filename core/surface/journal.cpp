#include "surface/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QList>
#include <QRandomGenerator>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <list>
#include <mutex>
#include <optional>

#include "surface/journal_share.h"

namespace surface {

namespace {

constexpr const char* kSpoolSuffix = ".pending";
constexpr const char* kLogSuffix = ".carried";
// A long outage leaves many lines; they go over in writes of a sensible size.
constexpr qint64 kLargestBatch = 256 * 1024;
// How long the end of a program waits for its last lines to reach the share.
constexpr auto kExitWait = std::chrono::seconds(3);

bool writeWhole(int fd, const QByteArray& bytes) {
    ssize_t written;
    do {
        written = ::write(fd, bytes.constData(), size_t(bytes.size()));
    } while (written < 0 && errno == EINTR);
    return written == bytes.size();
}

bool lockNow(int fd, int how) {
    int locked;
    do {
        locked = ::flock(fd, how);
    } while (locked != 0 && errno == EINTR);
    return locked == 0;
}

qint64 sizeOf(int fd) {
    struct stat file {};
    return ::fstat(fd, &file) == 0 ? qint64(file.st_size) : -1;
}

QByteArray readRange(int fd, qint64 from, qint64 to) {
    QByteArray bytes(to - from, Qt::Uninitialized);
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd, bytes.data() + done, size_t(bytes.size() - done), off_t(from + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        done += got;
    }
    bytes.truncate(done);
    return bytes;
}

bool makeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) break;
    }
    struct stat folder {};
    return ::lstat(path.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) && folder.st_uid == ::getuid();
}

// One spool file and its carry log, held locked while this program uses them.
struct Spool {
    int fd = -1;
    int logFd = -1;
    std::string path;
    std::string logPath;
    std::string shareFile;
    qint64 carried = 0;  // the spool's bytes up to here are on the share
    // The batch a carry noted and did not see through: it ends in the spool at
    // first, and was placed at second in the share file.
    std::optional<std::pair<qint64, JournalPlacement>> noted;

    ~Spool() {
        if (logFd >= 0) ::close(logFd);
        if (fd >= 0) ::close(fd);
    }

    void remove() const {
        // The spool first: a program that takes it over after this sees it gone.
        ::unlink(path.c_str());
        ::unlink(logPath.c_str());
    }

    // Reads back what the log says: the last "D" is what was carried, a "C" after
    // it is a batch that may or may not be on the share. A cut last note was never
    // synced and counts for nothing.
    void readLog() {
        const QByteArray log = readRange(logFd, 0, sizeOf(logFd));
        for (const QByteArray& note : log.left(log.lastIndexOf('\n') + 1).split('\n')) {
            const QList<QByteArray> parts = note.split(' ');
            if (parts.size() == 2 && parts[0] == "D") {
                carried = std::max(carried, parts[1].toLongLong());
                noted.reset();
            } else if (parts.size() == 4 && parts[0] == "C") {
                noted = std::pair{parts[1].toLongLong(),
                                  JournalPlacement{parts[2].toLongLong(), JournalPrefix(parts[3].toInt())}};
            }
        }
    }

    bool note(const QByteArray& text) { return writeWhole(logFd, text) && ::fdatasync(logFd) == 0; }
};

std::string randomName() {
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16).rightJustified(16, '0').toStdString();
}

int openLog(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
}

}  // namespace

// What the program and its worker share. The worker touches nothing else, so it may
// outlive the program's objects when a hung share keeps it past the program's end.
class JournalCarrier {
public:
    JournalCarrier(std::string shareFile, std::string spoolFolder, QByteArray header)
        : shareFile_(std::move(shareFile)), spoolFolder_(std::move(spoolFolder)), header_(std::move(header)) {}

    void add(const QByteArray& line) {
        std::unique_lock lock(mutex_);
        if (!own_ && !triedOwn_) {
            triedOwn_ = true;
            own_ = makeOwnSpool();
        }
        // Only this thread appends to the spool; the worker reads it. A write the
        // local disk took only in part leaves a piece without its LF, which is never
        // carried; the spool takes nothing after it, so that no line joins it.
        if (own_ && !ownBroken_ && writeWhole(own_->fd, line))
            (void)::fdatasync(own_->fd);
        else {
            ownBroken_ = own_ != nullptr;
            memory_.push_back(line);
        }
        wanted_ = true;
        wake_.notify_all();
    }

    void run() {
        std::unique_lock lock(mutex_);
        busy_ = true;
        lock.unlock();
        takeOverLeftovers();
        bool allCarried = carryAll();
        lock.lock();
        for (;;) {
            allCarried_ = allCarried && !wanted_;
            busy_ = false;
            settled_.notify_all();
            wake_.wait(lock, [this] { return wanted_ || stop_; });
            if (stop_ && !wanted_) return;
            wanted_ = false;
            busy_ = true;
            lock.unlock();
            allCarried = carryAll();
            lock.lock();
        }
    }

    bool settle(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        return settled_.wait_for(lock, limit, [this] { return !busy_ && !wanted_; }) && allCarried_;
    }

    // True when the worker has ended, so that it may be joined.
    bool stop(std::chrono::milliseconds limit) {
        std::unique_lock lock(mutex_);
        settled_.wait_for(lock, limit, [this] { return !busy_ && !wanted_; });
        stop_ = true;
        wake_.notify_all();
        if (busy_ || wanted_) return false;
        // A spool that has given everything to the share is no longer needed.
        if (own_ && allCarried_) own_->remove();
        return true;
    }

private:
    std::unique_ptr<Spool> makeOwnSpool() {
        if (!makeFolders(spoolFolder_)) return nullptr;
        auto spool = std::make_unique<Spool>();
        const std::string name = spoolFolder_ + "/" + randomName();
        // Made under a name no other program takes over, locked, and only then given
        // its name: a spool without its lock would look left over.
        const std::string making = spoolFolder_ + "/." + randomName() + ".making";
        spool->fd = ::open(making.c_str(), O_RDWR | O_APPEND | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        spool->path = name + kSpoolSuffix;
        spool->logPath = name + kLogSuffix;
        spool->shareFile = shareFile_;
        const QByteArray firstLine = QByteArray::fromStdString(shareFile_) + '\n';
        spool->carried = firstLine.size();
        spool->logFd = openLog(spool->logPath);
        const bool made = spool->fd >= 0 && spool->logFd >= 0 && lockNow(spool->fd, LOCK_EX) &&
                          writeWhole(spool->fd, firstLine) && ::fdatasync(spool->fd) == 0 &&
                          ::rename(making.c_str(), spool->path.c_str()) == 0;
        if (made) return spool;
        ::unlink(making.c_str());
        ::unlink(spool->logPath.c_str());
        return nullptr;
    }

    // Spools of runs that ended (their lock is free) with lines still to carry.
    void takeOverLeftovers() {
        DIR* folder = ::opendir(spoolFolder_.c_str());
        if (!folder) return;
        std::list<std::string> names;
        while (const dirent* entry = ::readdir(folder)) {
            const std::string name = entry->d_name;
            const std::size_t suffix = name.size() - std::strlen(kSpoolSuffix);
            if (name.size() > std::strlen(kSpoolSuffix) && name[0] != '.' &&
                name.compare(suffix, std::string::npos, kSpoolSuffix) == 0)
                names.push_back(name.substr(0, suffix));
        }
        ::closedir(folder);
        for (const std::string& name : names) {
            auto spool = std::make_unique<Spool>();
            spool->path = spoolFolder_ + "/" + name + kSpoolSuffix;
            spool->logPath = spoolFolder_ + "/" + name + kLogSuffix;
            spool->fd = ::open(spool->path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
            struct stat file {};
            if (spool->fd < 0 || !lockNow(spool->fd, LOCK_EX | LOCK_NB) || ::fstat(spool->fd, &file) != 0 ||
                !S_ISREG(file.st_mode) || file.st_nlink == 0)
                continue;  // running, or removed by the run that held it
            const QByteArray bytes = readRange(spool->fd, 0, std::min<qint64>(sizeOf(spool->fd), 4096));
            const qsizetype end = bytes.indexOf('\n');
            spool->logFd = openLog(spool->logPath);
            if (end <= 1 || bytes[0] != '/' || spool->logFd < 0) continue;
            spool->shareFile = bytes.left(end).toStdString();
            spool->carried = end + 1;
            spool->readLog();
            leftovers_.push_back(std::move(spool));
        }
    }

    bool carryAll() {
        bool all = true;
        for (auto spool = leftovers_.begin(); spool != leftovers_.end();) {
            if (carry(**spool)) {
                (*spool)->remove();
                spool = leftovers_.erase(spool);
            } else {
                all = false;
                ++spool;
            }
        }
        std::unique_lock lock(mutex_);
        Spool* own = own_.get();
        std::deque<QByteArray> memory;
        memory.swap(memory_);
        lock.unlock();
        if (own && !carry(*own)) all = false;
        QByteArray batch;
        for (const QByteArray& line : memory) batch += line;
        if (!batch.isEmpty() && appendJournalBatch(shareFile_, header_, batch, std::nullopt,
                                                   [](JournalPlacement) { return true; }) == JournalAppend::Failed) {
            lock.lock();
            memory_.insert(memory_.begin(), memory.begin(), memory.end());
            all = false;
        }
        return all;
    }

    // Carries the spool's whole lines to its share file, batch by batch; false when
    // the share refused one.
    bool carry(Spool& spool) {
        for (;;) {
            const qint64 size = sizeOf(spool.fd);
            QByteArray bytes = readRange(spool.fd, spool.carried, std::min(size, spool.carried + kLargestBatch));
            // A line still being written, or cut by a kill, is no line yet.
            bytes.truncate(bytes.lastIndexOf('\n') + 1);
            if (bytes.isEmpty() && size - spool.carried > kLargestBatch) bytes = readWholeLine(spool, size);
            std::optional<JournalPlacement> earlier;
            if (spool.noted && spool.noted->first > spool.carried &&
                spool.noted->first - spool.carried <= bytes.size()) {
                bytes.truncate(spool.noted->first - spool.carried);
                earlier = spool.noted->second;
            }
            spool.noted.reset();
            if (bytes.isEmpty()) return true;
            const qint64 end = spool.carried + bytes.size();
            const JournalAppend done =
                appendJournalBatch(spool.shareFile, header_, bytes, earlier, [&](JournalPlacement placement) {
                    if (!spool.note("C " + QByteArray::number(end) + ' ' + QByteArray::number(placement.offset) + ' ' +
                                    QByteArray::number(int(placement.prefix)) + '\n'))
                        return false;
                    earlier = placement;
                    return true;
                });
            if (done == JournalAppend::Failed) {
                if (earlier) spool.noted = std::pair{end, *earlier};
                return false;
            }
            // Not synced: a lost "D" only makes the next run look for the batch.
            (void)writeWhole(spool.logFd, "D " + QByteArray::number(end) + '\n');
            spool.carried = end;
        }
    }

    // A line longer than a batch (no program writes one) goes whole all the same.
    static QByteArray readWholeLine(const Spool& spool, qint64 size) {
        QByteArray bytes = readRange(spool.fd, spool.carried, size);
        bytes.truncate(bytes.indexOf('\n') + 1);
        return bytes;
    }

    const std::string shareFile_;
    const std::string spoolFolder_;
    const QByteArray header_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    bool wanted_ = false;
    bool busy_ = true;  // until the worker first settles
    bool stop_ = false;
    bool allCarried_ = false;
    bool triedOwn_ = false;
    bool ownBroken_ = false;
    std::unique_ptr<Spool> own_;
    std::deque<QByteArray> memory_;
    // Only the worker uses these.
    std::list<std::unique_ptr<Spool>> leftovers_;
};

Journal::Journal(std::string shareFile, std::string spoolFolder, QByteArray header)
    : carrier_(std::make_shared<JournalCarrier>(std::move(shareFile), std::move(spoolFolder), std::move(header))),
      worker_([carrier = carrier_] { carrier->run(); }) {}

Journal::~Journal() {
    if (carrier_->stop(kExitWait))
        worker_.join();
    else
        worker_.detach();  // it keeps the carrier alive; the program's end stops it
}

void Journal::add(const QByteArray& line) { carrier_->add(line); }

bool Journal::settle(std::chrono::milliseconds limit) { return carrier_->settle(limit); }

}  // namespace surface
