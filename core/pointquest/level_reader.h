#pragma once
// The level text file: bound to a name, opened afresh for every load, and read line
// by line. Teachers edit the files with whatever editor they have, so a line may end
// with CR LF, LF or a lone CR; the line end is not part of the line. A byte-order
// mark at the start is passed over, and a file with a UTF-16 mark is read as the
// text it holds (surface/text_encoding.h).
//
// The file is read through a small buffer, so that a file of any size costs the
// same memory: a line is kept up to kLongestLine characters, and the lines nobody
// will see are only counted.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "surface/regular_file.h"
#include "surface/text_encoding.h"

namespace pointquest {

class LevelFile {
public:
    // No line of a level is near this long; a longer one is cut here.
    static constexpr std::size_t kLongestLine = 4096;

    LevelFile() = default;
    LevelFile(const LevelFile&) = delete;
    LevelFile& operator=(const LevelFile&) = delete;
    ~LevelFile() { close(); }

    // The name is looked up in the current directory when the file is opened.
    void bind(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // False when the name is missing, is no regular file, or cannot be read.
    bool open();
    bool eof();
    // Reads the next line into line; true when the line was longer than
    // kLongestLine, and line holds its start only.
    bool readLine(std::string& line);
    // Counts the lines from here to the end of the file, reading past them.
    long countLines();
    // Whether reading failed after the file was opened; the file then ends there.
    bool failed() const { return failed_; }
    void close();

private:
    // Looks at the file's first bytes and goes past a byte-order mark there.
    void passByteOrderMark();
    bool fill();
    // Goes past a hole of a sparse file where the bytes are not kept: true when
    // there was one.
    bool passHole();
    void skipRestOfLine();
    void passLineEnd();

    std::string name_;
    int fd_ = -1;
    std::unique_ptr<char[]> buffer_;              // made at the first opening, kept for the next
    std::optional<surface::Utf16Decoder> utf16_;  // for a file with a UTF-16 mark
    std::unique_ptr<char[]> raw_;                 // such a file's bytes before they are decoded
    std::size_t begin_ = 0, end_ = 0;
    long long offset_ = 0;     // where in the file the buffer's end is
    bool inLongLine_ = false;  // a cut line whose rest is still to be passed over
    bool failed_ = false;
};

}  // namespace pointquest
