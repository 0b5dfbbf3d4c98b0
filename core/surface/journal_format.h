#pragma once
// One line of the class journal: what a pupil did with a level or an exercise. Each
// pupil's lines go to a file of their own, a header line first; the programs append,
// the checker reads. A line is UTF-8, its eleven fields separated by tabs, and ends
// with LF, so that any spreadsheet or `cut` reads it and a line is whole exactly
// when it ends with LF.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace surface {

inline constexpr int kJournalColumns = 11;

// What the programs record, in the order of the columns.
struct JournalRecord {
    QDateTime when;       // written as local time with its offset from UTC
    QString login;        // the pupil's account
    QString fullName;     // the account's full name, may be empty
    QString computer;     // the machine's name
    QString program;      // "pointquest" or "gridstudio"
    QString task;         // the level's number or the exercise's file name
    QString fingerprint;  // journalFingerprint of the file played
    int points = 0;       // the level's or the exercise's points
    int misses = 0;       // wrong clicks or answers
    int seconds = 0;      // from the start of the run to its end
    bool finished = false;
};

// The header line, with its LF.
QByteArray journalHeaderLine();

// One record as one whole line, with its LF. A tab, CR, LF or other control
// character inside a field becomes a space, so a file name can never break a line
// or shift a column; a negative figure is written as 0.
QByteArray journalLine(const JournalRecord& record);

// The first 12 hex digits of the SHA-256 of a file's bytes: a level changed by the
// teacher is told apart from the one played before, at the cost of 12 characters.
QString journalFingerprint(QByteArrayView fileBytes);

// One line as read, its text fields pointing into the line (valid while it is).
struct JournalFields {
    QDate day;  // the local date the run ended, as the pupil's machine had it
    QByteArrayView when, login, fullName, computer, program, task, fingerprint;
    int points = 0;
    int misses = 0;
    int seconds = 0;
    bool finished = false;
};

// Reads one line without its LF (a CR before it, as an editor may leave, is passed
// over). Strict: eleven fields, a valid date and time with its offset, a login, a
// program, a task, a 12-digit fingerprint, figures that are whole numbers of up to
// nine digits, «да» or «нет». Anything else, the header included, is no record.
std::optional<JournalFields> readJournalLine(QByteArrayView line);

// The header, as journalHeaderLine writes it, without its LF; a byte-order mark or a
// CR that a spreadsheet may have added is allowed.
bool isJournalHeader(QByteArrayView line);

}  // namespace surface
