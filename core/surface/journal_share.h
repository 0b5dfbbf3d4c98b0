#pragma once
// Appending whole lines to a pupil's journal file on the class's share. Every writer
// appends under the file's lock (flock), so the header goes in exactly once and two
// programs of one pupil never interleave; each batch of whole lines is one write()
// and is synced before it counts as written. A line cut by a kill or a full disk
// is taken back where nothing follows it; where another program has appended after
// it meanwhile, the next batch starts on a line of its own, so a cut line never
// swallows a whole one.
#include <QByteArray>
#include <functional>
#include <optional>
#include <string>

namespace surface {

// What goes before a batch: nothing, a line end that closes a cut last line, or
// the header of a new file.
enum class JournalPrefix { None = 0, LineEnd = 1, Header = 2 };

// Where a batch was about to be written: the file's size then, and its prefix. A
// carry keeps this note on the local disk before it writes, so that after a kill
// the batch can be looked for instead of being appended twice.
struct JournalPlacement {
    qint64 offset = 0;
    JournalPrefix prefix = JournalPrefix::None;
};

enum class JournalAppend {
    Written,       // appended and synced now
    AlreadyThere,  // the placement noted before showed the batch in the file
    Failed,        // nothing of it stays in the file: missing folder, refused file, full, ...
};

// Appends batch (whole lines, each with its LF) to the file at path, creating it
// with the header first: mode 0600, or 0640 in a set-group-ID folder, whose group
// (the teachers') may then read it. A link, anything but a regular file, a file with a second name or
// one owned by someone other than this user or the folder's owner is refused.
// earlier is the placement noted for this very batch by a carry that may have been
// cut short; note must make a placement durable before the bytes are written and
// returns false when it cannot.
JournalAppend appendJournalBatch(const std::string& path, const QByteArray& header, const QByteArray& batch,
                                 std::optional<JournalPlacement> earlier,
                                 const std::function<bool(JournalPlacement)>& note);

}  // namespace surface
