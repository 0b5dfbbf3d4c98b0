#pragma once
// The one way both programs and the checker open the files they read and write.
// Only regular files are taken: a named pipe would stop the program in open() until
// some other program opened its other end, and a device such as /dev/zero never
// ends. So a name is opened without blocking (O_NONBLOCK), and what was opened is
// looked at (fstat) before a byte is read or written.
#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <limits>

namespace surface {

enum class FileTrouble {
    None,
    Missing,     // no such file, or a link that leads nowhere
    Folder,      // a folder of that name
    NotAFile,    // a pipe, a socket, a device
    Unreadable,  // a regular file that cannot be opened (permissions, for example)
};

// A descriptor of a regular file open for reading, or -1 and the reason.
struct OpenedFile {
    int fd = -1;
    FileTrouble trouble = FileTrouble::None;
};
OpenedFile openRegularFileForReading(const QString& path);

// Opens a regular file for writing, creating it when the name is free; an existing
// file is emptied only once it has been found to be a regular file. Meant for a
// file the program rewrites at every start in a folder others may write: a name
// that is a symbolic link, or a file that has a second name (a hard link), may
// lead to another user's file and is refused. -1 on failure.
int openUnlinkedFileForRewriting(const QString& path);

// Where the next stored byte of an open file is, from offset on: past a hole of a
// sparse file, whose bytes all read as NUL, or the file's end when only a hole is
// left; offset itself where the file system does not tell. A reader looking for
// line ends may go there at once, as a NUL ends no line; the descriptor is left at
// the offset returned.
qint64 pastHole(int fd, qint64 offset);
// The same for a file opened unbuffered, from its position and no further than
// limit; returns how many bytes were passed over.
qint64 skipHole(QFileDevice& file, qint64 limit = std::numeric_limits<qint64>::max());

// Writes every byte to fd; false on any failure.
bool writeAll(int fd, const QByteArray& bytes);

}  // namespace surface
