#pragma once
// The page «Библиотека»: pictures to put on the game's ten levels (the shipped
// levels, the desk's own library, the teacher's drawings saved from the studio),
// each with its picture, its points and what it practises; the copies kept of the
// level a picture replaced, which can be put back.
#include <QWidget>
#include <vector>

#include "classdesk/desk_folders.h"
#include "classdesk/level_placement.h"
#include "classdesk/picture_library.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTreeWidget;

namespace classdesk {

class PictureView;

class LibraryPage : public QWidget {
public:
    explicit LibraryPage(DeskFolders& folders, QWidget* parent = nullptr);

private:
    void refill();
    void showChosen();
    void showCopies();
    void putChosen();
    void restoreChosen();
    void place(const QString& picture, const QString& name);
    const LibraryPicture* chosen() const;

    DeskFolders& folders_;
    std::vector<LibraryPicture> pictures_;
    std::vector<KeptCopy> copies_;
    QTreeWidget* list_;
    PictureView* picture_;
    QLabel* about_;
    QSpinBox* level_;
    QPushButton* put_;
    QListWidget* copyList_;
    QPushButton* restore_;
    QLabel* status_;
};

}  // namespace classdesk
