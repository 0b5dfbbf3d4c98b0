#pragma once
// The page «Задания»: the game's ten levels and the studio's exercises of the
// folders in use, each with the checker's verdict, and the chosen file's verdict
// line by line, as the checker prints it.
#include <QWidget>
#include <vector>

#include "classdesk/desk_folders.h"
#include "classdesk/task_files.h"

class QListWidget;
class QPlainTextEdit;
class QLabel;

namespace classdesk {

class TasksPage : public QWidget {
public:
    TasksPage(DeskFolders& folders, QWidget* parent = nullptr);

private:
    void refill();
    void showChosen();

    DeskFolders& folders_;
    std::vector<TaskFile> files_;
    QListWidget* list_;
    QLabel* place_;
    QPlainTextEdit* verdict_;
};

}  // namespace classdesk
