// The page «Печать» prints what the checker writes: the chosen files' sheets with
// the options ticked, saved as a PDF or sent through the print dialog, page for page
// and word for word where the checker's PDF has them on the paper.
#include "classdesk/print_page.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>

#include "coordcheck_run.h"
#include "pdf_tools.h"
#include "surface/modal.h"

namespace classdesk {
namespace {

using coordcheck::testing::pageCount;
using coordcheck::testing::pageText;
using coordcheck::testing::pageWords;
using coordcheck::testing::runChecker;

// Drives the print page as a teacher would and compares its paper with the checker's own PDF.
// SetUp builds a home with one level and one exercise, then the folders and the page on top of
// them; the helpers find controls by the names and labels a user meets. Dialogs are answered by a
// driver given to setModalDriver, which receives each modal window and returns its result. The PDF
// the page saved or printed is then measured against the one checkersPdf gets for the same files
// and options.
class PrintPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // The teacher's own folders, no class folder named anywhere.
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        // The folders are looked up through these variables, so they must be set before
        // DeskFolders is made below.
        qputenv("XDG_CONFIG_DIRS", home.filePath(QStringLiteral("none")).toUtf8());
        ASSERT_TRUE(QDir().mkpath(game()) && QDir().mkpath(exercises()));
        write(game() + QStringLiteral("/3.txt"), "(2,2)\r\n(2,9)\r\n\r\n(7,9)\r\n(7,2)\r\n");
        write(exercises() + QStringLiteral("/Флаг.txt"), "-3;-4#\r\n-3;5\r\n4;5\r\n");
        folders = std::make_unique<DeskFolders>(home.filePath(QStringLiteral("install")));
        page = std::make_unique<PrintPage>(*folders);
        files = child<QListWidget>(QStringLiteral("Файлы для печати"));
        ASSERT_NE(files, nullptr);
    }
    // The driver outlives a test unless it is cleared, and the lambdas hold references to the
    // test's local variables.
    void TearDown() override { surface::setModalDriver({}); }

