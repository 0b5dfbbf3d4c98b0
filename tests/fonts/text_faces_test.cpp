// Every text that the programs show, checked against the face its control
// resolves: that face itself must have every letter of the text. Qt would otherwise
// draw a missing letter in some other face, and a stand-in without Cyrillic would
// slip in unseen, leaving one line in two faces.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QRawFont>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolTip>
#include <vector>

#include "classdesk/guide_window.h"
#include "gridstudio/Unit1.h"
#include "gridstudio/about_box.h"
#include "gridstudio/studio_windows.h"
#include "pointquest/Unit1.h"
#include "pointquest/Unit2.h"
#include "pointquest/Unit3.h"
#include "pointquest/game_windows.h"
#include "pointquest/load_messages.h"
#include "surface/controls.h"

namespace {

struct ShownText {
    QString where;
    QFont font;
    QString text;
};

void add(std::vector<ShownText>& texts, const QWidget* w, const QString& text, const QFont& font) {
    if (!text.isEmpty()) texts.push_back({w->objectName(), font, text});
}

// The texts a window and its controls show, each with the font that draws it.
void collect(QWidget* window, std::vector<ShownText>& texts) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        if (auto* label = qobject_cast<QLabel*>(w)) add(texts, w, label->text(), w->font());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) add(texts, w, button->text(), w->font());
        if (auto* group = qobject_cast<QGroupBox*>(w)) add(texts, w, group->title(), w->font());
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i) add(texts, w, tabs->tabText(i), w->font());
        if (auto* memo = dynamic_cast<surface::Memo*>(w)) add(texts, w, memo->lines().join(u'\n'), w->font());
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i) add(texts, w, list->item(i)->text(), w->font());
        if (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w))
            for (const QAction* a : w->actions()) add(texts, w, a->text(), w->font());
        add(texts, w, w->toolTip(), QToolTip::font());
    }
}

// The characters of text that font's own face lacks, once each.
QString missingLetters(const QFont& font, const QString& text) {
    QFont alone = font;
    alone.setStyleStrategy(QFont::NoFontMerging);
    const QRawFont face = QRawFont::fromFont(alone);
    QString missing;
    for (const QChar c : text)
        if (!c.isSpace() && !face.supportsCharacter(c) && !missing.contains(c)) missing += c;
    return missing;
}

class TextFacesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.isValid());
        QDir::setCurrent(scratch.path());  // the studio writes its licence notice here
        game = std::make_unique<pointquest::GameWindows>();
        studio = std::make_unique<gridstudio::StudioWindows>();
    }
    void TearDown() override {
        studio.reset();
        game.reset();
        QDir::setCurrent(home);
    }

    // What the game shows during play and after loads, in the controls that show it.
    void collectGameTexts(std::vector<ShownText>& texts) {
        using pointquest::Form1;
        const QFont verdict = Form1->Label5->font(), instruction = Form1->Label2->font();
        for (const char* v : {"Верно!", "Не верно! Попробуй еще", "Молодец! Ты справился с заданием!"})
            texts.push_back({QStringLiteral("Label5"), verdict, QString::fromUtf8(v)});
        for (const char* v :
             {"Нажмите кнопку Начать игру", "Отметьте на координатной плоскости точку с выделенными координатами",
              "Выбери следующий уровень", "В этом уровне нет точек. Выберите другой уровень в меню"})
            texts.push_back({QStringLiteral("Label2"), instruction, QString::fromUtf8(v)});
        const QFont box = QApplication::font("QMessageBox");
        for (const QString& m : {pointquest::missingFileMessage(QStringLiteral("1.txt")),
                                 pointquest::badLineMessage(QStringLiteral("1.txt"), 3, QStringLiteral("(1;2)")),
                                 pointquest::tooManyLinesMessage(QStringLiteral("1.txt"), 101)})
            texts.push_back({QStringLiteral("message box"), box, m});
        // Every shipped level as the list shows it, with the title line it sets.
        QDir::setCurrent(QStringLiteral(POINTQUEST_LEVELS_DIR));
        for (int level = 1; level <= 10; ++level) {
            Form1->findChild<QAction*>(QStringLiteral("MenuItem%1").arg(level + 1))->trigger();
            ASSERT_GT(Form1->ListBox1->lineCount(), 0) << "level " << level;
            collect(Form1, texts);
        }
        QDir::setCurrent(scratch.path());
    }

    void collectStudioTexts(std::vector<ShownText>& texts) {
        const QFont status = gridstudio::Form1->Label1->font();
        for (const char* s : {"Файл открыт", "Файл закрыт", "Неверные\rданные"})
            texts.push_back({QStringLiteral("Label1"), status, QString::fromUtf8(s)});
        texts.push_back({QStringLiteral("message box"), QApplication::font("QMessageBox"),
                         QStringLiteral("Ошибка при работе с файлом")});
    }

    QString home = QDir::currentPath();
    QTemporaryDir scratch;
    std::unique_ptr<pointquest::GameWindows> game;
    std::unique_ptr<gridstudio::StudioWindows> studio;
};

