#pragma once
// An exercise's lines as the studio reads them, by the studio's own line reader, each
// named by the lines the teacher's editor shows: the editor ends a line at CR LF, at
// a lone CR and at a lone LF alike, where the studio ends one at CR only.
#include <QByteArray>
#include <functional>
#include <optional>

namespace coordcheck {

struct StudioLine {
    QByteArray text;  // without its line end
    int firstLine;    // as the editor counts lines, from 1
    int lastLine;     // past firstLine when the line holds bare line feeds
};

// Calls `seen` with each line the studio reads, in order. Returns the editor's line
// of a Ctrl-Z that hides text after it from the studio; nothing when none does (one
// that merely ends the file, as old editors wrote it, hides nothing).
std::optional<int> readAsStudio(const QByteArray& bytes, const std::function<void(const StudioLine&)>& seen);

}  // namespace coordcheck
