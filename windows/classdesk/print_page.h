#pragma once
// The page «Печать»: worksheets of the class's levels and exercises, chosen several
// at once, with the checker's options, seen in a preview, printed on any printer the
// system knows, or saved as a PDF. The pages are those `coordcheck --worksheet`
// writes, painted by the same code on the printer.
#include <QStringList>
#include <QWidget>
#include <vector>

#include "classdesk/desk_folders.h"
#include "coordcheck/worksheet_document.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPrinter;

namespace classdesk {

class PrintPage : public QWidget {
public:
    explicit PrintPage(DeskFolders& folders, QWidget* parent = nullptr);

    // The options as the checkboxes set them.
    coordcheck::SheetOptions options() const;

private:
    // The chosen files' sheets, in the list's order, and what they leave out.
    struct Chosen {
        std::vector<coordcheck::Sheet> sheets;
        QStringList paths;
        QStringList notes;
    };

    void refill();
    void showTitle();
    void keepTitle();
    void checkAll(bool checked);
    Chosen chosen();
    void preparePrinter(QPrinter& printer, const Chosen& chosen) const;
    void preview();
    void print();
    void savePdf();
    void say(const QStringList& lines);

    DeskFolders& folders_;
    QListWidget* files_;
    QLineEdit* title_;
    QCheckBox* keys_;
    QCheckBox* keysAtEnd_;
    QCheckBox* wholePlane_;
    QPlainTextEdit* notes_;
    QString lastPdf_;
};

}  // namespace classdesk