TEST_F(TextFacesTest, EveryTextIsInAFaceThatHasAllItsLetters) {
    std::vector<ShownText> texts;
    // The studio's help text is made when its page is first chosen.
    gridstudio::Form1->TabbedNotebook1->setPageIndex(gridstudio::kHelpPage);
    gridstudio::Form1->TabbedNotebook1Click();
    ASSERT_NE(gridstudio::Form1->Memo1, nullptr);
    for (QWidget* w : {static_cast<QWidget*>(pointquest::Form1), static_cast<QWidget*>(pointquest::Form2),
                       static_cast<QWidget*>(pointquest::Form3), static_cast<QWidget*>(gridstudio::Form1),
                       static_cast<QWidget*>(gridstudio::AboutBox)})
        collect(w, texts);
    collectGameTexts(texts);
    collectStudioTexts(texts);
    ASSERT_FALSE(texts.empty());

    bool sawCyrillic = false;
    for (const ShownText& t : texts) {
        sawCyrillic = sawCyrillic || t.text.contains(QChar(0x0416)) || t.text.contains(QChar(0x0430));
        const QString family = QFontInfo(t.font).family();
        const QStringList standIns = QFont::substitutes(t.font.family());
        // A family the layouts name must resolve to its stand-in, not to whatever
        // face the system picks when the stand-in is not installed.
        if (!standIns.isEmpty()) {
            EXPECT_TRUE(standIns.contains(family, Qt::CaseInsensitive))
                << t.where.toStdString() << ": " << t.font.family().toStdString() << " resolves to "
                << family.toStdString();
        }
        EXPECT_EQ(missingLetters(t.font, t.text), QString())
            << t.where.toStdString() << " in " << family.toStdString() << ": \"" << t.text.toStdString() << "\"";
    }
    EXPECT_TRUE(sawCyrillic);
}

// The verdict line is drawn in the children's stand-in itself, and the check does
// report a letter that a face lacks (private-use letters are in no face here).
TEST_F(TextFacesTest, VerdictLineIsInTheStandInAndAMissingLetterIsReported) {
    const QFont verdict = pointquest::Form1->Label5->font();
    EXPECT_EQ(QFontInfo(verdict).family(), QStringLiteral("Andika"));
    EXPECT_EQ(missingLetters(verdict, QString(QChar(0xE000)) + QStringLiteral("Не")), QString(QChar(0xE000)));
}

// The teacher's guide in the desk's help, its examples of files too, in the
// Liberation faces, each with every letter it draws.
TEST(GuideFacesTest, EveryTextOfTheGuideIsInALiberationFaceThatHasItsLetters) {
    classdesk::GuideWindow guide(nullptr);
    QTextDocument* document = guide.text()->document();
    int code = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QFont font = fragment.charFormat().font().resolve(document->defaultFont());
            const QString family = QFontInfo(font).family();
            EXPECT_TRUE(family.startsWith(QLatin1String("Liberation ")))
                << family.toStdString() << ": " << fragment.text().toStdString();
            EXPECT_EQ(missingLetters(font, fragment.text()), QString())
                << family.toStdString() << ": " << fragment.text().toStdString();
            if (family == QLatin1String("Liberation Mono")) ++code;
        }
    }
    EXPECT_GT(code, 0) << "the examples of files are set as code";
}

}  // namespace
