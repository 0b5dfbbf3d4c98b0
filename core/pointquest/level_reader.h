#pragma once
// The level text file: bound to a name, opened afresh for every load, and read line
// by line by the teachers'-file reader (surface/text_lines.h): any line end, a
// byte-order mark passed over, UTF-16 with its mark read as its text. The game
// reads a Ctrl-Z as an ordinary character of its line.
#include <QByteArray>
#include <cstddef>
#include <optional>
#include <string>

#include "surface/regular_file.h"
#include "surface/text_lines.h"

namespace pointquest {

class LevelFile {
public:
    static constexpr std::size_t kLongestLine = surface::TextLineReader::kLongestLine;

    LevelFile() = default;
    LevelFile(const LevelFile&) = delete;
    LevelFile& operator=(const LevelFile&) = delete;
    ~LevelFile() { close(); }

    // The name is looked up in the current directory when the file is opened.
    void bind(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // False when the name is missing, is no regular file, or cannot be read;
    // trouble() then says which.
    bool open();
    // Reads from a descriptor opened elsewhere, which the file closes: for a source
    // that is no regular file, as a test needs.
    bool open(int fd);
    surface::FileTrouble trouble() const { return trouble_; }
    bool eof();
    // Reads the next line into line; true when the line was longer than
    // kLongestLine, and line holds its start only.
    bool readLine(std::string& line);
    // Counts the lines from here to the end of the file, reading past them.
    long countLines();
    // Whether reading failed after the file was opened; the file then ends there.
    bool failed() const { return lines_ && lines_->failed(); }
    // Whether the file went on past what the reader reads of any file.
    bool stoppedShort() const { return lines_ && lines_->stoppedShort(); }
    void close();

private:
    std::string name_;
    int fd_ = -1;
    surface::FileTrouble trouble_ = surface::FileTrouble::None;
    std::optional<surface::DescriptorSource> source_;
    std::optional<surface::TextLineReader> lines_;
    QByteArray line_;
};

}  // namespace pointquest
