#pragma once
// The page «Задания»: the game's ten levels and the studio's exercises of the
// folders in use, each with the checker's verdict; the chosen file's text to mend,
// with its line numbers and faulty lines marked, its verdict line by line as the
// checker prints it, and the picture the pupil will get, all following each edit.
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "classdesk/desk_folders.h"
#include "classdesk/desk_window.h"
#include "classdesk/picture_preview.h"
#include "classdesk/task_files.h"
#include "coordcheck/file_check.h"

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

namespace surface {
class Image;
}

namespace classdesk {

class NumberedEditor;

class TasksPage : public QWidget, public UnsavedWork {
public:
    explicit TasksPage(DeskFolders& folders, QWidget* parent = nullptr);

    bool mayDropUnsavedWork() override;

private:
    void refill();
    void choose(int row);
    void load();
    void edited();
    void showModified();
    void judge();
    void showPicture(const QImage& picture);
    bool save();
    void revert();
    const TaskFile* chosen() const;
    bool modified() const;

    DeskFolders& folders_;
    std::vector<TaskFile> files_;
    int row_ = -1;
    QString loadedText_;  // the chosen file's text as last read or saved
    bool editable_ = false;
    QTemporaryDir scratch_;  // the text being mended, as the checker and the picture read it
    QTimer judgeSoon_;
    PicturePreview preview_;

    QListWidget* list_;
    QLabel* place_;
    NumberedEditor* editor_;
    QLabel* textLabel_;
    QLabel* editorNote_;
    QPushButton* save_;
    QPushButton* revert_;
    QPlainTextEdit* verdict_;
    QScrollArea* pictureArea_;
    surface::Image* picture_;
    QLabel* pictureNote_;
};

}  // namespace classdesk
