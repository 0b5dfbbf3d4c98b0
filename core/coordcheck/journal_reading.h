#pragma once
// Reads the class journal: a folder of the pupils' files, or one file. Each file is
// read as a stream in blocks and summed up into a JournalTable, so a school's year
// costs the memory of its table, not of its lines.
//
// A file is read up to its last whole line: the end of a line cut short (a copy
// broken off, a disk that filled) is passed over. A line that is no record, as a
// hand edit or another program may leave, is passed over and counted; the header
// may come again anywhere (files put together by hand). In a folder, a pupil's file
// LOGIN.tsv counts only the records of that login. Nothing in a file stops the
// reading of the others.
#include <QDate>
#include <QString>
#include <QStringList>
#include <atomic>
#include <vector>

#include "coordcheck/journal_table.h"

namespace coordcheck {

// The days whose lines count, both included; an invalid date leaves that side open.
struct JournalDays {
    QDate from;
    QDate to;
    bool holds(QDate day) const { return (!from.isValid() || day >= from) && (!to.isValid() || day <= to); }
};

enum class JournalTrouble {
    Missing,     // no such file or folder
    NotAFile,    // a pipe, a device
    Link,        // a link in the journal folder: no program writes one there
    Unreadable,  // no permission, or the disk failed while it was read
};

struct JournalUnread {
    QString path;
    JournalTrouble trouble;
};

struct JournalReading {
    JournalTable table;  // finished
    int files = 0;       // read to their end
    qint64 records = 0;  // lines summed up (within the days)
    qint64 otherDays = 0;
    qint64 badLines = 0;     // neither a record nor the header
    qint64 otherPupils = 0;  // in a folder: records in the file of another login
    int cutShort = 0;        // files whose last line has no end
    std::vector<JournalUnread> unread;
};

// The files of the journal at path: a folder's files named *.tsv, in the order of
// their names, or path itself when it is a file. Nothing, and the reason in
// unread, when path cannot be read.
struct JournalFiles {
    QStringList files;
    std::vector<JournalUnread> unread;
};
JournalFiles findJournalFiles(const QString& path);

// Reads every file of the journal at path and sums up the lines of those days.
// When stop turns true (a reading whose result is no longer wanted), the reading
// ends at the next file with what it has.
JournalReading readJournal(const QString& path, const JournalDays& days = {}, const std::atomic<bool>* stop = nullptr);

}  // namespace coordcheck
