#pragma once
// The class journal summed up for the teacher: for each pupil and each task, whether
// it was finished and how well. A task is a level or an exercise under its name in
// one program, as one file: a file the teacher changed (another fingerprint) is a
// task of its own, its variant 2, 3, ..., so that a run of the old picture is never
// counted for the new one.
//
// The best run of a pupil on a task is the finished one with the fewest misses, and
// of those the fastest; without a finished run, the unfinished one by the same rule.
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "surface/journal_format.h"

namespace coordcheck {

struct JournalPupil {
    QString login;
    QString fullName;  // the latest one that is not empty
};

struct JournalTask {
    QString program;      // "pointquest", "gridstudio", or what a line said
    QString task;         // the level's number or the exercise's file name
    QString fingerprint;  // of the file
    int variant = 1;      // 1 for the first file seen under this name, then 2, 3, ...
    int variants = 1;     // how many files were seen under this name
    QDate firstDay;       // the first day a run of this file was recorded
};

struct JournalCell {
    int runs = 0;  // 0: never started
    bool finished = false;
    int misses = 0;   // of the best run
    int seconds = 0;  // of the best run
    QDate lastDay;    // of the latest run
};

class JournalTable {
public:
    // One line read. Only whole, valid lines reach here.
    void add(const surface::JournalFields& line);

    // Sorts the pupils (by name, then login) and the tasks (the game's levels by
    // number, then the studio's exercises by name, each file's variants by their
    // first day) and numbers the variants. Run once all lines are added.
    void finish();

    const std::vector<JournalPupil>& pupils() const { return pupils_; }
    const std::vector<JournalTask>& tasks() const { return tasks_; }
    // The cell of pupils()[pupil] and tasks()[task]; runs is 0 where none was made.
    const JournalCell& cell(int pupil, int task) const;
    bool isEmpty() const { return pupils_.empty(); }

private:
    // Lookups by the line's own bytes, so that a line costs no allocation.
    struct BytesHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Index = std::unordered_map<std::string, int, BytesHash, std::equal_to<>>;

    int pupilIndex(const surface::JournalFields& line);
    int taskIndex(const surface::JournalFields& line);

    std::vector<JournalPupil> pupils_;
    std::vector<std::string> fullNameBytes_;  // each pupil's name as last read, to spot a change
    std::vector<JournalTask> tasks_;
    Index pupilByLogin_;
    Index taskByKey_;  // program, task and fingerprint as the line has them
    std::string lastLogin_;
    int lastPupil_ = -1;
    std::unordered_map<quint64, JournalCell> cells_;
};

// "Ворбинка" or "Ольвента" for the program's name, the name itself for any other.
QString programTitle(const QString& program);

}  // namespace coordcheck
