#pragma once
// The class journal as one program writes it. A pupil's click must never wait for
// the school's share, which may be missing, read-only, full or hung: a line is
// appended and synced to a spool on the local disk, and a worker thread carries it
// to the pupil's file on the share (surface/journal_share.h).
//
// The spool is a folder of the pupil's own, by default
// ~/.local/state/coordplane/journal. Each program run has its own spool file there,
// which it holds locked while it runs; the first line names the share file, the
// lines to carry follow. Beside it a carry log notes, before each batch is written
// to the share, where in the share file it goes ("C"), and when it is there ("D").
// So nothing is lost or written twice by a kill at any moment:
// - a line counts as written once it is synced in the spool; it leaves the spool
//   only after the share file holding it has been synced;
// - a run killed in the middle of a carry leaves its spool unlocked; the next
//   program of that pupil to start takes it over and reads the log: a batch noted
//   but not marked done is looked for at its place in the share file and
//   appended only if it is not there whole;
// - lines the share did not take (missing, read-only, full, hung) stay in the
//   spool; the worker tries again at the next line, and a later start carries what
//   is left.
// Only where the share file cannot be read back (a file the pupil may append to
// but not read) can a carry cut short between the share's sync and the log's note
// write a batch twice; twice is chosen over never.
//
// The worker sleeps until a line is added: an idle program is never woken.
#include <QByteArray>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace surface {

class JournalCarrier;

class Journal {
public:
    // Lines go to shareFile (FOLDER/<login>.tsv), which starts with header; the
    // spool lives in spoolFolder, made (mode 0700) when missing. Leftovers of earlier
    // runs in the spool are carried at once, whatever share file they name.
    Journal(std::string shareFile, std::string spoolFolder, QByteArray header);
    // Waits a little for the last lines to reach the share, then leaves them to a
    // later start; never longer, as a hung share may never answer.
    ~Journal();
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Appends one whole line (ending with LF) to the spool, synced, and wakes the
    // worker. Where the spool cannot be written (a full or read-only home), the line
    // is kept in memory for the worker, so it still reaches the share unless the
    // program is killed first.
    void add(const QByteArray& line);

    // Waits until the worker has done what it can for now: true when every line
    // is on the share, false when some could not be carried or the time ran out.
    bool settle(std::chrono::milliseconds limit);

private:
    std::shared_ptr<JournalCarrier> carrier_;
    std::thread worker_;
};

}  // namespace surface
