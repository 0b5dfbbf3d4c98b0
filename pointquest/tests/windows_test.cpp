// The three windows as the pupil meets them: places, sizes, colours, controls and
// texts, the menu, and the About and Help windows shown modally and kept between
// showings.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>

#include "game_fixture.h"
#include "pointquest/Unit2.h"
#include "pointquest/Unit3.h"

namespace pointquest::testing {
namespace {

using WindowsTest = GameTest;

// Turns Qt's 0xAARRGGBB into the 0xBBGGRR order of a TColor and drops the alpha. A window painted
// red CF, green FC, blue F8 comes out as 0xF8FCCF, so the expected values in the tests below read
// blue first.
surface::TColor backgroundOf(const QWidget& w) {
    const QRgb c = w.palette().color(QPalette::Window).rgb();
    return static_cast<surface::TColor>(qBlue(c) << 16 | qGreen(c) << 8 | qRed(c));
}

// The next widget after w that the Tab key can reach.
QWidget* nextTabStop(QWidget* w) {
    // The step comes before the check, so w itself is not the answer unless the chain comes full
    // circle. The focus chain is a ring: at least one widget in it must accept Tab, or the loop
    // would not end.
    do w = w->nextInFocusChain();
    while (!(w->focusPolicy() & Qt::TabFocus));
    return w;
}

// A control's object name and its expected geometry as x, y, width and height, measured from the
// top left of its parent and not of the screen.
struct Placed {
    const char* name;
    QRect place;
};

// A missing control ends this helper at once, because ASSERT_NE returns from the function it
// stands in: the controls after it go unchecked, while the calling test carries on. A wrong place
// is only noted, and the loop continues.
void expectPlaces(const surface::Form& form, std::initializer_list<Placed> controls) {
    for (const Placed& c : controls) {
        // The search starts at the client area and goes down through its children by object name,
        // so a control placed directly on the form, outside the client area, would count as
        // missing.
        const auto* control = form.client()->findChild<QWidget*>(c.name);
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_EQ(control->geometry(), c.place) << c.name;
    }
}

TEST_F(WindowsTest, TheMainWindowAsTheGameStarts) {
    EXPECT_EQ(Form1->windowTitle(), "Ворбинка");
    EXPECT_EQ(Form1->pos(), QPoint(453, 34));
    EXPECT_EQ(Form1->client()->size(), QSize(617, 577));
    EXPECT_EQ(Form1->client()->y(), Form1->menuBar()->height()) << "the client area lies below the menu bar";
    EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize()) << "fixed size";
    EXPECT_EQ(backgroundOf(*Form1), 0xF8FCCFu);
    EXPECT_FALSE(Form1->windowIcon().isNull());
    expectPlaces(*Form1, {{"Label1", {88, 8, 448, 19}},
                          {"Label2", {0, 35, 616, 19}},
                          {"Label5", {144, 64, 368, 31}},
                          {"ListBox1", {24, 104, 88, 425}},
                          {"Image1", {152, 104, 425, 425}},
                          {"Button3", {272, 544, 128, 25}}});
    EXPECT_EQ(Form1->Label1->caption(), "Ворбинка по координатам");
    EXPECT_EQ(Form1->Label2->fontColor(), surface::clGreen);
    EXPECT_TRUE(Form1->Label2->font().bold());
    // A font whose size was set in points reports -1 here, so this also shows that the size was
    // given in pixels and does not vary with the screen's resolution.
    EXPECT_EQ(Form1->Label5->font().pixelSize(), 19);
    EXPECT_EQ(Form1->Button3->text(), "Начать игру");
    // The walk starts from the form itself and passes over whatever does not take Tab, so labels
    // may stand between these controls in the chain without changing the result.
    EXPECT_EQ(nextTabStop(Form1), Form1->ListBox1) << "first in the tab order";
    EXPECT_EQ(nextTabStop(Form1->ListBox1), Form1->Button3) << "second in the tab order";
}

TEST_F(WindowsTest, TheMenuHasTheTenLevelsThenHelpAndAbout) {
    const QList<QAction*> bar = Form1->menuBar()->actions();
    // Must stop the test on a mismatch, since the lines below index the list; the same holds for
    // the null check on the menu and the count of levels.
    ASSERT_EQ(bar.size(), 3);
    EXPECT_EQ(bar[0]->text(), "Выбор уровня");
    EXPECT_EQ(bar[1]->text(), "Помощь");
    EXPECT_EQ(bar[2]->text(), "О программе");
    ASSERT_NE(bar[0]->menu(), nullptr);
    const QList<QAction*> levels = bar[0]->menu()->actions();
    ASSERT_EQ(levels.size(), kLevelCount);
    // Actions count from 0 and captions from 1: levels[0] must read "Уровень 1".
    for (int i = 0; i < kLevelCount; ++i) EXPECT_EQ(levels[i]->text(), QStringLiteral("Уровень %1").arg(i + 1));
}

TEST_F(WindowsTest, HelpAndAboutAreShownModallyAndKeepWhatWasTyped) {
    Form1->MenuItem12->action()->trigger();
    Form1->MenuItem13->action()->trigger();
    // Typed between two showings of the same window. If the menu handler built a new form or
    // refilled the memo at each showing, this line would be gone at the last check.
    Form3->Memo1->append("заметка ученика");
    Form1->MenuItem12->action()->trigger();

    // Compares pointers, so it proves both the order of the showings and that the third one used
    // the same Help object as the first.
    EXPECT_EQ(shownModally, (QList<QWidget*>{Form3, Form2, Form3}));
    EXPECT_EQ(Form3->Memo1->lines().last(), "заметка ученика");
}

TEST_F(WindowsTest, TheAboutWindow) {
    EXPECT_EQ(Form2->windowTitle(), "О программе");
    EXPECT_EQ(Form2->pos(), QPoint(517, 237));
    EXPECT_EQ(Form2->client()->size(), QSize(353, 333));
    EXPECT_TRUE(Form2->windowFlags() & Qt::Tool);
    EXPECT_EQ(Form2->minimumSize(), Form2->maximumSize());
    EXPECT_EQ(backgroundOf(*Form2), 0xFA7E7Eu);
    expectPlaces(*Form2, {{"Label1", {24, 16, 307, 20}},
                          {"Label2", {176, 48, 68, 19}},
                          {"Image1", {24, 56, 80, 82}},
                          {"Label3", {112, 72, 228, 104}},
                          {"Memo1", {16, 192, 318, 120}}});
    EXPECT_TRUE(Form2->Image1->hasPicture());
    // The caption breaks its lines with carriage returns: four parts mean three of them. With line
    // feeds instead, the split would give a single part.
    EXPECT_EQ(Form2->Label3->caption().split('\r').size(), 4);
    EXPECT_TRUE(Form2->Label3->caption().contains("info@school-lab.example"));
    const QStringList memo = Form2->Memo1->lines();
    ASSERT_EQ(memo.size(), 6);
    EXPECT_EQ(memo[0], "Программа предназначена для ");
    EXPECT_EQ(memo[1], "использования на уроках информатики ");
    EXPECT_EQ(memo[2], "при изучении темы \"Метод координат\" в 5 ");
    EXPECT_EQ(memo[4], "при изучении темы координатная ");
    EXPECT_EQ(memo[5], "плоскость в математике.");
}

TEST_F(WindowsTest, TheHelpWindowResizesAroundItsText) {
    EXPECT_EQ(Form3->windowTitle(), "Помощь");
    EXPECT_EQ(Form3->pos(), QPoint(509, 168));
    EXPECT_EQ(Form3->client()->size(), QSize(350, 350));
    EXPECT_TRUE(Form3->windowFlags() & Qt::Tool);
    EXPECT_EQ(backgroundOf(*Form3), 0xF07E33u);
    EXPECT_FALSE(Form3->windowIcon().isNull());
    // QIcon has no equality operator, so both icons are drawn at 32 pixels and the images
    // compared: Help must have an icon of its own, not the main window's.
    EXPECT_NE(Form3->windowIcon().pixmap(32).toImage(), Form1->windowIcon().pixmap(32).toImage());
    // Qt holds a resize within the minimum and maximum sizes, so a window of fixed size would fail
    // the next check. The new size also gives the memo room to grow, which it must not use: it
    // stays 336 by 328 at (8, 8).
    Form3->resize(500, 420);
    EXPECT_EQ(Form3->size(), QSize(500, 420)) << "resizable";
    EXPECT_EQ(Form3->Memo1->geometry(), QRect(8, 8, 336, 328)) << "the text keeps its size";
    // Compares the whole list, so the order of the lines, their number and the space at the end of
    // most of them all count. Changing the wording or the wrapping of the help text means changing
    // this list too.
    EXPECT_EQ(Form3->Memo1->lines(), QStringList({
                                         "Для начала необходимо выбрать в меню ",
                                         "уровень. Затем нажать кнопку Начать игру. ",
                                         "Отмечать точки с координатами неободимо ",
                                         "щелчком мыши. ",
                                         "По окончанию получится рисунок. ",
                                         "При необходимости можно создать свои ",
                                         "задания. Для этого в папке с программой ",
                                         "нужно открыть текстовый файл с именем 1 ",
                                         "(или 2, ... или 10). Затем внести в него свои ",
                                         "координаты рисунка. Координаты вводятся ",
                                         "строго в скобках, через запятую. Каждая ",
                                         "точка на своей строке. Если рисунок имеет ",
                                         "разрыв, то добавляется дополнительная ",
                                         "пустая строка. ",
                                         "Затем файл сохраняется под тем же ",
                                         "именем. Имя файла соответствует номеру ",
                                         "уровня.",
                                         "Удачи!",
                                     }));
}

}  // namespace
}  // namespace pointquest::testing
