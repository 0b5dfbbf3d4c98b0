// The desk's help: the guide built into the program, shown whole as formatted text,
// with contents that lead to each section; the About window; every control named
// and reachable by the keyboard. (The guide's faces are checked with every other
// text's, in tests/fonts.)
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "classdesk/about_window.h"
#include "classdesk/desk_help.h"
#include "classdesk/guide_window.h"

namespace {

// The guide's title and section headings as the repository's Markdown writes them.
QStringList contentsHeadings() {
    QFile file(QStringLiteral(TEACHERS_GUIDE_FILE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList headings;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (line.startsWith(QLatin1String("# ")) || line.startsWith(QLatin1String("## ")))
            headings << line.mid(line.indexOf(u' ')).trimmed();
    return headings;
}

// The widgets that take the keyboard's focus, in the window's Tab order.
QList<QWidget*> tabChain(QWidget& window) {
    QList<QWidget*> chain;
    QWidget* first = window.nextInFocusChain();
    for (QWidget* w = first; w != &window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus && w->isVisibleTo(&window) && w->isEnabled()) chain << w;
    return chain;
}

class HelpTest : public ::testing::Test {
protected:
    QMainWindow desk;
    void SetUp() override { classdesk::addHelpMenu(desk); }

    QAction* action(const char* name) { return desk.findChild<QAction*>(QString::fromLatin1(name)); }
    template <typename Window>
    Window* shown(const QString& name) {
        return static_cast<Window*>(desk.findChild<QDialog*>(name, Qt::FindDirectChildrenOnly));
    }
};

TEST_F(HelpTest, TheMenuOpensOneGuideAndOneAboutWindowHoweverOftenChosen) {
    QMenu* menu = desk.findChild<QMenu*>(QStringLiteral("HelpMenu"));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->title(), QStringLiteral("&Справка"));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("&Руководство учителя"));
    EXPECT_EQ(menu->actions()[0]->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(menu->actions()[1]->text(), QStringLiteral("&О программе"));
    for (const char* name : {"GuideAction", "AboutAction"}) {
        action(name)->trigger();
        action(name)->trigger();
    }
    EXPECT_EQ(desk.findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly).size(), 2);
    EXPECT_TRUE(shown<classdesk::GuideWindow>(classdesk::kGuideWindowName)->isVisible());
    EXPECT_TRUE(shown<classdesk::AboutWindow>(classdesk::kAboutWindowName)->isModal());
}

TEST_F(HelpTest, TheGuideIsShownFormattedAndItsContentsLeadToEachSection) {
    action("GuideAction")->trigger();
    auto* guide = shown<classdesk::GuideWindow>(classdesk::kGuideWindowName);
    ASSERT_NE(guide, nullptr);
    QTextDocument* document = guide->text()->document();
    // Formatted, not the Markdown's marks: no heading or code line shows its signs.
    EXPECT_FALSE(document->toPlainText().contains(QLatin1String("## ")));
    EXPECT_EQ(document->firstBlock().text(), QStringLiteral("Руководство учителя"));

    const QStringList headings = contentsHeadings();
    ASSERT_GE(headings.size(), 5);
    QListWidget* contents = guide->contents();
    ASSERT_EQ(contents->count(), headings.size());
    QApplication::processEvents();
    for (int row = 0; row < headings.size(); ++row) {
        EXPECT_EQ(contents->item(row)->text(), headings[row]);
        contents->setCurrentRow(row);
        const QTextBlock block = guide->text()->textCursor().block();
        EXPECT_EQ(block.text(), headings[row]);
        EXPECT_EQ(block.blockFormat().headingLevel(), row == 0 ? 1 : 2);
        // At the top of the view, where the guide is long enough below it.
        QScrollBar* bar = guide->text()->verticalScrollBar();
        if (bar->value() < bar->maximum()) EXPECT_LT(guide->text()->cursorRect().top(), 20) << row;
    }
}

TEST_F(HelpTest, AboutGivesTheNameVersionMakersAndLicence) {
    action("AboutAction")->trigger();
    auto* about = shown<classdesk::AboutWindow>(classdesk::kAboutWindowName);
    ASSERT_NE(about, nullptr);
    QStringList labels;
    for (const QLabel* label : about->findChildren<QLabel*>()) labels << label->text();
    const QString shown = labels.join(u'\n');
    for (const QString& text : {QStringLiteral("Учительская"), QStringLiteral("Версия " COORDPLANE_VERSION),
                                QStringLiteral("Лаборатория школьной информатики")})
        EXPECT_TRUE(shown.contains(text)) << text.toStdString();
    const QString licence = about->licence()->toPlainText();
    EXPECT_TRUE(licence.contains(QStringLiteral("Л И Ц Е Н З И О Н Н О Е")));
    EXPECT_TRUE(licence.contains(QStringLiteral("© Лаборатория школьной информатики")));
    EXPECT_TRUE(about->licence()->isReadOnly());
}

// Each window: every control that takes the keyboard has a Russian name and is on
// the Tab chain; Escape closes the window.
TEST_F(HelpTest, EveryControlIsNamedReachedByTabAndEscapeCloses) {
    struct Case {
        const char* action;
        QString window;
        int controls;
    };
    for (const Case& c :
         {Case{"GuideAction", classdesk::kGuideWindowName, 3}, Case{"AboutAction", classdesk::kAboutWindowName, 2}}) {
        SCOPED_TRACE(c.window.toStdString());
        action(c.action)->trigger();
        QDialog* window = desk.findChild<QDialog*>(c.window, Qt::FindDirectChildrenOnly);
        ASSERT_NE(window, nullptr);
        const QList<QWidget*> chain = tabChain(*window);
        EXPECT_EQ(chain.size(), c.controls);
        static const QRegularExpression russian(QStringLiteral("^[А-ЯЁ][А-ЯЁа-яё ]*$"));
        for (QWidget* w : chain)
            EXPECT_TRUE(russian.match(w->accessibleName()).hasMatch())
                << w->metaObject()->className() << " «" << w->accessibleName().toStdString() << "»";
        EXPECT_FALSE(window->accessibleName().isEmpty());
        QTest::keyClick(window, Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
    }
}

}  // namespace
