#pragma once
// Reading a level file into the point table: the part of a level command that needs
// no window. The game lists every line beside the board as it is read; the teachers'
// checker reads levels through here as well, so that it judges a file exactly as the
// game will play it.
#include <cstdint>
#include <functional>
#include <string>

#include "pointquest/entry_table.h"
#include "pointquest/level_reader.h"

namespace pointquest {

// FileUnreadable: the file is there, but opening or reading it failed (no right to
// read it, a read error half-way).
enum class LevelLoadOutcome { Loaded, FileMissing, FileUnreadable, BadLine };

struct LevelLoadResult {
    LevelLoadOutcome outcome = LevelLoadOutcome::Loaded;
    // The lines read: every line of a loaded file, also those past the table's
    // capacity; up to and including the failing one on a bad line.
    int lineCount = 0;
    // The file went on past what is read of any file (surface/text_lines.h), so it
    // holds more than lineCount lines.
    bool moreLines = false;
};

// Called with each line read, in file order, before the line is converted.
using LevelLineSeen = std::function<void(const std::string& line)>;

// Reads the file that `file` is bound to into x, y and n, one entry per line: an
// empty line is a break, any other line a point (level_line.h). Lines past the
// table's kMaxEntries entries are seen but not stored, and those past the first
// kMaxListedLines are only counted. A line whose coordinates do not convert, or that
// is longer than any point line (LevelFile::kLongestLine), ends the reading: n counts
// it, and it keeps 0 for the coordinate that failed and any after it. A missing file
// leaves x, y and n as they were, and so does one that cannot be read; a file that
// fails to read half-way counts as one that cannot be read. `line` holds the last
// line read.
LevelLoadResult readLevel(LevelFile& file, std::string& line, EntryTable& x, EntryTable& y, std::int32_t& n,
                          const LevelLineSeen& seen);

}  // namespace pointquest
