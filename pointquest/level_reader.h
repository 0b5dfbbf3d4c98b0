#pragma once
// The level text file: bound to a name, opened afresh for every load, and read line
// by line. Teachers edit the files with whatever editor they have, so a line may end
// with CR LF, LF or a lone CR; the line end is not part of the line.
#include <cstddef>
#include <string>

namespace pointquest {

class LevelFile {
public:
    // The name is looked up in the current directory when the file is opened.
    void bind(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // Reads the whole file; false when it is missing or cannot be read.
    bool open();
    bool eof() const { return pos_ >= text_.size(); }
    void readLine(std::string& line);
    void close();

private:
    std::string name_;
    std::string text_;
    std::size_t pos_ = 0;
};

}  // namespace pointquest
