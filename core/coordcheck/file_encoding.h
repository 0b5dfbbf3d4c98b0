#pragma once
// What a file's bytes hold before any line is read: which program's file it is, and
// an encoding that the programs cannot read. Both read UTF-8 with or without a
// byte-order mark and UTF-16 with one; UTF-16 without a mark, and UTF-32 with or
// without one, they read byte by byte.
#include <QByteArray>
#include <optional>

#include "coordcheck/problem.h"

namespace coordcheck {

// A level's points are "(x,y)", an exercise's "x;y" or "x;y#": what most of the
// file's lines look like decides. A line with ";" is an exercise's, also in
// brackets, as only the studio writes it; one with a bracket or a comma and no ";"
// a level's. Nothing when neither kind has more lines.
std::optional<FileKind> kindByContent(const QByteArray& bytes);

// UTF-16 without a byte-order mark, reported on the first line.
std::optional<Problem> encodingProblem(const QByteArray& bytes, FileKind kind);

}  // namespace coordcheck
