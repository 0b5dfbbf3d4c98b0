/*
 * Reads a level file through a chain of descriptor, source and line reader, which open() builds
 * and close() takes down. With no reader in place the file counts as ended and yields no lines, so
 * callers need no separate check.
 */
#include "pointquest/level_reader.h"

#include <unistd.h>
#include <QString>

namespace pointquest {

bool LevelFile::open() {
    close();
    const surface::OpenedFile opened = surface::openRegularFileForReading(QString::fromStdString(name_));
    // Stored before open(fd), whose close() resets it; when there is no descriptor that call is
    // skipped and the reason stays.
    trouble_ = opened.trouble;
    return opened.fd >= 0 && open(opened.fd);
}

bool LevelFile::open(int fd) {
    close();
    fd_ = fd;
    source_.emplace(fd_);
    lines_.emplace(*source_, surface::LineRules{});
    // A name that opens but cannot be read (a broken device's file) fails here, as
    // one that does not open.
    lines_->atEnd();
    if (!lines_->failed()) return true;
    close();
    // Set after close(), which would otherwise clear it to None.
    trouble_ = surface::FileTrouble::Unreadable;
    return false;
}

bool LevelFile::eof() { return !lines_ || lines_->atEnd(); }

bool LevelFile::readLine(std::string& line) {
    line.clear();
    if (!lines_) return false;
    const bool cut = lines_->readLine(line_);
    line.assign(line_.constData(), static_cast<std::size_t>(line_.size()));
    return cut;
}

long LevelFile::countLines() { return lines_ ? static_cast<long>(lines_->countLines()) : 0; }

void LevelFile::close() {
    // The line reader was built on the source, and the source on the descriptor, so they go in the
    // reverse order.
    lines_.reset();
    source_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    trouble_ = surface::FileTrouble::None;
}

}  // namespace pointquest
