#include "coordcheck/journal_reading.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <memory>

#include "surface/journal_format.h"
#include "surface/regular_file.h"

namespace coordcheck {
namespace {

// Reads are this large; a line longer than this is no record (a record is a few
// hundred bytes) and is passed over to its end.
constexpr qsizetype kBlock = 256 * 1024;

JournalTrouble troubleOf(surface::FileTrouble trouble) {
    switch (trouble) {
        case surface::FileTrouble::Missing: return JournalTrouble::Missing;
        case surface::FileTrouble::Folder:
        case surface::FileTrouble::NotAFile: return JournalTrouble::NotAFile;
        default: return JournalTrouble::Unreadable;
    }
}

class FileReading {
public:
    FileReading(const JournalDays& days, JournalReading& into) : days_(days), into_(into) {}

    // In the journal folder each pupil may write only their own file, so a line
    // there in another pupil's name was not written by the programs for that pupil.
    void expectLogin(QByteArray login) { login_ = std::move(login); }

    void line(QByteArrayView text) {
        if (const std::optional<surface::JournalFields> fields = surface::readJournalLine(text)) {
            if (!login_.isEmpty() && fields->login != login_) {
                ++into_.otherPupils;
            } else if (days_.holds(fields->day)) {
                into_.table.add(*fields);
                ++into_.records;
            } else {
                ++into_.otherDays;
            }
        } else if (!surface::isJournalHeader(text)) {
            ++into_.badLines;
        }
    }

    // False when a read failed.
    bool read(int fd) {
        auto buffer = std::make_unique<char[]>(size_t(kBlock));
        qsizetype kept = 0;     // the start of a line whose end is still to come
        bool overlong = false;  // passing over the rest of a line too long
        for (;;) {
            const ssize_t got = ::read(fd, buffer.get() + kept, size_t(kBlock - kept));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return false;
            if (got == 0) break;
            const char* const end = buffer.get() + kept + got;
            const char* from = buffer.get();
            while (const char* lf = static_cast<const char*>(std::memchr(from, '\n', size_t(end - from)))) {
                if (overlong) {
                    overlong = false;
                    ++into_.badLines;
                } else {
                    line(QByteArrayView(from, lf - from));
                }
                from = lf + 1;
            }
            kept = end - from;
            if (kept == kBlock || overlong) {
                // A line without an end within a block: a binary file, or a hole of
                // a sparse one, which is gone past without reading its NULs.
                overlong = true;
                kept = 0;
                surface::pastHole(fd, ::lseek(fd, 0, SEEK_CUR));
            } else if (kept > 0) {
                std::memmove(buffer.get(), from, size_t(kept));
            }
        }
        if (kept > 0 || overlong) ++into_.cutShort;
        return true;
    }

private:
    const JournalDays& days_;
    JournalReading& into_;
    QByteArray login_;
};

}  // namespace

JournalFiles findJournalFiles(const QString& path) {
    JournalFiles found;
    const QFileInfo info(path);
    if (!info.isDir()) {
        found.files << path;
        return found;
    }
    const QDir folder(path);
    if (!folder.isReadable()) {
        found.unread.push_back({path, JournalTrouble::Unreadable});
        return found;
    }
    const QFileInfoList entries = folder.entryInfoList(
        {QStringLiteral("*.tsv")}, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink()) {
            found.unread.push_back({entry.filePath(), JournalTrouble::Link});
        } else {
            found.files << entry.filePath();
        }
    }
    return found;
}

JournalReading readJournal(const QString& path, const JournalDays& days, const std::atomic<bool>* stop) {
    JournalReading reading;
    const bool folder = QFileInfo(path).isDir();
    JournalFiles found = findJournalFiles(path);
    reading.unread = std::move(found.unread);
    FileReading lines(days, reading);
    for (const QString& file : found.files) {
        if (stop && stop->load()) break;
        const surface::OpenedFile opened = surface::openRegularFileForReading(file);
        if (opened.fd < 0) {
            reading.unread.push_back({file, troubleOf(opened.trouble)});
            continue;
        }
        if (folder) lines.expectLogin(QFile::encodeName(QFileInfo(file).completeBaseName()));
        const bool whole = lines.read(opened.fd);
        ::close(opened.fd);
        if (whole) {
            ++reading.files;
        } else {
            reading.unread.push_back({file, JournalTrouble::Unreadable});
        }
    }
    reading.table.finish();
    return reading;
}

}  // namespace coordcheck
