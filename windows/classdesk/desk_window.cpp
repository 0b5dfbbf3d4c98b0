#include "classdesk/desk_window.h"

#include <QTabWidget>

#include "classdesk/class_folder_page.h"
#include "classdesk/desk_help.h"
#include "classdesk/journal_page.h"
#include "classdesk/library_page.h"
#include "classdesk/print_page.h"
#include "classdesk/tasks_page.h"

namespace classdesk {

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
    resize(980, 680);
}

}  // namespace classdesk