    QString game() const { return home.filePath(QStringLiteral("data/pointquest")); }
    QString exercises() const { return home.filePath(QStringLiteral("data/gridstudio/exercises")); }

    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    template <typename W>
    W* child(const QString& name) const {
        // Controls are found by accessible name, so renaming one for screen readers breaks these
        // tests too.
        for (W* w : page->findChildren<W*>())
            if (w->accessibleName() == name) return w;
        return nullptr;
    }
    QPushButton* button(const QString& text) const {
        // The & marks the shortcut letter in a label. text() returns a copy, so removing it does
        // not alter the button.
        for (QPushButton* b : page->findChildren<QPushButton*>())
            if (b->text().remove(u'&') == text) return b;
        return nullptr;
    }
    QCheckBox* box(const QString& starts) const {
        for (QCheckBox* b : page->findChildren<QCheckBox*>())
            if (b->text().remove(u'&').startsWith(starts)) return b;
        return nullptr;
    }
    QListWidgetItem* item(const QString& text) const {
        const auto found = files->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    QString notes() const { return page->findChildren<QPlainTextEdit*>().front()->toPlainText(); }

    // The checker's own PDF of the same files and options.
    QString checkersPdf(const QStringList& arguments) const {
        const QString out = home.filePath(QStringLiteral("checker.pdf"));
        // An earlier case's file is removed first, so its existence afterwards proves that this
        // run wrote one.
        QFile::remove(out);
        const auto run = runChecker(QStringList{QStringLiteral("--worksheet"), out} + arguments);
        EXPECT_TRUE(QFile::exists(out)) << run.lines.join(u'\n').toStdString();
        return out;
    }

    // Members are destroyed from the last to the first: the page goes before the folders it was
    // built on, and the temporary home goes last.
    QTemporaryDir home;
    std::unique_ptr<DeskFolders> folders;
    std::unique_ptr<PrintPage> page;
    QListWidget* files = nullptr;
};

TEST_F(PrintPageTest, SavesThePdfTheCheckerWritesForTheChosenFilesAndOptions) {
    ASSERT_TRUE(item(QStringLiteral("Флаг")));
    const QString level = game() + QStringLiteral("/3.txt"), exercise = exercises() + QStringLiteral("/Флаг.txt");
    struct Case {
        const char* what;
        bool keys, keysAtEnd, wholePlane;
        QString levelTitle;   // typed in the title field; empty for the file's name
        QStringList checker;  // the files' kinds told by their content, as the folders tell them
    };
    // In the last row the keys are off while "at the end" stays ticked; the expected arguments
    // hold only --no-key, so the second option then has no effect.
    const Case cases[] = {
        {"as the checker prints by default", true, false, false, {}, {level, exercise}},
        {"keys at the end, the whole plane, a title of the teacher's",
         true,
         true,
         true,
         "Домик, 5 «А»",
         {"--key-at-end", "--whole-plane", "--title", "Домик, 5 «А»", level, exercise}},
        {"no keys", false, true, false, {}, {"--no-key", level, exercise}},
    };
    const QString saved = home.filePath(QStringLiteral("листы.pdf"));
    surface::setModalDriver([&saved](QWidget& window) {
        auto* dialog = qobject_cast<QFileDialog*>(&window);
        // A window that is not the file dialog is rejected, so an unexpected question cannot be
        // accepted by mistake.
        if (!dialog) return int(QDialog::Rejected);
        dialog->selectFile(saved);
        return int(QDialog::Accepted);
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, the PDF of the case before would satisfy the check for the file.
        QFile::remove(saved);
        for (int i = 0; i < files->count(); ++i) files->item(i)->setCheckState(Qt::Checked);
        // The page lives through all the cases, so each case sets every option again, also those
        // it wants off.
        box(QStringLiteral("Листы ответа"))->setChecked(c.keys);
        box(QStringLiteral("Все ответы в конце"))->setChecked(c.keysAtEnd);
        box(QStringLiteral("Вся плоскость"))->setChecked(c.wholePlane);
        // The title field is filled with the level as the current item, because the title is meant
        // for that file and not for the exercise.
        files->setCurrentItem(item(QStringLiteral("Уровень 3")));
        QLineEdit* title = child<QLineEdit>(QStringLiteral("Заголовок листа"));
        title->setText(c.levelTitle);
        // setText emits textChanged but not textEdited, which Qt keeps for typing, so the signal
        // is sent by hand to stand for the teacher's keys.
        emit title->textEdited(c.levelTitle);
        button(QStringLiteral("Сохранить PDF…"))->click();
        ASSERT_TRUE(QFile::exists(saved)) << notes().toStdString();
        EXPECT_TRUE(notes().contains(QStringLiteral("Листы записаны в"))) << notes().toStdString();

        const QString checker = checkersPdf(c.checker);
        const int pages = pageCount(checker);
        ASSERT_EQ(pageCount(saved), pages);
        // Pages are numbered from 1. Their text is compared and not the files' bytes, as two PDFs
        // with the same pages need not be identical.
        for (int p = 1; p <= pages; ++p) EXPECT_EQ(pageText(saved, p), pageText(checker, p)) << p;
    }
}

// Through the print dialog on a printer, here one that prints into a file: the
// pages are the checker's, every word in its place on the paper, so that the cells
// keep their size and nothing is moved by the printer's margins.
TEST_F(PrintPageTest, PrintsThroughThePrintDialogTheCheckersPagesInTheirPlaceOnThePaper) {
    item(QStringLiteral("Уровень 3"))->setCheckState(Qt::Checked);
    const QString printed = home.filePath(QStringLiteral("printed.pdf"));
    int dialogs = 0;
    surface::setModalDriver([&](QWidget& window) {
        auto* dialog = qobject_cast<QPrintDialog*>(&window);
        if (!dialog) return int(QDialog::Rejected);
        ++dialogs;
        // What a teacher's choice of another paper or margins in the dialog does.
        dialog->printer()->setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        // With an output file name QPrinter writes to that file, so the test needs no real
        // printer.
        dialog->printer()->setOutputFileName(printed);
        return int(QDialog::Accepted);
    });
    button(QStringLiteral("Печать…"))->click();
    // Exactly one print dialog must appear; other windows are rejected and not counted.
    ASSERT_EQ(dialogs, 1);
    ASSERT_TRUE(QFile::exists(printed)) << notes().toStdString();
    EXPECT_TRUE(notes().contains(QStringLiteral("Листы отправлены на печать"))) << notes().toStdString();

    const QString checker = checkersPdf({"--level", game() + QStringLiteral("/3.txt")});
    // The counts must agree before the loop, which asks both files for the same page numbers.
    ASSERT_EQ(pageCount(printed), pageCount(checker));
    for (int p = 1; p <= pageCount(checker); ++p) {
        SCOPED_TRACE(p);
        const auto ours = pageWords(printed, p), theirs = pageWords(checker, p);
        // Both lists are indexed together below, so unequal lengths have to stop the test here.
        ASSERT_EQ(ours.size(), theirs.size());
        for (std::size_t i = 0; i < ours.size(); ++i) {
            EXPECT_EQ(ours[i].text, theirs[i].text);
            // Half a unit allows for rounding. The 20 mm margins set in the dialog would move or
            // shrink the page by far more if they were applied.
            EXPECT_NEAR(ours[i].xMin, theirs[i].xMin, 0.5) << ours[i].text.toStdString();
            EXPECT_NEAR(ours[i].yMin, theirs[i].yMin, 0.5) << ours[i].text.toStdString();
        }
    }
}

TEST_F(PrintPageTest, WithoutAChosenFileNoDialogOpensAndThePageSaysWhy) {
    int dialogs = 0;
    // The comma expression counts the window and then rejects it, so a dialog opened by mistake
    // cannot block the run.
    surface::setModalDriver([&dialogs](QWidget&) { return ++dialogs, int(QDialog::Rejected); });
    for (const QString& command :
         {QStringLiteral("Просмотр…"), QStringLiteral("Печать…"), QStringLiteral("Сохранить PDF…")}) {
        button(command)->click();
        // The count is not reset between commands, so it must still be 0 after the third.
        EXPECT_EQ(dialogs, 0) << command.toStdString();
        EXPECT_TRUE(notes().startsWith(QStringLiteral("Отметьте в списке файлы"))) << notes().toStdString();
    }
}

// Tab goes down the list's column and then the options' and commands' column.
TEST_F(PrintPageTest, TheKeyboardReachesEveryControlInReadingOrder) {
    QStringList reached;
    // The focus chain is a ring: the walk starts after the list and ends when it comes back to it,
    // so the list itself is not among the names.
    for (QWidget* w = files->nextInFocusChain(); w != files; w = w->nextInFocusChain()) {
        // The ring also holds labels and containers that Tab skips; the policy bit leaves those
        // out.
        if (w->focusPolicy() & Qt::TabFocus) {
            const auto* button = qobject_cast<QAbstractButton*>(w);
            // Tick boxes are QAbstractButtons too and are told by their visible text; the title
            // field and the messages have none and give their accessible name.
            reached << (button ? button->text().remove(u'&') : w->accessibleName());
        }
    }
    EXPECT_EQ(reached, (QStringList{"Отметить все", "Снять отметки", "Заголовок листа",
                                    "Листы ответа с готовой картинкой", "Все ответы в конце, после листов учеников",
                                    "Вся плоскость программы, а не только часть с рисунком", "Просмотр…", "Печать…",
                                    "Сохранить PDF…", "Сообщения о печати"}));
}

// The list follows the folders: a file written by another page shows, a mark stays.
TEST_F(PrintPageTest, TheListFollowsTheFilesTheOtherPagesWrite) {
    QStringList shown;
    for (int i = 0; i < files->count(); ++i) shown << files->item(i)->text();
    EXPECT_EQ(shown, (QStringList{"Уровень 3", "Флаг"}));
    item(QStringLiteral("Флаг"))->setCheckState(Qt::Checked);
    write(game() + QStringLiteral("/1.txt"), "(1,1)\r\n");
    // The signal is sent by hand in place of the page that wrote the file; it tells the list to
    // look at the folders again.
    emit folders->fileWritten(game() + QStringLiteral("/1.txt"));
    ASSERT_NE(item(QStringLiteral("Уровень 1")), nullptr);
    // Level 1 takes its place before level 3 although it was written later.
    EXPECT_EQ(files->item(0)->text(), QStringLiteral("Уровень 1"));
    // The item is looked up afresh, since a pointer taken before the signal might not survive a
    // refilled list.
    EXPECT_EQ(item(QStringLiteral("Флаг"))->checkState(), Qt::Checked);
}

}  // namespace
}  // namespace classdesk
