#pragma once
// The page «Папка класса»: the folder the class shares, chosen with a dialog and
// written to the teacher's own coordplane.conf; what the desk finds about who else
// may write it; and the line an administrator puts in /etc/xdg/coordplane.conf so
// that every machine's programs use it.
#include <QWidget>

#include "classdesk/desk_folders.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace classdesk {

class ClassFolderPage : public QWidget {
public:
    explicit ClassFolderPage(DeskFolders& folders, QWidget* parent = nullptr);

private:
    void showFolder();
    void choose();

    DeskFolders& folders_;
    QLabel* current_;
    QPushButton* choose_;
    QPlainTextEdit* rights_;
    QLineEdit* adminLine_;
};

}  // namespace classdesk
