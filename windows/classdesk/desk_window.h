#pragma once
// The main window of «Учительская»: one page per job of the teacher's, on tabs.
#include <QMainWindow>

#include "classdesk/desk_folders.h"

class QTabWidget;

namespace classdesk {

// A page that may hold work not saved yet: before it is dropped (the window closes)
// the page asks the teacher, and says whether it may go.
class UnsavedWork {
public:
    virtual ~UnsavedWork() = default;
    virtual bool mayDropUnsavedWork() = 0;
};

class DeskWindow : public QMainWindow {
public:
    explicit DeskWindow(DeskFolders& folders, QWidget* parent = nullptr);

    QTabWidget* pages() const { return pages_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QTabWidget* pages_;
};

}  // namespace classdesk
