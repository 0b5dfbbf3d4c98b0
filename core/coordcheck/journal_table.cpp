/*
 * Sums up journal lines into one cell per pupil and task, holding the best run, the number of runs
 * and the last day. While lines are added, pupils and tasks are numbered in order of appearance,
 * and lookup maps lead from their bytes to those numbers. finish then sorts both lists, renumbers
 * the cells to match and drops the maps, so every add must come before it, and indexes taken
 * earlier no longer hold.
 */
#include "coordcheck/journal_table.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <tuple>

namespace coordcheck {
namespace {

std::string_view bytes(QByteArrayView view) { return {view.data(), size_t(view.size())}; }

// The pupil takes the high 32 bits and the task the low 32: pupil 2 with task 5 is
// 0x0000000200000005. finish takes keys apart the same way, so the two must change together.
quint64 cellKey(int pupil, int task) { return quint64(quint32(pupil)) << 32 | quint32(task); }

// Finished before unfinished, then fewer misses, then fewer seconds.
bool betterRun(bool finished, int misses, int seconds, const JournalCell& than) {
    // false sorts before true, hence the negated finished: a finished run with 5 misses beats an
    // unfinished one with none. An equal run is not better, so the earlier one stays.
    return std::make_tuple(!finished, misses, seconds) < std::make_tuple(!than.finished, than.misses, than.seconds);
}

int programRank(const QString& program) {
    if (program == QLatin1String("pointquest")) return 0;
    if (program == QLatin1String("gridstudio")) return 1;
    return 2;
}

QCollator russianCollator() {
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setNumericMode(true);  // level 2 before level 10
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

}  // namespace

QString programTitle(const QString& program) {
    if (program == QLatin1String("pointquest")) return QStringLiteral("Ворбинка");
    if (program == QLatin1String("gridstudio")) return QStringLiteral("Ольвента");
    return program;
}

int JournalTable::pupilIndex(const surface::JournalFields& line) {
    // A pupil's lines come one file after another, so the last pupil is nearly
    // always the one asked for.
    const std::string_view login = bytes(line.login);
    if (lastPupil_ < 0 || login != lastLogin_) {
        auto found = pupilByLogin_.find(login);
        if (found == pupilByLogin_.end()) {
            // The new index is the size of pupils_ before the push, and fullNameBytes_ grows in
            // step, so one index serves both.
            found = pupilByLogin_.emplace(std::string(login), int(pupils_.size())).first;
            pupils_.push_back({QString::fromUtf8(line.login), {}});
            fullNameBytes_.emplace_back();
        }
        lastLogin_ = login;
        lastPupil_ = found->second;
    }
    return lastPupil_;
}

int JournalTable::taskIndex(const surface::JournalFields& line) {
    // The program, the task and the fingerprint stand side by side in the line.
    const char* from = line.program.data();
    // The key is the stretch of the line from the start of the program to the end of the
    // fingerprint, separators included, so a lookup copies nothing. It needs the three fields to
    // lie in one buffer in this order.
    const std::string_view key(from, size_t(line.fingerprint.data() + line.fingerprint.size() - from));
    auto found = taskByKey_.find(key);
    if (found == taskByKey_.end()) {
        found = taskByKey_.emplace(std::string(key), int(tasks_.size())).first;
        JournalTask task;
        task.program = QString::fromUtf8(line.program);
        task.task = QString::fromUtf8(line.task);
        task.fingerprint = QString::fromUtf8(line.fingerprint).toLower();
        task.firstDay = line.day;
        tasks_.push_back(std::move(task));
    }
    JournalTask& task = tasks_[size_t(found->second)];
    task.firstDay = std::min(task.firstDay, line.day);
    return found->second;
}

void JournalTable::add(const surface::JournalFields& line) {
    const int pupil = pupilIndex(line);
    // The last name that is not empty wins, and a line without one leaves the earlier name in
    // place. Comparing raw bytes first avoids decoding the same name for every line.
    if (!line.fullName.isEmpty()) {
        std::string& bytesRead = fullNameBytes_[size_t(pupil)];
        if (bytesRead != bytes(line.fullName)) {
            bytesRead = bytes(line.fullName);
            pupils_[size_t(pupil)].fullName = QString::fromUtf8(line.fullName);
        }
    }
    JournalCell& cell = cells_[cellKey(pupil, taskIndex(line))];
    // runs is 0 only in a cell just created, whose other values must not compete as a run.
    if (cell.runs == 0 || betterRun(line.finished, line.misses, line.seconds, cell)) {
        cell.finished = line.finished;
        cell.misses = line.misses;
        cell.seconds = line.seconds;
    }
    ++cell.runs;
    cell.lastDay = std::max(cell.lastDay, line.day);
}

void JournalTable::finish() {
    const QCollator collator = russianCollator();

    std::vector<int> pupilOrder(pupils_.size());
    std::iota(pupilOrder.begin(), pupilOrder.end(), 0);
    auto shownName = [&](int i) -> const QString& {
        const JournalPupil& p = pupils_[size_t(i)];
        return p.fullName.isEmpty() ? p.login : p.fullName;
    };
    std::sort(pupilOrder.begin(), pupilOrder.end(), [&](int a, int b) {
        // Names that compare equal, as they may when only case differs, fall back to the login, so
        // the order does not depend on the order of reading.
        if (const int c = collator.compare(shownName(a), shownName(b))) return c < 0;
        return pupils_[size_t(a)].login < pupils_[size_t(b)].login;
    });

    std::vector<int> taskOrder(tasks_.size());
    std::iota(taskOrder.begin(), taskOrder.end(), 0);
    std::sort(taskOrder.begin(), taskOrder.end(), [&](int a, int b) {
        const JournalTask& x = tasks_[size_t(a)];
        const JournalTask& y = tasks_[size_t(b)];
        if (programRank(x.program) != programRank(y.program)) return programRank(x.program) < programRank(y.program);
        if (x.program != y.program) return x.program < y.program;
        if (const int c = collator.compare(x.task, y.task)) return c < 0;
        // The collator can call different names equal. This exact comparison keeps tasks of the
        // same name side by side, which the numbering of variants below relies on.
        if (x.task != y.task) return x.task < y.task;
        // Variants of a task are ordered by the day they were first seen, so the oldest becomes
        // variant 1.
        return std::tie(x.firstDay, x.fingerprint) < std::tie(y.firstDay, y.fingerprint);
    });

    // These lead from an old index to its new one, and are needed to move the cells once the lists
    // are in order.
    std::vector<int> newPupil(pupils_.size()), newTask(tasks_.size());
    std::vector<JournalPupil> pupils;
    std::vector<JournalTask> tasks;
    for (int i : pupilOrder) {
        newPupil[size_t(i)] = int(pupils.size());
        pupils.push_back(std::move(pupils_[size_t(i)]));
    }
    for (int i : taskOrder) {
        newTask[size_t(i)] = int(tasks.size());
        tasks.push_back(std::move(tasks_[size_t(i)]));
    }
    // Each pass takes one stretch of equal program and task: three fingerprints of one task become
    // variants 1, 2 and 3 of 3, and a lone task is 1 of 1.
    for (size_t first = 0; first < tasks.size();) {
        size_t end = first + 1;
        while (end < tasks.size() && tasks[end].program == tasks[first].program && tasks[end].task == tasks[first].task)
            ++end;
        for (size_t i = first; i < end; ++i) {
            tasks[i].variant = int(i - first) + 1;
            tasks[i].variants = int(end - first);
        }
        first = end;
    }
    std::unordered_map<quint64, JournalCell> cells;
    cells.reserve(cells_.size());
    for (const auto& [key, cell] : cells_)
        cells.emplace(cellKey(newPupil[size_t(key >> 32)], newTask[size_t(key & 0xffffffffu)]), cell);

    pupils_ = std::move(pupils);
    tasks_ = std::move(tasks);
    cells_ = std::move(cells);
    // The maps still hold the old numbers, which would now point at other pupils and tasks.
    pupilByLogin_.clear();
    taskByKey_.clear();
    fullNameBytes_.clear();
    lastPupil_ = -1;
}

const JournalCell& JournalTable::cell(int pupil, int task) const {
    // A pair without runs shares this one empty cell, so asking about it adds nothing to the
    // table.
    static const JournalCell never;
    const auto found = cells_.find(cellKey(pupil, task));
    return found == cells_.end() ? never : found->second;
}

}  // namespace coordcheck
