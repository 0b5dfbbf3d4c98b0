#pragma once
// The main window of «Учительская»: one page per job of the teacher's, on tabs.
#include <QMainWindow>

#include "classdesk/desk_folders.h"

class QTabWidget;

namespace classdesk {

class DeskWindow : public QMainWindow {
public:
    explicit DeskWindow(DeskFolders& folders, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }

private:
    QTabWidget* pages_;
};

}  // namespace classdesk
