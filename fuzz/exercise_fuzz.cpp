// Any bytes as an exercise file: reading never fails or reads past the input, every
// line ends where the format says (a UTF-8 byte-order mark passed over; a file with a
// UTF-16 mark, which is decoded, only for its line ends), and every accepted line gives a target on the
// plane that the node tables hold.
#include <QBuffer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "gridstudio/exercise_file.h"
#include "gridstudio/exercise_line.h"
#include "gridstudio/plane_geometry.h"

using namespace gridstudio;

namespace {

// The studio's node tables, filled once as at its start.
const NodeTables& nodes() {
    static const NodeTables tables = [] {
        NodeTables t;
        t.FillNodeTables();
        return t;
    }();
    return tables;
}

[[noreturn]] void broken(const char* what) {
    fprintf(stderr, "invariant broken: %s\n", what);
    abort();
}

void check(bool ok, const char* what) {
    if (!ok) broken(what);
}

bool allowed(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == ';' || c == '#'; }

void checkLine(const QByteArray& line) {
    check(!line.contains('\r') && !line.contains('\n') && !line.contains('\x1A'), "a line holds no line end");
    ExerciseTarget target{12345, -12345};
    const bool valid = ParseExerciseText(line, target);
    const bool charactersOk = std::all_of(line.begin(), line.end(), allowed);
    if (!charactersOk || !line.contains(';')) {
        check(!valid, "a line with a foreign character or without ';' is refused");
        check(target.x == 12345 && target.y == -12345, "a refused line leaves the target alone");
        return;
    }
    check(valid == (target.x >= -21 && target.x <= 21 && target.y >= -20 && target.y <= 20),
          "the verdict is the range test");
    if (valid) {
        const std::optional<Pixel> node = nodes().NodePixel(target.x, target.y);
        check(node && node->x >= 0 && node->x <= 504 && node->y >= 0 && node->y <= 480, "a valid target is a node");
    } else {
        nodes().NodePixel(target.x, target.y);  // must be safe for any target
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ExerciseLineReader reader(buffer);
    const bool decoded = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    const QByteArray text = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    qsizetype consumed = 0;
    const qsizetype end = text.indexOf('\x1A') < 0 ? text.size() : text.indexOf('\x1A');
    while (!reader.atEnd()) {
        const qint64 before = reader.position();
        const QByteArray line = reader.readLine();
        if (!decoded)
            check(line == text.mid(before, std::min(reader.lastLineLength(), ExerciseLineReader::kLongestLine)),
                  "a line is kept as it stands, up to its longest");
        check(reader.lastLineCut() == (reader.lastLineLength() > ExerciseLineReader::kLongestLine),
              "only a line longer than the longest is cut");
        checkLine(line);
        check(reader.position() > consumed, "every line moves on");
        consumed = reader.position();
        if (!decoded) check(consumed <= end, "nothing is read past Ctrl-Z");
    }
    if (!decoded) check(reader.position() == end, "the whole file before Ctrl-Z is read");
    return 0;
}
