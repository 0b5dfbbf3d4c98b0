// A failure escaping an event handler ends that handler, is reported, and the
// program goes on; no exception crosses Qt's event loop.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QtTest/QTest>
#include <stdexcept>

#include "surface/application.h"
#include "surface/color_grid.h"
#include "surface/controls.h"
#include "surface/errors.h"
#include "surface/modal.h"
#include "surface/paint_box.h"

namespace surface {
namespace {

// These tests throw from control handlers and check where each failure ends up. The fixture
// installs a reporter that appends every message to a list, so a test triggers a control and then
// compares that list with the texts it expects. A handler run by an event ends in the reporter,
// while one run by a setter first unwinds through the code that called the setter. The last test
// drops the fixture's reporter to look at the default message box instead.
class ErrorReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        setErrorReporter([this](const QString& message) { reported << message; });
        window.resize(300, 200);
        window.show();
    }
    void TearDown() override {
        // The reporter captures this fixture, so it must be gone before the fixture is destroyed.
        // Both hooks outlive a single test, and clearing them keeps one test's hooks out of the
        // next.
        setErrorReporter({});
        setModalDriver({});
    }

    QWidget window;
    QStringList reported;
};

TEST_F(ErrorReportTest, FailureEndsTheHandlerIsReportedAndTheProgramGoesOn) {
    Button button(&window, QStringLiteral("Button2"), QStringLiteral("Открыть файл"));
    int started = 0, finished = 0;
    button.OnClick = [&] {
        ++started;
        throw Error(QStringLiteral("Cannot create file x.bmp"));
        ++finished;
    };
    button.click();
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    // One run comes from click() and one from the simulated mouse click. The second shows that the
    // button still works after its handler failed.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(reported, QStringList(2, QStringLiteral("Cannot create file x.bmp")));
}

TEST_F(ErrorReportTest, FailuresOfMouseHandlersAndOtherExceptionsAreReportedToo) {
    PaintBox box(&window, QStringLiteral("PaintBox1"));
    box.setGeometry(0, 0, 100, 100);
    box.show();
    box.OnMouseDown = [](MouseButton, ShiftState, int, int) { throw std::runtime_error("bad number"); };
    box.OnMouseMove = [](ShiftState, int, int) { throw Error(QStringLiteral("moved")); };
    QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseMove(&box, QPoint(20, 20));
    EXPECT_EQ(reported, (QStringList{QStringLiteral("bad number"), QStringLiteral("moved")}));
}

TEST_F(ErrorReportTest, FailureInAHandlerRunBySetterEscapesTheSetterToTheCaller) {
    // The notification runs inside the setter, so its failure ends the handler that
    // called the setter as well, and is reported once.
    CheckBox scale(&window, QStringLiteral("CheckBox2"), QStringLiteral("Шкала"));
    ColorGrid grid(&window, QStringLiteral("ColorGrid1"));
    RadioGroup fill(&window, QStringLiteral("RadioGroup1"), QStringLiteral("Заливка"),
                    {QStringLiteral("нет"), QStringLiteral("есть")});
    scale.OnClick = [] { throw Error(QStringLiteral("scale")); };
    grid.OnChange = [] { throw Error(QStringLiteral("grid")); };
    fill.OnClick = [] { throw Error(QStringLiteral("fill")); };

    Button clear(&window, QStringLiteral("Button3"), QStringLiteral("Очистка"));
    int stepsDone = 0;
    // Every step picks a value other than the current one, so it is a real change whatever the
    // control starts with: a foreground index of 4 becomes 5, and anything else becomes 4.
    const std::function<void()> steps[] = {
        [&] { scale.setChecked(!scale.checked()); },
        [&] { grid.setForegroundIndex(grid.foregroundIndex() == 4 ? 5 : 4); },
        [&] { fill.setItemIndex(fill.itemIndex() == 1 ? 0 : 1); },
    };
    for (const auto& step : steps) {
        clear.OnClick = [&] {
            step();
            ++stepsDone;
        };
        clear.click();
    }
    EXPECT_EQ(stepsDone, 0);
    EXPECT_EQ(reported, (QStringList{QStringLiteral("scale"), QStringLiteral("grid"), QStringLiteral("fill")}));
    // Here the test itself is the caller, with no button handler in between, so the error arrives
    // as a plain C++ exception.
    EXPECT_THROW(scale.setChecked(!scale.checked()), Error);
}

TEST_F(ErrorReportTest, DefaultReportIsAMessageBoxHeadedWithTheApplicationTitle) {
    setErrorReporter({});
    const QString title = Application::title();
    Application::setTitle(QStringLiteral("Плоскость"));
    QString shownTitle, shownText;
    // Starting from AutoText makes the final check fail if no message box ever reaches the driver.
    Qt::TextFormat format = Qt::AutoText;
    setModalDriver([&](QWidget& window) {
        if (auto* box = qobject_cast<QMessageBox*>(&window)) {
            shownTitle = box->windowTitle();
            shownText = box->text();
            format = box->textFormat();
        }
        return int(QMessageBox::Ok);
    });
    Button button(&window, QStringLiteral("Button1"), QStringLiteral("OK"));
    button.OnClick = [] { throw Error(QStringLiteral("Cannot create file <b>a</b>.bmp")); };
    button.click();
    // The title is shared by the whole program, so it is put back before the checks.
    Application::setTitle(title);
    EXPECT_EQ(shownTitle, QStringLiteral("Плоскость"));
    EXPECT_EQ(shownText, QStringLiteral("Cannot create file <b>a</b>.bmp"));
    // text() returns the markup unchanged in any format, so only the format shows that the tags
    // appear as typed and not as bold text.
    EXPECT_EQ(format, Qt::PlainText);
}

}  // namespace
}  // namespace surface
