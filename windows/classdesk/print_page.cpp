/*
 * Makes worksheets of the files marked in a list and hands them to a preview, a printer or a PDF.
 * The list holds the page's state: each item carries its file's path, kind and typed title, and
 * refill() builds the items anew when the folders change or a file is written. preview(), print()
 * and savePdf() begin with chosen(), which makes the sheets and shows its notes, and they stop
 * there when no sheet came out. Printing and saving then add their outcome to those notes.
 */
#include "classdesk/print_page.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "classdesk/task_files.h"
#include "coordcheck/file_sheet.h"
#include "coordcheck/output_file.h"
#include "coordcheck/russian_text.h"
#include "surface/dialogs.h"
#include "surface/modal.h"

namespace classdesk {
namespace {

// Data numbers for the list items, counted up from Qt::UserRole, which is 256: kPath 256, kKind
// 257, kTitle 258. Lower numbers belong to Qt's own roles, such as the text and the check mark.
enum Role { kPath = Qt::UserRole, kKind, kTitle };

coordcheck::FileKind kindOf(const QListWidgetItem& item) {
    return static_cast<coordcheck::FileKind>(item.data(kKind).toInt());
}

// The title the checker gives a sheet by default: the file's name without ".txt".
QString defaultTitle(const QListWidgetItem& item) { return QFileInfo(item.data(kPath).toString()).completeBaseName(); }

QString pagesCounted(int pages) {
    return coordcheck::counted(pages, QStringLiteral("страница"), QStringLiteral("страницы"),
                               QStringLiteral("страниц"));
}

}  // namespace

// Fills the list last, since refill() uses the finished widgets. The letters after & in the labels
// and buttons all differ, so Alt with a letter reaches one widget of the page; a new label needs a
// letter not yet taken. The folders are kept by reference and must outlive the page.
PrintPage::PrintPage(DeskFolders& folders, QWidget* parent)
    : QWidget(parent),
      folders_(folders),
      files_(new QListWidget),
      title_(new QLineEdit),
      keys_(new QCheckBox(QStringLiteral("Листы &ответа с готовой картинкой"))),
      keysAtEnd_(new QCheckBox(QStringLiteral("Все ответы в ко&нце, после листов учеников"))),
      wholePlane_(new QCheckBox(QStringLiteral("Вся пло&скость программы, а не только часть с рисунком"))),
      notes_(new QPlainTextEdit) {
    files_->setAccessibleName(QStringLiteral("Файлы для печати"));
    files_->setAccessibleDescription(QStringLiteral("Пробел отмечает файл или снимает отметку"));
    title_->setAccessibleName(QStringLiteral("Заголовок листа"));
    notes_->setAccessibleName(QStringLiteral("Сообщения о печати"));
    notes_->setReadOnly(true);
    keys_->setChecked(true);

    auto* filesLabel = new QLabel(QStringLiteral("&Файлы (пробел отмечает):"));
    filesLabel->setBuddy(files_);
    auto* all = new QPushButton(QStringLiteral("Отметить &все"));
    auto* none = new QPushButton(QStringLiteral("Снять от&метки"));
    auto* titleLabel = new QLabel(QStringLiteral("Заголовок &листа:"));
    titleLabel->setBuddy(title_);
    auto* left = new QVBoxLayout;
    left->addWidget(filesLabel);
    left->addWidget(files_, 1);
    auto* marks = new QHBoxLayout;
    marks->addWidget(all);
    marks->addWidget(none);
    marks->addStretch();
    left->addLayout(marks);
    left->addWidget(titleLabel);
    left->addWidget(title_);

    auto* options = new QGroupBox(QStringLiteral("Что напечатать"));
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(keys_);
    optionsLayout->addWidget(keysAtEnd_);
    optionsLayout->addWidget(wholePlane_);
    auto* hint = new QLabel(
        QStringLiteral("Сетка на листе — та часть плоскости, где лежат точки, с обеими осями и клетками до 10 мм. "
                       "Печатайте в натуральную величину («100 %»), чтобы клетки сохранили размер."));
    hint->setWordWrap(true);
    optionsLayout->addWidget(hint);

    auto* previewButton = new QPushButton(QStringLiteral("Просмот&р…"));
    auto* printButton = new QPushButton(QStringLiteral("Пе&чать…"));
    auto* pdfButton = new QPushButton(QStringLiteral("Со&хранить PDF…"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previewButton);
    buttons->addWidget(printButton);
    buttons->addWidget(pdfButton);
    buttons->addStretch();

    auto* notesLabel = new QLabel(QStringLiteral("Сооб&щения:"));
    notesLabel->setBuddy(notes_);
    auto* right = new QVBoxLayout;
    right->addWidget(options);
    right->addLayout(buttons);
    right->addWidget(notesLabel);
    right->addWidget(notes_, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 2);
    layout->addLayout(right, 3);

    // The keyboard goes down the left column and then the right one, as they read.
    QWidget* const order[] = {files_,      all,           none,        title_,    keys_, keysAtEnd_,
                              wholePlane_, previewButton, printButton, pdfButton, notes_};
    // Qt orders only widgets of one window, so this comes after the layouts have given them their
    // parents. Eleven widgets make ten neighbouring pairs.
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(files_, &QListWidget::currentItemChanged, this, &PrintPage::showTitle);
    // textEdited comes from typing, not from setText(), so what showTitle() puts into the field
    // isn't written back to an item.
    connect(title_, &QLineEdit::textEdited, this, &PrintPage::keepTitle);
    connect(all, &QPushButton::clicked, this, [this] { checkAll(true); });
    connect(none, &QPushButton::clicked, this, [this] { checkAll(false); });
    // The box keeps its mark while it is disabled, and options() ignores it then.
    connect(keys_, &QCheckBox::toggled, keysAtEnd_, &QCheckBox::setEnabled);
    connect(previewButton, &QPushButton::clicked, this, &PrintPage::preview);
    connect(printButton, &QPushButton::clicked, this, &PrintPage::print);
    connect(pdfButton, &QPushButton::clicked, this, &PrintPage::savePdf);
    connect(&folders_, &DeskFolders::foldersChanged, this, &PrintPage::refill);
    connect(&folders_, &DeskFolders::fileWritten, this, &PrintPage::refill);
    refill();
}

// keys_ is looked at first: with it cleared the result is None, even if keysAtEnd_ still has its
// mark. As the page starts, with keys_ alone marked, it is AfterEachWorksheet.
coordcheck::SheetOptions PrintPage::options() const {
    coordcheck::SheetOptions options;
    options.keys = !keys_->isChecked()       ? coordcheck::AnswerKeys::None
                   : keysAtEnd_->isChecked() ? coordcheck::AnswerKeys::AfterAllWorksheets
                                             : coordcheck::AnswerKeys::AfterEachWorksheet;
    options.grid = wholePlane_->isChecked() ? coordcheck::GridExtent::WholePlane : coordcheck::GridExtent::Picture;
    return options;
}

// The files as they now are in the folders, the marks and titles of those still
// there kept.
void PrintPage::refill() {
    struct Kept {
        Qt::CheckState check;
        QString title;
    };
    // clear() deletes the items, and the marks and typed titles live nowhere else, so they are
    // copied out first. The path is the key, because a file's row can change between two fillings.
    std::map<QString, Kept> kept;
    for (int i = 0; i < files_->count(); ++i) {
        const QListWidgetItem& item = *files_->item(i);
        kept[item.data(kPath).toString()] = {item.checkState(), item.data(kTitle).toString()};
    }
    const QString current = files_->currentItem() ? files_->currentItem()->data(kPath).toString() : QString();
    files_->clear();
    for (const TaskFile& file : taskFiles(folders_.places())) {
        // A listed file that isn't on disk gets no item. Its mark and title go too, so it starts
        // unmarked if it comes back.
        if (!QFileInfo(file.path).isFile()) continue;
        auto* item = new QListWidgetItem(file.title, files_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setData(kPath, file.path);
        item->setData(kKind, static_cast<int>(file.kind));
        const auto known = kept.find(file.path);
        item->setCheckState(known == kept.end() ? Qt::Unchecked : known->second.check);
        if (known != kept.end()) item->setData(kTitle, known->second.title);
        if (file.path == current) files_->setCurrentItem(item);
    }
    if (!files_->currentItem() && files_->count() > 0) files_->setCurrentRow(0);
    // No signal comes for a list that was empty and stays so; called here, the title field is
    // still emptied and disabled.
    showTitle();
}

// An empty kTitle means that the default title holds: the field stays empty and shows the default
// as its placeholder. For "a.b.txt" that is "a.b", as only the last suffix is cut off.
void PrintPage::showTitle() {
    const QListWidgetItem* item = files_->currentItem();
    title_->setEnabled(item != nullptr);
    title_->setText(item ? item->data(kTitle).toString() : QString());
    title_->setPlaceholderText(item ? defaultTitle(*item) : QString());
}

void PrintPage::keepTitle() {
    if (QListWidgetItem* item = files_->currentItem()) item->setData(kTitle, title_->text());
}

void PrintPage::checkAll(bool checked) {
    for (int i = 0; i < files_->count(); ++i) files_->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Reads the marked files at each call, so the sheets follow what is on disk. Every marked file
// goes into paths, also one that gives no sheet, since savePdf() checks its target against them
// all; sheets can therefore be shorter than paths. A file that can't be read leaves a note, and
// the others are still made.
PrintPage::Chosen PrintPage::chosen() {
    Chosen chosen;
    for (int i = 0; i < files_->count(); ++i) {
        const QListWidgetItem& item = *files_->item(i);
        if (item.checkState() != Qt::Checked) continue;
        const QString path = item.data(kPath).toString();
        const coordcheck::FileSheet made = coordcheck::sheetOfFile(path, kindOf(item), item.data(kTitle).toString());
        chosen.paths << path;
        chosen.notes << made.notes;
        if (!made.read) chosen.notes << QStringLiteral("%1: файл не удалось прочитать.").arg(path);
        if (made.sheet) chosen.sheets.push_back(*made.sheet);
    }
    if (chosen.paths.isEmpty())
        chosen.notes << QStringLiteral("Отметьте в списке файлы, листы которых напечатать.");
    else if (chosen.sheets.empty())
        chosen.notes << QStringLiteral("Листов нет: ни в одном отмеченном файле нет точек для листа.");
    say(chosen.notes);
    return chosen;
}

void PrintPage::preparePrinter(QPrinter& printer, const Chosen& chosen) const {
    // The sheets are laid out on A4 from the paper's corner, as in the PDF.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(chosen.sheets.size() == 1 ? chosen.sheets.front().title : QStringLiteral("Листы"));
    printer.setCreator(QStringLiteral("Учительская"));
}

void PrintPage::preview() {
    const Chosen chosen = this->chosen();
    if (chosen.sheets.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, chosen);
    QPrintPreviewDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Просмотр листов"));
    // As large as the desk, so that a page is seen whole and legible.
    dialog.resize(window()->size());
    // The dialog can ask for painting more than once, so the slot makes the pages from the start
    // each time. It refers to chosen on this stack frame, which holds because runModal() returns
    // only after the dialog is closed.
    const coordcheck::SheetOptions options = this->options();
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&chosen, options](QPrinter* target) { coordcheck::printWorksheets(*target, chosen.sheets, options); });
    surface::runModal(dialog);
}

void PrintPage::print() {
    Chosen chosen = this->chosen();
    if (chosen.sheets.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, chosen);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печать листов"));
    // Every page of the document, in its order: a range would cut a key from its sheet.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    if (surface::runModal(dialog) != QDialog::Accepted) return;
    const std::optional<int> pages = coordcheck::printWorksheets(printer, chosen.sheets, options());
    const QString where = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    chosen.notes << (pages ? QStringLiteral("Листы отправлены на печать (%1): %2.").arg(where, pagesCounted(*pages))
                           : QStringLiteral("Листы не удалось напечатать (%1).").arg(where));
    // chosen.notes still has what chosen() said of the files, so the outcome stands below those
    // lines instead of replacing them.
    say(chosen.notes);
}

void PrintPage::savePdf() {
    Chosen chosen = this->chosen();
    if (chosen.sheets.empty()) return;
    QFileDialog dialog(this, QStringLiteral("Сохранить листы в PDF"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The first time, the dialog opens in the folder of the first marked file; later it offers the
    // PDF written last.
    if (lastPdf_.isEmpty())
        dialog.setDirectory(QFileInfo(chosen.paths.front()).absolutePath());
    else
        dialog.selectFile(lastPdf_);
    if (surface::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString out = dialog.selectedFiles().front();
    // Asked before anything is written, since the name picked may be that of a marked file, and
    // the PDF would take the place of the task. A refusal gives its reason and nothing is written.
    if (const std::optional<QString> why = coordcheck::whyNotToReplace(out, chosen.paths)) {
        chosen.notes << *why;
    } else if (const std::optional<int> pages = coordcheck::writeWorksheets(out, chosen.sheets, options())) {
        // Remembered only after a successful write, so a refused or failed name isn't offered next
        // time.
        lastPdf_ = out;
        chosen.notes << QStringLiteral("Листы записаны в %1: %2.").arg(out, pagesCounted(*pages));
    } else {
        chosen.notes << QStringLiteral("Листы не удалось записать в %1.").arg(out);
    }
    say(chosen.notes);
}

void PrintPage::say(const QStringList& lines) { notes_->setPlainText(lines.join(u'\n')); }

}  // namespace classdesk
