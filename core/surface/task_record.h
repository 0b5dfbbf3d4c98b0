#pragma once
// A program's record of the level or exercise in play, for the class journal: the
// game and the studio call it where a run starts, misses, is finished or is left,
// and it writes one line when the run ends. Without a journal it does nothing, so
// that nothing the pupil sees depends on it.
#include <QElapsedTimer>
#include <QString>
#include <functional>

#include "surface/class_journal.h"

namespace surface {

class TaskRecorder {
public:
    // The journal to record into, or null for none; kept by the caller.
    void attach(ClassJournal* journal) { journal_ = journal; }
    bool recording() const { return journal_ != nullptr; }

    // Reads the file the next runs play, for its fingerprint (only with a journal).
    // Called where the program reads the file anyway (the game's level command), so
    // that a run's start reads no file of a share that may be slow.
    void readTask(const QString& path);
    // A run of task (of points points) starts; one still running is left first.
    // points is asked only when there is a journal.
    void start(const QString& task, const std::function<int()>& points);
    void miss();
    // The run is over: the last point or line placed.
    void finish();
    // The run, if one is going, is over unfinished.
    void leave();

private:
    void end(bool finished);

    ClassJournal* journal_ = nullptr;
    bool running_ = false;
    QString fingerprint_;
    JournalRun run_;
    QElapsedTimer clock_;
};

}  // namespace surface
