#include "coordcheck/studio_reading.h"

#include <QFile>
#include <algorithm>
#include <cctype>

#include "gridstudio/exercise_file.h"
#include "surface/errors.h"
#include "surface/regular_file.h"

namespace coordcheck {
namespace {

// The editor's line numbers, counted through the file as the studio reads on, over
// a view of the file of its own.
class EditorLines {
public:
    explicit EditorLines(QFile& file) : file_(file) {}
    // The line that holds the byte at offset. Offsets are asked for in rising order,
    // and none is the LF of a CR LF (the studio reads those as one line end).
    int lineOf(qint64 offset) {
        while (read_ < offset) {
            if (begin_ == end_ && !fill()) break;
            const qint64 n = std::min<qint64>(end_ - begin_, offset - read_);
            for (qint64 i = begin_; i < begin_ + n; ++i) {
                line_ += chunk_[i] == '\r' || (chunk_[i] == '\n' && previous_ != '\r');
                previous_ = chunk_[i];
            }
            begin_ += n;
            read_ += n;
        }
        return line_;
    }

private:
    bool fill() {
        // A hole of a sparse file holds NUL bytes only, and so no line end.
        if (const qint64 hole = surface::skipHole(file_); hole > 0) {
            read_ += hole;
            previous_ = '\0';
        }
        begin_ = 0;
        end_ = std::max<qint64>(file_.read(chunk_, sizeof chunk_), 0);
        return end_ > 0;
    }

    QFile& file_;  // unbuffered
    char chunk_[64 * 1024];
    qint64 begin_ = 0, end_ = 0;
    qint64 read_ = 0;  // the bytes counted
    int line_ = 1;
    char previous_ = '\n';
};

// Whether anything but blanks and line ends follows offset.
bool textAfter(QFile& file, qint64 offset) {
    if (!file.seek(offset)) return false;
    char chunk[64 * 1024];
    for (qint64 got; (got = file.read(chunk, sizeof chunk)) > 0;)
        for (qint64 i = 0; i < got; ++i)
            if (!std::isspace(static_cast<unsigned char>(chunk[i]))) return true;
    return false;
}

}  // namespace

std::optional<StudioReading> readAsStudio(const QString& path, const std::function<void(const StudioLine&)>& seen) {
    QFile editorView;
    const surface::OpenedFile opened = surface::openRegularFileForReading(path);
    if (opened.fd < 0 ||
        !editorView.open(opened.fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle))
        return std::nullopt;
    EditorLines editor(editorView);
    gridstudio::ExerciseFileReader studio;
    try {
        studio.open(path);
        qint64 start = 0;
        while (!studio.atEnd()) {
            StudioLine line{studio.readLine(), editor.lineOf(start), 0, false, studio.lastLineCut()};
            const qint64 length = studio.lastLineLength();
            line.lastLine = editor.lineOf(start + std::max<qint64>(length, 1) - 1);
            line.holdsLineFeed = length > 0 && editor.lineOf(start + length) > line.firstLine;
            start = studio.position();
            seen(line);
        }
    } catch (const surface::Error&) {
        return std::nullopt;
    }
    StudioReading reading;
    const qint64 end = studio.position();
    const int endLine = editor.lineOf(end);
    if (end < editorView.size() && textAfter(editorView, end + 1)) reading.hiddenAfter = endLine;
    return reading;
}

}  // namespace coordcheck
