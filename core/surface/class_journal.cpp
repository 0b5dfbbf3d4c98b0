/*
 * Writes a pupil's finished or unfinished runs as lines of a class journal. The environment names
 * the journal folder and the system account names the pupil, whose login becomes the file name; a
 * spool folder under the user's state directory is handed to the line writer beside it. Without a
 * usable folder, login or spool no journal is created, so callers must expect a null pointer. A
 * separate helper fingerprints a task file's contents.
 */
#include "surface/class_journal.h"

#include <pwd.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QSysInfo>
#include <cerrno>
#include <optional>
#include <vector>

#include "surface/journal_format.h"
#include "surface/regular_file.h"

namespace surface {

namespace {

// No teacher's file is near this long; the programs read no further either.
constexpr qint64 kLongestFingerprinted = 64 * 1024 * 1024;

// The strings of the returned entry point into buffer, so the caller must keep buffer alive and
// unchanged while using them.
std::optional<passwd> account(std::vector<char>& buffer) {
    passwd entry{};
    passwd* found = nullptr;
    buffer.resize(16384);
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
    return entry;
}

// A relative path counts as unset, so the result never depends on the current directory.
QString fullFolderPath(const QString& path) { return path.startsWith(QLatin1Char('/')) ? path : QString(); }

// Tries XDG_STATE_HOME, then HOME, then the account's home directory. With only HOME=/home/u set,
// the result is /home/u/.local/state/coordplane/journal. Empty when none of them gives a folder.
QString spoolFolder(const passwd* entry) {
    QString state = fullFolderPath(qEnvironmentVariable("XDG_STATE_HOME"));
    if (state.isEmpty()) {
        QString home = fullFolderPath(qEnvironmentVariable("HOME"));
        if (home.isEmpty() && entry) home = QFile::decodeName(entry->pw_dir);
        if (home.isEmpty()) return {};
        state = home + QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/coordplane/journal");
}

}  // namespace

JournalPupil thisPupil() {
    std::vector<char> buffer;
    const std::optional<passwd> entry = account(buffer);
    JournalPupil pupil;
    if (entry) {
        pupil.login = QString::fromUtf8(entry->pw_name);
        const QByteArray gecos = entry->pw_gecos ? QByteArray(entry->pw_gecos) : QByteArray();
        // The full name is the part of the GECOS field before its first comma, or the whole field
        // when there is none: "Full Name,Room 5" gives "Full Name".
        pupil.fullName = QString::fromUtf8(gecos.left(gecos.indexOf(',') < 0 ? gecos.size() : gecos.indexOf(',')));
    }
    pupil.computer = QSysInfo::machineHostName();
    return pupil;
}

std::unique_ptr<ClassJournal> ClassJournal::fromEnvironment(const QString& program) {
    const QString folder = fullFolderPath(qEnvironmentVariable(kJournalVariable));
    if (folder.isEmpty()) return nullptr;
    JournalPupil pupil = thisPupil();
    // Looked up again because thisPupil() returns only copied strings, while spoolFolder() may
    // need the account's home directory.
    std::vector<char> buffer;
    const std::optional<passwd> entry = account(buffer);
    const QString spool = spoolFolder(entry ? &*entry : nullptr);
    // The login names the file: one that could lead out of the folder names none.
    if (pupil.login.isEmpty() || pupil.login.contains(QLatin1Char('/')) || pupil.login.startsWith(QLatin1Char('.')) ||
        spool.isEmpty())
        return nullptr;
    return std::make_unique<ClassJournal>(folder, spool, std::move(pupil), program);
}

// The path must read pupil_.login, not the parameter, which has already been moved from.
ClassJournal::ClassJournal(const QString& folder, const QString& spoolFolder, JournalPupil pupil, QString program)
    : pupil_(std::move(pupil)),
      program_(std::move(program)),
      lines_(QFile::encodeName(QDir::cleanPath(folder) + QLatin1Char('/') + pupil_.login + QStringLiteral(".tsv"))
                 .toStdString(),
             QFile::encodeName(spoolFolder).toStdString(), journalHeaderLine()) {}

// The time written is the moment of this call, so it should be made when the run ends.
void ClassJournal::record(const JournalRun& run) {
    lines_.add(journalLine({.when = QDateTime::currentDateTime(),
                            .login = pupil_.login,
                            .fullName = pupil_.fullName,
                            .computer = pupil_.computer,
                            .program = program_,
                            .task = run.task,
                            .fingerprint = run.fingerprint,
                            .points = run.points,
                            .misses = run.misses,
                            .seconds = run.seconds,
                            .finished = run.finished}));
}

// Reads in blocks until the end, an error or the limit, and repeats a read that a signal
// interrupted. A file that does not open gives the fingerprint of no bytes.
QString journalFingerprintOfFile(const QString& path) {
    const OpenedFile opened = openRegularFileForReading(path);
    QByteArray bytes;
    if (opened.fd >= 0) {
        char block[65536];
        ssize_t got;
        while (bytes.size() < kLongestFingerprinted &&
               ((got = ::read(opened.fd, block, sizeof block)) > 0 || (got < 0 && errno == EINTR)))
            if (got > 0) bytes.append(block, got);
        ::close(opened.fd);
    }
    // Short reads can let the last block run past the limit, so the excess is cut to fingerprint
    // the same bytes each time.
    return journalFingerprint(bytes.left(kLongestFingerprinted));
}

}  // namespace surface
