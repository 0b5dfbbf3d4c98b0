#include "pointquest/level_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace pointquest {

bool LevelFile::open() {
    close();
    std::ifstream in(name_, std::ios::binary);
    if (!in) return false;
    try {
        text_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        // A name that opens but cannot be read (a folder, a broken device) fails in the
        // stream buffer, which throws past the stream's own state.
        close();
        return false;
    }
    return !in.bad();
}

void LevelFile::readLine(std::string& line) {
    const std::size_t end = std::min(text_.find_first_of("\r\n", pos_), text_.size());
    line.assign(text_, pos_, end - pos_);
    pos_ = end;
    // CR LF is one line end; a lone CR or LF is one too.
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

void LevelFile::close() {
    text_.clear();
    pos_ = 0;
}

}  // namespace pointquest
