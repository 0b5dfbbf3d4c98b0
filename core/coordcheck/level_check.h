#pragma once
// A game level judged by the game's own reading of it: what stops the load, what the
// pupil cannot mark on the board, and what the game passes over.
#include <QByteArray>
#include <QString>
#include <optional>

#include "coordcheck/problem.h"

namespace coordcheck {

// head is the file's start, for what the game reads without showing; the lines are
// read from path by the game's loader. Nothing when the game cannot open it.
std::optional<FileReport> checkLevel(const QString& path, const QByteArray& head);

}  // namespace coordcheck
