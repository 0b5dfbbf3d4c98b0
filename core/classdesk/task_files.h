#pragma once
// The files the desk's «Задания» page lists: the game's ten levels, each in its
// place whether it is there or not, and the studio's exercises.
#include <QString>
#include <vector>

#include "classdesk/desk_places.h"
#include "coordcheck/problem.h"

namespace classdesk {

inline constexpr int kLevelCount = 10;

struct TaskFile {
    coordcheck::FileKind kind;
    QString path;
    QString title;  // what the list calls it: «Уровень 3» or the exercise's name
    bool operator==(const TaskFile&) const = default;
};

// The levels 1.txt … 10.txt first, then the exercises (*.txt) by name.
std::vector<TaskFile> taskFiles(const DeskPlaces& places);

}  // namespace classdesk
