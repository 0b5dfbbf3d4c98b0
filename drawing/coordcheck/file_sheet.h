#pragma once
// A file's worksheet as the checker prints it and the teachers' desk prints it: the
// points the program plays, the title, and what the sheet leaves out, said in the
// checker's words.
#include <QString>
#include <QStringList>
#include <optional>

#include "coordcheck/problem.h"
#include "coordcheck/worksheet_document.h"

namespace coordcheck {

struct FileSheet {
    bool read = false;           // whether the program can open the file at all
    std::optional<Sheet> sheet;  // none when no point of the file is marked in the program
    // Each a line "PATH:LINE: what is left out." or "PATH: why there is no sheet."
    QStringList notes;
};

// The sheet of the file at `path`, read as the program of `kind` reads it, titled
// `title` or, when that is empty, by the file's name without its extension.
FileSheet sheetOfFile(const QString& path, FileKind kind, const QString& title = {});

}  // namespace coordcheck
