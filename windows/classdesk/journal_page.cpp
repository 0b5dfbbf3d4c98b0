/*
 * Reads a folder of pupils' journal files on a background thread and shows the result as a table
 * that can be saved as CSV. A reading goes from reload() to present(), which stores it in
 * reading_, and on through fillTaskChoice() to showTable(). The days are handed to the reader, so
 * changing them starts a new reading; the task merely picks columns of the reading already held. A
 * new reading cancels those before it, and the export takes its columns from the same choice as
 * the table.
 */
#include "classdesk/journal_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include "classdesk/desk_folders.h"
#include "coordcheck/journal_text.h"
#include "coordcheck/output_file.h"
#include "surface/file_replacement.h"
#include "surface/plane_settings.h"

namespace classdesk {
namespace {

// The buddy gives the label's & letter its effect: Alt with that letter moves the focus to the
// field. The label has no parent here and gets one from the page's layouts.
QLabel* labelFor(const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setBuddy(buddy);
    return label;
}

// The task without the words that tell its files apart: the choice takes them all.
QString taskNameOnly(coordcheck::JournalTask task) {
    // The task came by value, so setting variants to 1 leaves the table's own entry as it was.
    task.variants = 1;
    return coordcheck::journalTaskTitle(task);
}

}  // namespace

// reading_ starts as an empty reading, so that methods looking into its table work before the
// first real one arrives. Initial states are set before the signals are connected, so that they
// start no reading of their own; takeSettingsFolder() at the end starts the first.
JournalPage::JournalPage(DeskFolders& folders, QWidget* parent)
    : QWidget(parent),
      folders_(folders),
      folder_(new QLineEdit),
      choose_(new QPushButton(QStringLiteral("В&ыбрать папку…"))),
      allDays_(new QCheckBox(QStringLiteral("За &все дни"))),
      from_(new QDateEdit(QDate::currentDate().addMonths(-1))),
      to_(new QDateEdit(QDate::currentDate())),
      task_(new QComboBox),
      reload_(new QPushButton(QStringLiteral("&Обновить"))),
      table_(new QTableWidget),
      summary_(new QLabel),
      export_(new QPushButton(QStringLiteral("Сохранить для &электронной таблицы…"))),
      reloadSoon_(new QTimer(this)),
      reading_(std::make_unique<coordcheck::JournalReading>()) {
    // Each change of date starts this timer anew: three changes less than 400 ms apart give one
    // reading, 400 ms after the last.
    reloadSoon_->setSingleShot(true);
    reloadSoon_->setInterval(400);
    folder_->setAccessibleName(QStringLiteral("Папка журнала"));
    choose_->setAccessibleName(QStringLiteral("Выбрать папку журнала"));
    allDays_->setChecked(true);
    for (QDateEdit* day : {from_, to_}) {
        day->setCalendarPopup(true);
        day->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // Agrees with the box ticked above, whose handler is connected later and so does not do
        // this.
        day->setEnabled(false);
    }
    from_->setAccessibleName(QStringLiteral("С какого дня"));
    to_->setAccessibleName(QStringLiteral("По какой день"));
    task_->setAccessibleName(QStringLiteral("Задание"));
    task_->view()->setAccessibleName(QStringLiteral("Задания журнала"));
    table_->setAccessibleName(QStringLiteral("Журнал класса"));
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    summary_->setWordWrap(true);
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    export_->setAccessibleName(QStringLiteral("Сохранить журнал для электронной таблицы"));

    auto* days = new QHBoxLayout;
    days->addWidget(allDays_);
    days->addSpacing(12);
    days->addWidget(labelFor(QStringLiteral("с"), from_));
    days->addWidget(from_);
    days->addWidget(labelFor(QStringLiteral("по"), to_));
    days->addWidget(to_);
    days->addStretch(1);

    auto* filters = new QGridLayout;
    filters->addWidget(labelFor(QStringLiteral("Папк&а журнала:"), folder_), 0, 0);
    filters->addWidget(folder_, 0, 1);
    filters->addWidget(choose_, 0, 2);
    filters->addWidget(new QLabel(QStringLiteral("Дни:")), 1, 0);
    filters->addLayout(days, 1, 1);
    filters->addWidget(reload_, 1, 2);
    filters->addWidget(labelFor(QStringLiteral("За&дание:"), task_), 2, 0);
    filters->addWidget(task_, 2, 1, 1, 2);
    filters->setColumnStretch(1, 1);

    auto* legend = new QLabel(
        QStringLiteral("В клетке: «2 1:35» — закончено, в лучшей попытке 2 промаха и 1 мин 35 с; «нет» — начато, но не "
                       "закончено; «-» — не начато. Лучшая попытка — законченная, с наименьшим числом промахов, из них "
                       "быстрейшая. Наведите мышь на столбец, чтобы увидеть задание."));
    legend->setWordWrap(true);
    auto* said = new QVBoxLayout;
    said->addWidget(legend);
    said->addWidget(summary_);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(said, 1);
    bottom->addWidget(export_, 0, Qt::AlignTop);

    auto* page = new QVBoxLayout(this);
    page->addLayout(filters);
    page->addWidget(table_, 1);
    page->addLayout(bottom);

    connect(choose_, &QPushButton::clicked, this, &JournalPage::chooseFolder);
    // editingFinished also comes when the field merely loses the focus. isModified() tells the
    // user's edits from setText(), which clears it, so leaving an untouched field does not read
    // the journal again.
    connect(folder_, &QLineEdit::editingFinished, this, [this] {
        if (!reading_ || folder_->isModified()) reload();
        folder_->setModified(false);
    });
    connect(reload_, &QPushButton::clicked, this, &JournalPage::reload);
    connect(allDays_, &QCheckBox::toggled, this, [this](bool all) {
        from_->setEnabled(!all);
        to_->setEnabled(!all);
        reload();
    });
    connect(reloadSoon_, &QTimer::timeout, this, &JournalPage::reload);
    connect(from_, &QDateEdit::dateChanged, reloadSoon_, qOverload<>(&QTimer::start));
    connect(to_, &QDateEdit::dateChanged, reloadSoon_, qOverload<>(&QTimer::start));
    connect(task_, &QComboBox::currentIndexChanged, this, &JournalPage::showTable);
    connect(export_, &QPushButton::clicked, this, &JournalPage::exportTable);
    connect(&folders_, &DeskFolders::foldersChanged, this, &JournalPage::takeSettingsFolder);
    takeSettingsFolder();
}

// Runs at the start and whenever the desk's folders change; a full path in the settings then
// replaces a folder chosen by hand. Without one the field keeps its text, and the reading is still
// started, so an empty field ends in the prompt to name a folder.
void JournalPage::takeSettingsFolder() {
    const surface::ConfiguredFolder named =
        surface::configuredJournalFolder(surface::settingsFolders(folders_.installSettings()));
    // A relative path would be read from wherever the desk was started, as the
    // programs never take it.
    if (named.named() && named.isFullPath()) folder_->setText(named.folder);
    reload();
}

// The readers use nothing of the page, but a QThread must not be deleted while it runs, hence the
// wait. A reader still listed here has not had its finished handler run, as that takes it off the
// list, so it is deleted once.
JournalPage::~JournalPage() {
    for (auto& [thread, stop] : readers_) {
        *stop = true;
        thread->wait();
        delete thread;
    }
}

// A default JournalDays sets no limit on the days; the dates in the disabled fields are then
// ignored.
coordcheck::JournalDays JournalPage::chosenDays() const {
    if (allDays_->isChecked()) return {};
    return {from_->date(), to_->date()};
}

// Gives column numbers of reading_->table. «Все задания» carries no data, so its empty list stands
// for all columns. The numbers fit the reading the choice was filled from, which is why present()
// fills it again as soon as reading_ changes.
std::vector<int> JournalPage::chosenTasks() const {
    const QVariantList chosen = task_->currentData().toList();
    if (chosen.isEmpty()) return coordcheck::allJournalTasks(reading_->table);
    std::vector<int> tasks;
    for (const QVariant& task : chosen) tasks.push_back(task.toInt());
    return tasks;
}

// Does not wait for the readers it cancels: they stay in readers_ until their finished handlers
// run. Stopping the timer drops a delayed reading, since this one already takes the dates as they
// are now.
void JournalPage::reload() {
    reloadSoon_->stop();
    for (auto& reader : readers_) *reader.second = true;
    const QString folder = folder_->text().trimmed();
    if (folder.isEmpty()) {
        present(std::make_unique<coordcheck::JournalReading>());
        // Set after present(), which writes a summary of its own.
        summary_->setText(QStringLiteral("Укажите папку журнала: в ней файлы учеников *.tsv."));
        return;
    }
    summary_->setText(QStringLiteral("Журнал читается…"));
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // Both the thread and the finished handler hold this place for the result, so it outlives
    // whichever lets go first.
    auto result = std::make_shared<std::unique_ptr<coordcheck::JournalReading>>();
    // The folder and days are copied out of the widgets here, in the window's thread; the reader
    // must not touch widgets.
    QThread* thread = QThread::create([folder, days = chosenDays(), stop, result] {
        *result = std::make_unique<coordcheck::JournalReading>(coordcheck::readJournal(folder, days, stop.get()));
    });
    readers_.emplace_back(thread, stop);
    // Connected before start(), so that a very short reading cannot end unheard. With the page as
    // context the handler runs in the page's thread, where changing readers_ and the table is
    // allowed.
    connect(thread, &QThread::finished, this, [this, thread, stop, result] {
        std::erase_if(readers_, [thread](const auto& reader) { return reader.first == thread; });
        thread->deleteLater();
        // The flag decides, not the order of finishing: a cancelled reading that still ran to its
        // end is dropped and cannot replace a newer one.
        if (!*stop) present(std::move(*result));
    });
    thread->start();
}

// Takes over the reading. reading_ must be set first, because filling the choice and the table
// both read from it. An empty table leaves nothing to export, so the button goes off.
void JournalPage::present(std::unique_ptr<coordcheck::JournalReading> reading) {
    reading_ = std::move(reading);
    fillTaskChoice();
    QStringList said = coordcheck::journalReadingLines(*reading_);
    if (reading_->table.isEmpty()) said.prepend(QStringLiteral("В журнале нет ни одной записи за эти дни."));
    summary_->setText(said.join(u'\n'));
    export_->setEnabled(!reading_->table.isEmpty());
}

void JournalPage::fillTaskChoice() {
    // The choice stays on the same task when the table is read again.
    const QString kept = task_->currentIndex() > 0 ? task_->currentText() : QString();
    // clear() and addItem() change the current index, which would draw the table from a
    // half-filled choice. The signals are held back and showTable() is called once at the end.
    const QSignalBlocker quiet(task_);
    task_->clear();
    task_->addItem(QStringLiteral("Все задания"));
    const std::vector<coordcheck::JournalTask>& tasks = reading_->table.tasks();
    // Neighbouring columns of the same program and task become one entry that carries all their
    // numbers. If columns 0 and 1 are two variants of one task and column 2 is another task, the
    // entries carry [0, 1] and [2].
    for (size_t first = 0; first < tasks.size();) {
        QVariantList columns;
        size_t end = first;
        for (; end < tasks.size() && tasks[end].program == tasks[first].program && tasks[end].task == tasks[first].task;
             ++end)
            columns << int(end);
        task_->addItem(taskNameOnly(tasks[first]), columns);
        first = end;
    }
    // findText() gives -1 when the kept task is gone from the new reading or none was kept; max()
    // turns that into 0, «Все задания».
    task_->setCurrentIndex(std::max(0, task_->findText(kept)));
    showTable();
}

// Rebuilds the table from reading_. A shown column and a column of the journal differ once a task
// is chosen: with tasks [3, 4], shown column 0 takes its label, title and cells from journal
// column 3.
void JournalPage::showTable() {
    const coordcheck::JournalTable& table = reading_->table;
    const std::vector<int> tasks = chosenTasks();
    const QStringList labels = coordcheck::journalColumnLabels(table);
    // Deletes the old items and headers but keeps the dimensions, so both counts are set anew.
    table_->clear();
    table_->setRowCount(int(table.pupils().size()));
    table_->setColumnCount(int(tasks.size()));
    for (int column = 0; column < int(tasks.size()); ++column) {
        auto* header = new QTableWidgetItem(labels[tasks[size_t(column)]]);
        const QString title = coordcheck::journalTaskTitle(table.tasks()[size_t(tasks[size_t(column)])]);
        header->setToolTip(title);
        header->setData(Qt::AccessibleTextRole, title);
        table_->setHorizontalHeaderItem(column, header);
    }
    for (int row = 0; row < int(table.pupils().size()); ++row) {
        table_->setVerticalHeaderItem(row,
                                      new QTableWidgetItem(coordcheck::journalPupilTitle(table.pupils()[size_t(row)])));
        for (int column = 0; column < int(tasks.size()); ++column) {
            const coordcheck::JournalCell& cell = table.cell(row, tasks[size_t(column)]);
            auto* item = new QTableWidgetItem(coordcheck::journalCellText(cell));
            item->setData(Qt::AccessibleTextRole, coordcheck::journalCellSpoken(cell));
            item->setTextAlignment(Qt::AlignCenter);
            table_->setItem(row, column, item);
        }
    }
}

// Cancelling gives an empty string and changes nothing. setText() does not emit editingFinished,
// so the reading is started here.
void JournalPage::chooseFolder() {
    const QString chosen = QFileDialog::getExistingDirectory(this, QStringLiteral("Папка журнала"), folder_->text());
    if (chosen.isEmpty()) return;
    folder_->setText(chosen);
    reload();
}

// Saves the reading in hand without reading the journal again. A refusal or a failed write is
// reported and leaves the summary as it was.
void JournalPage::exportTable() {
    QFileDialog dialog(this, QStringLiteral("Сохранить журнал для электронной таблицы"), QString(),
                       QStringLiteral("Таблица CSV (*.csv)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets .csv.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString out = dialog.selectedFiles().constFirst();
    // The journal's own files are looked up so that whyNotToReplace() can refuse a target that
    // would overwrite a pupil's file.
    const QStringList inputs = coordcheck::findJournalFiles(folder_->text().trimmed()).files;
    if (const std::optional<QString> why = coordcheck::whyNotToReplace(out, inputs)) {
        QMessageBox::warning(this, QStringLiteral("Журнал не сохранён"), *why);
        return;
    }
    if (!surface::replaceRegularFile(out, coordcheck::journalCsv(reading_->table, chosenTasks()))) {
        QMessageBox::warning(this, QStringLiteral("Журнал не сохранён"),
                             QStringLiteral("Таблицу не удалось записать в %1.").arg(out));
        return;
    }
    // Added below the notes on the reading, which stay in view until the next reload() replaces
    // them.
    summary_->setText(summary_->text() + u'\n' + QStringLiteral("Таблица записана в %1.").arg(out));
}

}  // namespace classdesk
