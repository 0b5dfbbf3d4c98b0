#pragma once
// What the checker finds in a teacher's file: problems, each tied to the line of the
// file where the teacher can mend it, notes on what plays as meant all the same, and
// what the file holds for the pupil.
#include <QString>
#include <algorithm>
#include <climits>
#include <vector>

namespace coordcheck {

enum class FileKind { Level, Exercise };

enum class ProblemKind {
    Utf16,             // two bytes a character without a mark: no line reads as written
    Utf32,             // four bytes a character, with a mark or without: the same
    EndOfFileMark,     // a Ctrl-Z before the end: the studio stops reading there
    LoadStops,         // a level line the game cannot read; the level does not start
    InvalidLine,       // an exercise line the pupil sees as "Неверные данные"
    PointOffPlane,     // off the game's board or outside the studio's plane
    ReadAsOtherPoint,  // an exercise line the studio reads as a point it does not spell
    PointReadAsBreak,  // a level point with x = -1, which the game takes for a break
    TooManyEntries,    // a level past the game's 100 entries
    SkippedBreak,      // breaks at the start, at the end, or several in a row: a note
    FirstPointJoined,  // an exercise's first point joined to the origin
    NoPoints,          // nothing for the pupil to mark
};

// Told to the teacher, but the file plays as meant: the exit status stays 0.
inline bool isNote(ProblemKind kind) { return kind == ProblemKind::SkippedBreak; }

struct Problem {
    ProblemKind kind;
    int line;  // counted from 1 as the teacher's editor shows them; 0 for the whole file
    QString message;
};

// Problems in the order of their lines, those of the whole file last.
inline void putInLineOrder(std::vector<Problem>& problems) {
    std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
        return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
    });
}

struct FileReport {
    explicit FileReport(FileKind of) : kind(of) {}
    FileKind kind;
    int lines = 0;  // lines as the program reads them
    // The file went on past what the programs read of any file: it holds more lines.
    bool moreLines = false;
    int points = 0;  // points the pupil will mark
    std::vector<Problem> problems;
    // Problems past the first kListedProblems of the lines, counted only: a file that
    // is no teacher's text may have one on each of millions of lines.
    int unlistedProblems = 0;

    int notes() const {
        return static_cast<int>(
            std::count_if(problems.begin(), problems.end(), [](const Problem& p) { return isNote(p.kind); }));
    }
    // The problems, the unlisted ones too, without the notes.
    int realProblems() const { return static_cast<int>(problems.size()) - notes() + unlistedProblems; }
};

inline constexpr std::size_t kListedProblems = 100;

}  // namespace coordcheck
