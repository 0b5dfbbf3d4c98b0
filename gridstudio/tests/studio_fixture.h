#pragma once
// A fresh studio for each test, started in a scratch folder (it writes its licence
// notice there), shown on the offscreen platform so that the work area has had its
// first paint.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <optional>

#include "gridstudio/Unit1.h"
#include "gridstudio/about_box.h"
#include "gridstudio/studio_windows.h"
#include "surface/errors.h"
#include "surface/modal.h"

namespace gridstudio::testing {

class StudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        previousFolder = QDir::currentPath();
        QDir::setCurrent(folder.path());
        surface::setErrorReporter([this](const QString& message) { reported << message; });
        start();
    }

    void TearDown() override {
        windows.reset();
        form = nullptr;
        surface::setModalDriver({});
        surface::setErrorReporter({});
        QDir::setCurrent(previousFolder);
    }

    // A new run of the studio in the current folder, shown; the last one ended first.
    void start() {
        windows.reset();
        windows.emplace();
        form = Form1;
        form->show();
        QCoreApplication::processEvents();
    }

    surface::TColor pixel(int x, int y) const { return form->PaintBox1->pixels().pixel(x, y); }
    // A mouse-down on the work area as the paint box delivers it.
    void press(int x, int y, surface::MouseButton button = surface::MouseButton::Left) {
        form->PaintBox1MouseDown(button, {}, x, y);
    }
    void drag(int x, int y) {
        surface::ShiftState held;
        held.left = true;
        form->PaintBox1MouseMove(held, x, y);
    }
    // The backing picture's pixel, what a repaint brings back.
    surface::TColor kept(int x, int y) const { return Studio.BackingPicture.pixels().pixel(x, y); }

    QTemporaryDir folder;
    QString previousFolder;
    std::optional<StudioWindows> windows;
    TForm1* form = nullptr;
    QStringList reported;
};

}  // namespace gridstudio::testing
