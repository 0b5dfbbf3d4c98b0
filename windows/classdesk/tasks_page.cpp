/*
 * Lets the teacher mend one file at a time and judges the text as it is typed. files_ and row_
 * name the chosen file; choose() and refill() change them and use load(), which reads the text
 * from disk and ends in judge(). Typing reaches judge() through edited() and a short timer.
 * judge() checks a scratch copy of unsaved text, otherwise the file itself, and has preview_ draw
 * the same path; the picture comes later to showPicture(). save() writes the file and tells
 * folders_, whose signal leads back to refill().
 */
#include "classdesk/tasks_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include "classdesk/numbered_editor.h"
#include "classdesk/task_text.h"
#include "surface/accessibility.h"
#include "surface/file_replacement.h"
#include "surface/image.h"

namespace classdesk {
namespace {

using coordcheck::CheckStatus;
using coordcheck::FileCheck;
using coordcheck::FileKind;

// The verdict follows the typing, once the teacher pauses.
constexpr int kJudgeDelayMs = 250;

// QFileInfo::exists() is false for a link whose target is gone. Such a link counts as there, so
// the list goes on to check it instead of saying that there is no file.
bool exists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

FileCheck check(const QString& path, const TaskFile& file) {
    return coordcheck::checkFile(path, file.kind, QFileInfo(file.path).fileName());
}

// Judges the file on disk, so the list doesn't follow unsaved edits until refill() runs after a
// save.
QString shortVerdict(const TaskFile& file) {
    if (!exists(file.path)) return QStringLiteral("нет файла");
    switch (check(file.path, file).status) {
        case CheckStatus::PlaysAsMeant: return QStringLiteral("всё в порядке");
        case CheckStatus::HasProblems: return QStringLiteral("есть проблемы");
        default: return QStringLiteral("не прочитан");
    }
}

QString itemText(const TaskFile& file) {
    const QString name = QFileInfo(file.path).fileName();
    const QString label = file.kind == FileKind::Level ? QStringLiteral("%1 (%2)").arg(file.title, name) : file.title;
    return QStringLiteral("%1 — %2").arg(label, shortVerdict(file));
}

QLabel* labelFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// The widget whose index, counted from 0, equals stretched takes the spare height: with
// {textLabel_, editor_, editorNote_, buttonRow} and 1 that is the editor.
QWidget* column(std::initializer_list<QWidget*> widgets, int stretched) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (QWidget* widget : widgets) layout->addWidget(widget, i++ == stretched ? 1 : 0);
    return holder;
}

// The lines the checker names, where the teacher has something to mend: the notes
// are on lines that play as meant.
std::set<int> faultyLines(const FileCheck& check) {
    // A set, so several problems on one line mark it once. Without a report it stays empty, and no
    // line is marked.
    std::set<int> lines;
    if (check.report)
        for (const coordcheck::Problem& problem : check.report->problems)
            if (problem.line > 0 && !coordcheck::isNote(problem.kind)) lines.insert(problem.line);
    return lines;
}

}  // namespace

