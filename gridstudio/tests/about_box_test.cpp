// The About window: its layout, and how the tool bar's button and its own buttons
// show and hide it without ever blocking the main window.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "studio_fixture.h"

namespace gridstudio::testing {
namespace {

// Looks through all top-level windows by type, so a second About window would be counted even if
// AboutBox did not point to it.
int visibleAboutWindows() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (dynamic_cast<TAboutBox*>(w) && w->isVisible()) ++n;
    return n;
}

TEST_F(StudioTest, TheAboutWindowIsLaidOutAsStored) {
    ASSERT_NE(AboutBox, nullptr);
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_EQ(AboutBox->windowTitle(), "О программе");
    EXPECT_EQ(AboutBox->pos(), QPoint(136, 180));
    EXPECT_EQ(AboutBox->client()->size(), QSize(298, 213));
    // A dialog frame: caption and close box, no resizing.
    EXPECT_EQ(AboutBox->minimumSize(), AboutBox->maximumSize());
    const Qt::WindowFlags flags = AboutBox->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // Fails if either button is present, as the mask joins both flags.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(AboutBox->font().family(), surface::pixelFont(QStringLiteral("MS Sans Serif"), 11).family());
    EXPECT_EQ(AboutBox->font().pixelSize(), 11);

    // Places are relative to the container: the panel starts at 8 and is 281 wide, so it ends at
    // 289 of the client's 298.
    struct Placement {
        QWidget* control;
        QWidget* container;
        QRect place;
        bool sizedToText;  // a label that grows to show its whole text
    } const placements[] = {
        {AboutBox->Panel1, AboutBox->client(), {8, 8, 281, 161}, false},
        {AboutBox->ProgramIcon, AboutBox->Panel1, {12, 8, 53, 65}, false},
        {AboutBox->ProductName, AboutBox->Panel1, {68, 16, 149, 13}, false},
        {AboutBox->Version, AboutBox->Panel1, {108, 48, 62, 13}, true},
        {AboutBox->Authors, AboutBox->Panel1, {48, 80, 186, 13}, true},
        {AboutBox->Comments, AboutBox->Panel1, {28, 108, 225, 45}, false},
        {AboutBox->Image1, AboutBox->Panel1, {216, 8, 53, 65}, false},
        {AboutBox->OKButton, AboutBox->client(), {111, 180, 75, 25}, false},
    };
    for (const Placement& p : placements) {
        // Names the control in a failure message, as the checks below are shared by the whole
        // table.
        SCOPED_TRACE(p.control->objectName().toStdString());
        EXPECT_EQ(p.control->parentWidget(), p.container);
        // The width of a text depends on the font at hand, so only the corner is exact; the size
        // must merely hold the text.
        if (p.sizedToText) {
            EXPECT_EQ(p.control->pos(), p.place.topLeft());
            EXPECT_GE(p.control->width(), p.control->sizeHint().width());
            EXPECT_GE(p.control->height(), p.control->sizeHint().height());
        } else {
            EXPECT_EQ(p.control->geometry(), p.place);
        }
    }
    EXPECT_EQ(AboutBox->ProductName->caption(), "Ольвента");
    EXPECT_TRUE(AboutBox->ProductName->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(AboutBox->Version->caption(), "Version 1.0.0");
    EXPECT_FALSE(AboutBox->Authors->caption().isEmpty());
    EXPECT_FALSE(AboutBox->Comments->caption().isEmpty());
    EXPECT_TRUE(AboutBox->Comments->wordWrap());
    EXPECT_TRUE(AboutBox->ProgramIcon->hasPicture());
    EXPECT_TRUE(AboutBox->Image1->hasPicture());
    EXPECT_EQ(AboutBox->OKButton->text(), "OK");
    EXPECT_TRUE(AboutBox->OKButton->isDefault());
}

TEST_F(StudioTest, TheAboutWindowShowsWithoutBlockingAndOnlyOnce) {
    form->SpeedButton3->click();
    EXPECT_TRUE(AboutBox->isVisible());
    EXPECT_EQ(AboutBox->windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Activation comes through the window system some time after the click, so the test waits for
    // it instead of checking at once.
    EXPECT_TRUE(QTest::qWaitForWindowActive(AboutBox));

    // The main window goes on working; a second press only brings the window back.
    form->activateWindow();
    // The main window must really be active first, or the wait after the second press could
    // succeed on the activation left from the first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    form->SpeedButton3->click();
    EXPECT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    EXPECT_EQ(visibleAboutWindows(), 1);
    EXPECT_TRUE(reported.isEmpty());
}

// Goes through the three ways of hiding in turn, showing the window again after each, so a way
// that hid it for good would fail at the next step.
TEST_F(StudioTest, OkEnterAndTheCloseBoxHideTheAboutWindowForTheNextShowing) {
    // Becomes null if the window is destroyed, which lets the check near the end tell a hidden
    // window from a deleted one.
    QPointer<TAboutBox> box = AboutBox;
    form->SpeedButton3->click();
    AboutBox->OKButton->click();
    EXPECT_FALSE(AboutBox->isVisible());

    form->SpeedButton3->click();
    ASSERT_TRUE(QTest::qWaitForWindowActive(AboutBox));
    // The key is sent to the window and not to OKButton, so this covers Enter as a way out of the
    // window, separate from the button click above.
    QTest::keyClick(AboutBox, Qt::Key_Return);
    EXPECT_FALSE(AboutBox->isVisible());

    form->SpeedButton3->click();
    // A place other than the initial (136, 180), so that the position check at the end shows the
    // window was kept where it was moved and not laid out afresh.
    AboutBox->move(300, 250);
    EXPECT_TRUE(AboutBox->close());
    EXPECT_FALSE(AboutBox->isVisible());
    // Lets events posted by the close run before the window is checked and shown again.
    QCoreApplication::processEvents();
    ASSERT_FALSE(box.isNull());
    form->SpeedButton3->click();
    EXPECT_TRUE(AboutBox->isVisible());
    EXPECT_EQ(AboutBox->pos(), QPoint(300, 250));
    // Closing the About window must leave the main window open.
    EXPECT_TRUE(form->isVisible());
}

}  // namespace
}  // namespace gridstudio::testing
