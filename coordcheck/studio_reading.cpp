#include "coordcheck/studio_reading.h"

#include <QBuffer>
#include <algorithm>
#include <vector>

#include "gridstudio/exercise_file.h"

namespace coordcheck {
namespace {

class EditorLines {
public:
    explicit EditorLines(const QByteArray& bytes) {
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
            if (bytes[i] == '\r' || bytes[i] == '\n') starts_.push_back(i + 1);
        }
    }
    // The line that holds the byte at offset.
    int lineOf(qint64 offset) const {
        return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin());
    }

private:
    std::vector<qint64> starts_{0};
};

}  // namespace

std::optional<int> readAsStudio(const QByteArray& bytes, const std::function<void(const StudioLine&)>& seen) {
    const EditorLines editor(bytes);
    QByteArray content = bytes;
    QBuffer file(&content);
    file.open(QIODevice::ReadOnly);
    gridstudio::ExerciseLineReader reader(file);
    while (!reader.atEnd()) {
        const qint64 start = file.pos();
        StudioLine line{reader.readLine(), editor.lineOf(start), 0};
        line.lastLine = editor.lineOf(start + std::max<qsizetype>(line.text.size(), 1) - 1);
        seen(line);
    }
    const qint64 end = file.pos();
    if (end < content.size() && !content.mid(end + 1).trimmed().isEmpty()) return editor.lineOf(end);
    return std::nullopt;
}

}  // namespace coordcheck
