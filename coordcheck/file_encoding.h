#pragma once
// What a file's bytes hold before any line is read: which program's file it is, and
// an encoding that the programs, reading bytes one by one, see otherwise than the
// teacher's editor shows it.
#include <QByteArray>
#include <optional>

#include "coordcheck/problem.h"

namespace coordcheck {

// A level's points are "(x,y)", an exercise's "x;y" or "x;y#": what most of the
// file's lines look like decides. A line in parentheses is a level's whatever its
// separator, as is one with only a comma. Nothing when neither kind has more lines.
std::optional<FileKind> kindByContent(const QByteArray& bytes);

// A byte-order mark or a two-byte encoding, reported on the first line.
std::optional<Problem> encodingProblem(const QByteArray& bytes, FileKind kind);

}  // namespace coordcheck