// The order of the members counts: editor_ is made before textLabel_, which takes it as its buddy.
// preview_ gets its callback before the widgets exist, which works because the first drawing is
// asked for by refill(), at the very end.
TasksPage::TasksPage(DeskFolders& folders, QWidget* parent)
    : QWidget(parent),
      folders_(folders),
      preview_([this](const QImage& picture) { showPicture(picture); }),
      list_(new QListWidget),
      place_(new QLabel),
      editor_(new NumberedEditor),
      textLabel_(labelFor(QStringLiteral("&Текст файла:"), editor_)),
      editorNote_(new QLabel),
      save_(new QPushButton(QStringLiteral("Со&хранить"))),
      revert_(new QPushButton(QStringLiteral("&Вернуть как было"))),
      verdict_(new QPlainTextEdit),
      pictureArea_(new QScrollArea),
      picture_(new surface::Image(nullptr, QStringLiteral("TaskPicture"))),
      pictureNote_(new QLabel) {
    list_->setAccessibleName(QStringLiteral("Уровни и задания"));
    editor_->setAccessibleName(QStringLiteral("Текст файла"));
    save_->setAccessibleName(QStringLiteral("Сохранить"));
    save_->setShortcut(QKeySequence::Save);
    revert_->setAccessibleName(QStringLiteral("Вернуть как было"));
    verdict_->setReadOnly(true);
    verdict_->setAccessibleName(QStringLiteral("Проверка файла"));
    verdict_->setTabChangesFocus(true);
    picture_->setAccessibleName(QStringLiteral("Картинка ученика"));
    place_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    place_->setAccessibleName(QStringLiteral("Файл"));
    for (QLabel* note : {editorNote_, pictureNote_}) {
        note->setWordWrap(true);
        note->hide();
    }
    pictureArea_->setWidget(picture_);
    pictureArea_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pictureArea_->setFocusPolicy(Qt::NoFocus);
    // The largest picture, the studio's plane, whole beside the text.
    pictureArea_->setMinimumWidth(505 + 4);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(save_);
    buttons->addWidget(revert_);
    buttons->addStretch();
    auto* buttonRow = new QWidget;
    buttonRow->setLayout(buttons);

    auto* top = new QSplitter;
    top->addWidget(column({labelFor(QStringLiteral("&Уровни и задания:"), list_), list_}, 1));
    top->addWidget(column({textLabel_, editor_, editorNote_, buttonRow}, 1));
    top->addWidget(column({new QLabel(QStringLiteral("Картинка ученика:")), pictureArea_, pictureNote_}, 1));
    top->setStretchFactor(0, 2);
    top->setStretchFactor(1, 2);
    top->setStretchFactor(2, 5);
    top->setSizes({255, 170, 520});
    top->setChildrenCollapsible(false);

    auto* whole = new QSplitter(Qt::Vertical);
    whole->addWidget(top);
    whole->addWidget(column({place_, labelFor(QStringLiteral("Пр&оверка:"), verdict_), verdict_}, 2));
    whole->setStretchFactor(0, 1);
    whole->setChildrenCollapsible(false);
    whole->setSizes({500, 140});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(whole);
    setTabOrder(list_, editor_);
    setTabOrder(editor_, save_);
    setTabOrder(save_, revert_);
    setTabOrder(revert_, verdict_);

    // Each edit starts the timer over: with keys at 0, 100 and 200 ms the text is judged once, at
    // about 450 ms.
    judgeSoon_.setSingleShot(true);
    judgeSoon_.setInterval(kJudgeDelayMs);
    connect(&judgeSoon_, &QTimer::timeout, this, [this] { judge(); });
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] { edited(); });
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { choose(row); });
    connect(save_, &QPushButton::clicked, this, [this] { save(); });
    connect(revert_, &QPushButton::clicked, this, [this] { revert(); });
    connect(&folders_, &DeskFolders::foldersChanged, this, [this] { refill(); });
    connect(&folders_, &DeskFolders::fileWritten, this, [this] { refill(); });
    refill();
}

// Null while row_ is -1, before the first filling, and when the list is empty. The pointer leads
// into files_, so it is dead once refill() has assigned a new list.
const TaskFile* TasksPage::chosen() const {
    return row_ >= 0 && row_ < static_cast<int>(files_.size()) ? &files_[static_cast<std::size_t>(row_)] : nullptr;
}

bool TasksPage::modified() const { return editable_ && editor_->document()->isModified(); }

void TasksPage::refill() {
    const QString was = chosen() ? chosen()->path : QString();
    files_ = taskFiles(folders_.places());
    // clear() and setCurrentRow() would otherwise call choose(), which could ask about unsaved
    // edits in the middle of the filling.
    const QSignalBlocker quiet(list_);
    list_->clear();
    int row = 0;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        list_->addItem(itemText(files_[i]));
        if (files_[i].path == was) row = static_cast<int>(i);
    }
    list_->setCurrentRow(row);
    // row_ still holds the old row here, looked up in the new list: the file counts as the same
    // only if its path stands at the same row as before. On the first filling row_ is -1, so
    // load() runs.
    const bool same = chosen() && row_ == row && chosen()->path == was;
    row_ = row;
    // Edits not saved yet stay as they are; a file changed by another page shows anew.
    if (!same || !modified()) load();
}

void TasksPage::choose(int row) {
    // Also ends the matter when a refused move is set back below, as that signal brings row_
    // itself.
    if (row == row_) return;
    if (!mayDropUnsavedWork()) {
        // Once the list has done with the click or key that moved it: set back now,
        // the list would still select the row asked for.
        QTimer::singleShot(0, this, [this] { list_->setCurrentRow(row_); });
        return;
    }
    row_ = row;
    load();
}

void TasksPage::load() {
    const TaskFile* file = chosen();
    preview_.stop();
    const EditableText text = file ? readEditableText(file->path) : EditableText{{}, QStringLiteral("Файла нет.")};
    editable_ = text.refusal.isEmpty();
    loadedText_ = text.text;
    place_->setText(file ? file->path : QString());
    editorNote_->setText(text.refusal);
    editorNote_->setVisible(!editable_);
    editor_->setReadOnly(!editable_);
    // After a save the editor already has this text; leaving it alone keeps the cursor and the
    // undo history, which setPlainText() would reset. The signal is blocked because judge() is
    // called below anyway.
    if (editor_->text() != text.text) {
        const QSignalBlocker quiet(editor_);
        editor_->setPlainText(text.text);
    }
    editor_->document()->setModified(false);
    judge();
}

void TasksPage::edited() {
    showModified();
    judgeSoon_.start();
}

void TasksPage::showModified() {
    const bool changed = modified();
    save_->setEnabled(changed);
    revert_->setEnabled(changed);
    textLabel_->setText(changed ? QStringLiteral("&Текст файла (не сохранён):") : QStringLiteral("&Текст файла:"));
}

