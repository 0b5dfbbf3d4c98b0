/*
 * Lets a test act as the user of both programs' real windows. A Trial moves into a scratch folder
 * and installs a driver that answers modal windows. The driver records message boxes and gives a
 * file dialog the path planned beforehand. Game and Studio press the real controls and turn what
 * then shows into short strings for comparison, while HangGuard limits a case's time from a second
 * thread.
 */
#include "trial.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "gridstudio/Unit1.h"
#include "gridstudio/plane_geometry.h"
#include "pointquest/Unit1.h"
#include "pointquest/Unit2.h"
#include "pointquest/Unit3.h"
#include "surface/application.h"
#include "surface/modal.h"

namespace bad_input {

Trial::Trial() {
    EXPECT_TRUE(folder_.isValid());
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(folder_.path());
    // The driver holds this object's address, so the destructor has to take it out again.
    surface::setModalDriver([this](QWidget& window) { return answer(window); });
}

Trial::~Trial() {
    surface::setModalDriver({});
    // Leaves the scratch folder before folder_, a member destroyed after this body, deletes it.
    QDir::setCurrent(previousFolder_);
}

QString Trial::path(const QString& name) const { return folder_.filePath(name); }

QString Trial::write(const QString& name, const QByteArray& bytes) const {
    QFile file(path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
    EXPECT_EQ(file.write(bytes), bytes.size());
    return file.fileName();
}

// Holds one answer only: a second call before a dialog opens replaces the first.
void Trial::plan(const QString& choice, std::function<void()> afterChoosing) {
    choice_ = choice;
    afterChoosing_ = std::move(afterChoosing);
}

int Trial::answer(QWidget& window) {
    if (auto* box = qobject_cast<QMessageBox*>(&window)) {
        messages_ << box->text();
        // Shown and painted as the user would see it: laying out a huge text is part
        // of what the case must survive in time.
        box->show();
        QCoreApplication::processEvents();
        box->hide();
        return QMessageBox::Ok;
    }
    auto* dialog = qobject_cast<QFileDialog*>(&window);
    // An empty choice counts as no plan, so an unplanned file dialog fails the test and is
    // rejected.
    if (!dialog || choice_.isEmpty()) {
        ADD_FAILURE() << "unexpected modal window " << window.objectName().toStdString();
        return QDialog::Rejected;
    }
    // Both parts of the plan are emptied before the callback runs, so each serves one dialog and
    // the callback may itself plan the next.
    dialog->selectFile(std::exchange(choice_, {}));
    if (const auto after = std::exchange(afterChoosing_, {})) after();
    return QDialog::Accepted;
}

HangGuard::HangGuard(std::string what, std::chrono::seconds limit)
    : watcher_([what = std::move(what), limit](std::stop_token finished) {
          std::mutex mutex;
          std::condition_variable_any wake;
          std::unique_lock lock(mutex);
          // The predicate stays false, so spurious wakeups are ignored and only a stop request or
          // the time limit ends the wait.
          wake.wait_for(lock, finished, limit, [] { return false; });
          if (finished.stop_requested()) return;
          std::fprintf(stderr, "%s: still running after %lld s, a hang\n", what.c_str(),
                       static_cast<long long>(limit.count()));
          // Ends the process without running destructors or exit handlers, which could wait on the
          // stuck thread.
          std::_Exit(EXIT_FAILURE);
      }) {}

// Wakes the watcher at once; the jthread member then joins it.
HangGuard::~HangGuard() { watcher_.request_stop(); }

Game::Game() { pointquest::Form1->show(); }

void Game::chooseLevel(int level) {
    // Menu item names run one ahead of levels: level 1 is MenuItem2.
    auto* item = pointquest::Form1->findChild<surface::MenuItem*>(QStringLiteral("MenuItem%1").arg(level + 1));
    ASSERT_NE(item, nullptr);
    item->action()->trigger();
}

void Game::pressStart() { pointquest::Form1->Button3->click(); }

QString Game::state() const {
    using namespace pointquest;
    return QStringLiteral("list %1, entries %2, Start %3")
        .arg(Form1->ListBox1->lineCount())
        .arg(pointquest::Game.N)
        .arg(Form1->Button3->isEnabled() ? "on" : "off");
}

Studio::Studio(Trial& trial) : trial_(trial) {
    using namespace gridstudio;
    Form1->show();
    QCoreApplication::processEvents();
    Form1->TabbedNotebook1->setPageIndex(1);
}

void Studio::open(const QString& path, std::function<void()> afterChoosing) {
    // The plan must come before the click, which opens the dialog.
    trial_.plan(path, std::move(afterChoosing));
    gridstudio::Form1->Button2->click();
}

QString Studio::pressCoordinate(int times) {
    QStringList statuses{status()};
    // Presses nothing unless the state is already "file open".
    for (int press = 0; press < times && exerciseState() == QStringLiteral("file open"); ++press) {
        gridstudio::Form1->Button6->click();
        // Drops only consecutive repeats: A, A, B, A gives A → B → A.
        if (status() != statuses.last()) statuses << status();
    }
    return QStringLiteral("%1 [%2]").arg(statuses.join(QStringLiteral(" → ")), exerciseState());
}

void Studio::clickNode(int x, int y) {
    using namespace gridstudio;
    // Pixel rows grow downwards, so y is subtracted: (2, 3) lies two units right of the origin and
    // three above it.
    Form1->PaintBox1MouseDown(surface::MouseButton::Left, {}, kOriginX + kUnit * x, kOriginY - kUnit * y);
}

surface::TColor Studio::nodeColor(int x, int y) const {
    using namespace gridstudio;
    return Form1->PaintBox1->pixels().pixel(kOriginX + kUnit * x, kOriginY - kUnit * y);
}

void Studio::save(const QString& path) {
    trial_.plan(path);
    gridstudio::Form1->SpeedButton1->click();
}

QString Studio::status() const {
    QString text = gridstudio::Form1->Label1->caption();
    return text.isEmpty() ? QStringLiteral("—") : text.replace(QLatin1Char('\r'), QLatin1Char('/'));
}

QString Studio::exerciseState() const {
    using namespace gridstudio;
    if (ExerciseActive() == 0) return QStringLiteral("no file");
    return Form1->Button6->isEnabled() ? QStringLiteral("file open") : QStringLiteral("target shown");
}

QString Studio::face() const {
    using namespace gridstudio;
    // Image3 wins if both pictures are unhidden; "computer" means neither is.
    if (!Form1->Image3->isHidden()) return QStringLiteral("boy");
    if (!Form1->Image2->isHidden()) return QStringLiteral("girl");
    return QStringLiteral("computer");
}

int Studio::soundsPlayed() const { return gridstudio::Form1->MediaPlayer1.playCount(); }

}  // namespace bad_input
