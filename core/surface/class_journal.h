#pragma once
// The class journal of a pupil's program: which levels and exercises the pupil
// finished or left, with how many misses, in the folder the school named
// (journal_folder in coordplane.conf, handed over by the launcher in the
// environment). Only the login, the account's full name, the computer's name and
// the figures of each run are recorded.
#include <QString>
#include <memory>

#include "surface/journal.h"

namespace surface {

// The variable the launcher sets to the journal folder; a program started without
// it records nothing.
inline constexpr const char* kJournalVariable = "COORDPLANE_JOURNAL";

struct JournalPupil {
    QString login;
    QString fullName;  // the account's GECOS field up to its first comma
    QString computer;
};

// This user, as the password database names them, on this computer.
JournalPupil thisPupil();

struct JournalRun {
    QString task;         // the level's number or the exercise's file name
    QString fingerprint;  // of the file as it was when the run started
    int points = 0;
    int misses = 0;
    int seconds = 0;
    bool finished = false;
};

class ClassJournal {
public:
    // The journal the environment names for this user: null when the variable is
    // not set or not a full path, or the login could not name a file.
    static std::unique_ptr<ClassJournal> fromEnvironment(const QString& program);

    // Records into FOLDER/<login>.tsv through a spool in spoolFolder.
    ClassJournal(const QString& folder, const QString& spoolFolder, JournalPupil pupil, QString program);

    void record(const JournalRun& run);
    Journal& lines() { return lines_; }

private:
    JournalPupil pupil_;
    QString program_;
    Journal lines_;
};

// The fingerprint of a level or an exercise file as it is now; a file that cannot
// be read gets that of no bytes. Read no further than the programs read any file.
QString journalFingerprintOfFile(const QString& path);

}  // namespace surface