void TasksPage::judge() {
    // load() and revert() come here directly, so a run still waiting from earlier typing is called
    // off.
    judgeSoon_.stop();
    showModified();
    const bool changed = modified();
    const TaskFile* file = chosen();
    if (!file) return;
    QString path = file->path;
    if (changed && scratch_.isValid()) {
        // The text as it would be saved; a character that cannot be saved stays in,
        // so that the checker names it on its line.
        const BytesToSave bytes = bytesToSave(editor_->text());
        preview_.stop();
        path = scratch_.filePath(QFileInfo(file->path).fileName());
        // Closed at the end of this block, which brings the buffered bytes to disk before check()
        // opens the same path.
        QFile scratch(path);
        if (scratch.open(QIODevice::WriteOnly | QIODevice::Truncate))
            scratch.write(bytes.refusal.isEmpty() ? bytes.bytes
                                                  : editor_->text().replace(u'\n', QLatin1String("\r\n")).toUtf8());
    }
    const FileCheck result = check(path, *file);
    const QString shown = (result.problemLines + QStringList{result.summary}).join(u'\n');
    // An unchanged verdict keeps its scroll position and isn't announced again at each pause in
    // the typing.
    if (verdict_->toPlainText() != shown) {
        verdict_->setPlainText(shown);
        surface::announce(result.summary, this);
    }
    editor_->markLines(faultyLines(result));
    if (result.report) {
        pictureNote_->setText(QStringLiteral("Картинку не удалось нарисовать."));  // shown if the checker fails
        preview_.draw(path, file->kind);
    } else {
        pictureNote_->setText(exists(path) ? QStringLiteral("Картинки нет: файл не прочитан.")
                                           : QStringLiteral("Картинки нет: файла ещё нет."));
        showPicture({});
    }
}

void TasksPage::showPicture(const QImage& picture) {
    picture_->setPicture(picture);
    // The scroll area goes by this size: a picture 505 wide makes the widget 505 wide, so that it
    // can be scrolled to its edge.
    picture_->setFixedSize(picture.isNull() ? QSize(1, 1) : picture.size());
    pictureNote_->setVisible(picture.isNull());
    picture_->setAccessibleDescription(picture.isNull() ? pictureNote_->text() : QString());
}

// True when the text is on disk or there was nothing to save; false when the edits are still only
// in the editor, where they stay.
bool TasksPage::save() {
    const TaskFile* file = chosen();
    if (!file || !modified()) return true;
    const BytesToSave bytes = bytesToSave(editor_->text());
    if (!bytes.refusal.isEmpty()) {
        QMessageBox::warning(this, QStringLiteral("Учительская"), bytes.refusal);
        return false;
    }
    // The program's folder, as its first start makes it, when it is not there yet.
    const QFileInfo target(file->path);
    // Makes one folder level. The result isn't looked at, since mkdir() also fails for a folder
    // already there; one that is really missing makes the replacement below fail, and the teacher
    // is told.
    QDir().mkdir(target.path());
    preview_.stop();
    if (!surface::replaceRegularFile(file->path, bytes.bytes)) {
        QMessageBox::warning(this, QStringLiteral("Учительская"),
                             QStringLiteral("Файл «%1» не сохранён: в папку «%2» нельзя записать, или файл только "
                                            "для чтения. Прежний файл остался как был.")
                                 .arg(target.fileName(), target.path()));
        return false;
    }
    // Both come before the signal: refill() runs inside it and would take a text still marked as
    // modified for unsaved work, and revert() must return to what was just saved.
    loadedText_ = editor_->text();
    editor_->document()->setModified(false);
    // The page lists its files anew on this: file goes with the old list.
    const QString written = file->path;
    emit folders_.fileWritten(written);
    return true;
}

void TasksPage::revert() {
    {
        // Lifted before judge(). Setting the whole text clears Qt's modified mark, so judge()
        // disables both buttons and checks the file on disk again.
        const QSignalBlocker quiet(editor_);
        editor_->setPlainText(loadedText_);
    }
    judge();
}

// True lets the caller leave the file. Choosing to save gives save()'s own result, so a failed
// write keeps the teacher on the file; Отмена or Esc gives false. Past the first line chosen()
// isn't null, because load() finds a text editable only when there is a file.
bool TasksPage::mayDropUnsavedWork() {
    if (!modified()) return true;
    QMessageBox ask(QMessageBox::Question, QStringLiteral("Учительская"),
                    QStringLiteral("Сохранить изменения в файле «%1»?").arg(QFileInfo(chosen()->path).fileName()),
                    QMessageBox::NoButton, this);
    QPushButton* keep = ask.addButton(QStringLiteral("Со&хранить"), QMessageBox::AcceptRole);
    QPushButton* drop = ask.addButton(QStringLiteral("&Не сохранять"), QMessageBox::DestructiveRole);
    ask.addButton(QStringLiteral("&Отмена"), QMessageBox::RejectRole);
    ask.setDefaultButton(keep);
    ask.exec();
    if (ask.clickedButton() == keep) return save();
    return ask.clickedButton() == drop;
}

}  // namespace classdesk
