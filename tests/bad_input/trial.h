#pragma once
// What one bad-input case runs in: a scratch folder as the current directory (both
// programs find their files there by relative names), the user's part in every
// modal window, and the real windows of either program.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "gridstudio/studio_windows.h"
#include "pointquest/game_windows.h"
#include "surface/color.h"

namespace bad_input {

class Trial {
public:
    Trial();
    ~Trial();
    Trial(const Trial&) = delete;
    Trial& operator=(const Trial&) = delete;

    // The full path of a name in the scratch folder.
    QString path(const QString& name) const;
    // Writes a file into the scratch folder, bytes as they stand; returns its path.
    QString write(const QString& name, const QByteArray& bytes) const;

    // The answer to the next file dialog: the path to choose, and what becomes of the
    // file after the choice and before the program reads it.
    void plan(const QString& choice, std::function<void()> afterChoosing = {});

    // The texts of the message boxes shown so far, in order.
    const QStringList& messages() const { return messages_; }

private:
    int answer(QWidget& window);

    QTemporaryDir folder_;
    QString previousFolder_;
    QString choice_;
    std::function<void()> afterChoosing_;
    QStringList messages_;
};

// Ends the test program when a case runs past its limit: a handler caught in a loop
// never comes back to be timed.
class HangGuard {
public:
    HangGuard(std::string what, std::chrono::seconds limit);
    ~HangGuard();

private:
    std::jthread watcher_;
};

// The game's three windows, made as the program makes them at start.
class Game {
public:
    Game();

    // A level chosen from the menu, as the pupil does.
    void chooseLevel(int level);
    void pressStart();
    // For example "list 3, entries 3, Start on": what the teacher sees beside the
    // board, and what a game would be played with.
    QString state() const;

private:
    pointquest::GameWindows windows_;
};

// The studio, started as the program starts it, on page "Режим 2".
class Studio {
public:
    explicit Studio(Trial& trial);
    Studio(const Studio&) = delete;
    Studio& operator=(const Studio&) = delete;

    // "Открыть файл" with the file chosen in the dialog.
    void open(const QString& path, std::function<void()> afterChoosing = {});
    // "Координата" pressed the given number of times, or until a target shows or the
    // file is closed; the statuses on the way, repeats shown once, and the exercise's
    // state at the end, for example "Файл открыт → Неверные/данные → (2;3) [target shown]".
    QString pressCoordinate(int times = 100);
    // A click on the grid node of plane point (x, y), and the work area's colour there.
    void clickNode(int x, int y);
    surface::TColor nodeColor(int x, int y) const;
    // "Сохранение" with the file chosen in the save dialog.
    void save(const QString& path);

    // The status line, its carriage return shown as "/", "—" when empty.
    QString status() const;
    // "no file", "file open" or "target shown".
    QString exerciseState() const;
    // The picture that shows: "computer", "boy" or "girl".
    QString face() const;
    int soundsPlayed() const;

private:
    Trial& trial_;
    gridstudio::StudioWindows windows_;
};

}  // namespace bad_input
