#pragma once
// The game's three windows made afresh for each test, the game state as at program
// start, and a scratch folder as current directory where tests write level files.
// Failure reports and modal windows are captured instead of shown.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "pointquest/Unit1.h"
#include "pointquest/game_windows.h"
#include "surface/color.h"

namespace pointquest::testing {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the file of a level into the scratch folder, bytes as they stand.
    void writeLevel(int level, const QByteArray& bytes);
    // Chooses the level from the menu, as the pupil does.
    void chooseLevel(int level);
    // Writes the level's file and chooses it.
    void loadLevel(const QByteArray& bytes, int level = 1);
    void pressStart();
    // A real mouse click on the board at its pixel (x, y).
    void clickBoard(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    // A real mouse click on a line of the list.
    void clickListLine(int row);

    surface::TColor boardPixel(int x, int y) const;
    QStringList listLines() const;

    QStringList reportedErrors;    // failures reported by the handlers
    QStringList shownMessages;     // texts of the information boxes
    QList<QWidget*> shownModally;  // every window shown modally, in order

private:
    QTemporaryDir folder_;
    std::unique_ptr<GameWindows> windows_;
    QString previousDirectory_;
};

// The pixel position of grid point (x, y) on the board.
QPoint boardPoint(int x, int y);

}  // namespace pointquest::testing
