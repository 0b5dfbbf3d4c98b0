/*
 * Times one run at a time: start fills run_, miss counts in it, and finish or leave hands it to
 * the journal through end.
 */
#include "surface/task_record.h"

namespace surface {

void TaskRecorder::readTask(const QString& path) {
    if (journal_) fingerprint_ = journalFingerprintOfFile(path);
}

void TaskRecorder::start(const QString& task, const std::function<int()>& points) {
    leave();
    if (!journal_) return;
    run_ = {.task = task, .fingerprint = fingerprint_, .points = points()};
    running_ = true;
    clock_.start();
}

void TaskRecorder::miss() {
    if (running_) ++run_.misses;
}

void TaskRecorder::finish() { end(true); }

void TaskRecorder::leave() { end(false); }

void TaskRecorder::end(bool finished) {
    if (!running_) return;
    // Cleared before recording, so a leave after a finish writes no second line.
    running_ = false;
    if (!journal_) return;
    // Whole seconds, rounded down: 1999 ms gives 1.
    run_.seconds = int(clock_.elapsed() / 1000);
    run_.finished = finished;
    journal_->record(run_);
}

}  // namespace surface
