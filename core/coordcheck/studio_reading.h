#pragma once
// An exercise's lines as the studio reads them, by the studio's own line reader,
// which ends a line where the teacher's editor does (CR LF, a lone CR, a lone LF), so
// that the lines are numbered as the editor shows them. The file is read as the
// studio reads it, line by line, so that a file of any size costs the same memory.
#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace coordcheck {

struct StudioLine {
    QByteArray text;  // without its line end; a long line by its start only
    int line;         // as the editor counts lines, from 1
    bool cut;         // longer than any exercise line: the studio never accepts it
};

struct StudioReading {
    // The editor's line of a Ctrl-Z that hides text after it from the studio; nothing
    // when none does (one that merely ends the file, as old editors wrote it, hides
    // nothing).
    std::optional<int> hiddenAfter;
    // The file went on past what the studio reads of any file.
    bool stoppedShort = false;
};

// Calls `seen` with each line the studio reads from path, in order. Nothing when the
// studio cannot open or read the file ("Ошибка при работе с файлом").
std::optional<StudioReading> readAsStudio(const QString& path, const std::function<void(const StudioLine&)>& seen);

}  // namespace coordcheck
