/*
 * Puts the pages on tabs, all working on one DeskFolders, and lets a page with unsaved work stop
 * the window from closing.
 */
#include "classdesk/desk_window.h"

#include <QCloseEvent>
#include <QTabWidget>

#include "classdesk/class_folder_page.h"
#include "classdesk/desk_help.h"
#include "classdesk/journal_page.h"
#include "classdesk/library_page.h"
#include "classdesk/print_page.h"
#include "classdesk/tasks_page.h"

namespace classdesk {

// Every page is built here at start, not when its tab is first opened. The tab widget takes
// ownership of the pages, and the window of the tab widget.
DeskWindow::DeskWindow(DeskFolders& folders, QWidget* parent) : QMainWindow(parent), pages_(new QTabWidget) {
    setWindowTitle(QStringLiteral("Учительская"));
    pages_->setAccessibleName(QStringLiteral("Разделы"));
    pages_->addTab(new TasksPage(folders), QStringLiteral("&Задания"));
    pages_->addTab(new PrintPage(folders), QStringLiteral("&Печать"));
    pages_->addTab(new LibraryPage(folders), QStringLiteral("&Библиотека"));
    pages_->addTab(new ClassFolderPage(folders), QStringLiteral("Папка &класса"));
    pages_->addTab(new JournalPage(folders), QStringLiteral("&Журнал"));
    setCentralWidget(pages_);
    addHelpMenu(*this);
    // Fits a 1024 x 768 screen with the desktop's panel and the window's frame.
    resize(1000, 700);
}

void DeskWindow::closeEvent(QCloseEvent* event) {
    for (int i = 0; i < pages_->count(); ++i) {
        // The cast gives null for a page that does not implement UnsavedWork, and such a page is
        // passed over.
        auto* page = dynamic_cast<UnsavedWork*>(pages_->widget(i));
        if (page && !page->mayDropUnsavedWork()) {
            // The first refusal brings its page forward and ends the round, so later tabs are not
            // asked.
            pages_->setCurrentIndex(i);
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace classdesk
