/*
 * Drives the real game windows from a test: level files go into a scratch folder, input arrives as
 * Qt mouse clicks and menu triggers, and results are read back from the board's canvas and the
 * list. SetUp must run first, as the helpers reach the windows through Form1.
 */
#include "game_fixture.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include "pointquest/Unit2.h"
#include "pointquest/Unit3.h"
#include "pointquest/board_geometry.h"
#include "surface/errors.h"
#include "surface/modal.h"

namespace pointquest::testing {

void GameTest::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    previousDirectory_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());

    // Both handlers capture this, so TearDown must replace them before the fixture is destroyed.
    surface::setErrorReporter([this](const QString& message) { reportedErrors << message; });
    surface::setModalDriver([this](QWidget& window) {
        shownModally << &window;
        if (auto* box = qobject_cast<QMessageBox*>(&window)) shownMessages << box->text();
        return 0;
    });
    windows_ = std::make_unique<GameWindows>();
    Form1->show();
}

void GameTest::TearDown() {
    // The windows go first, so that anything reported while they close is still captured.
    windows_.reset();
    surface::setModalDriver({});
    surface::setErrorReporter({});
    QDir::setCurrent(previousDirectory_);
}

void GameTest::writeLevel(int level, const QByteArray& bytes) {
    // The relative name lands in the scratch folder because SetUp made it current; the file is
    // flushed and closed on return, before loadLevel chooses the level.
    QFile file(QStringLiteral("%1.txt").arg(level));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void GameTest::chooseLevel(int level) {
    // Item names run one ahead of the levels: level 1 is MenuItem2.
    auto* item = Form1->findChild<surface::MenuItem*>(QStringLiteral("MenuItem%1").arg(level + 1));
    ASSERT_NE(item, nullptr);
    item->action()->trigger();
}

void GameTest::loadLevel(const QByteArray& bytes, int level) {
    writeLevel(level, bytes);
    chooseLevel(level);
}

void GameTest::pressStart() { QTest::mouseClick(Form1->Button3, Qt::LeftButton); }

void GameTest::clickBoard(int x, int y, Qt::MouseButton button) {
    QTest::mouseClick(Form1->Image1, button, {}, QPoint(x, y));
}

void GameTest::clickListLine(int row) {
    surface::ListBox* list = Form1->ListBox1;
    // visualItemRect gives viewport coordinates, so the click goes to the viewport; the row must
    // exist.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

surface::TColor GameTest::boardPixel(int x, int y) const { return Form1->Image1->canvas().pixel(x, y); }

QStringList GameTest::listLines() const {
    QStringList lines;
    for (int i = 0; i < Form1->ListBox1->lineCount(); ++i) lines << Form1->ListBox1->line(i);
    return lines;
}

QPoint boardPoint(int x, int y) { return {pixelX(x), pixelY(y)}; }

}  // namespace pointquest::testing
