#include "classdesk/tasks_page.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "coordcheck/file_check.h"

namespace classdesk {
namespace {

QString shortVerdict(const TaskFile& file, const coordcheck::FileCheck& check) {
    if (!QFileInfo(file.path).exists() && !QFileInfo(file.path).isSymLink()) return QStringLiteral("нет файла");
    switch (check.status) {
        case coordcheck::CheckStatus::PlaysAsMeant: return QStringLiteral("всё в порядке");
        case coordcheck::CheckStatus::HasProblems: return QStringLiteral("есть проблемы");
        default: return QStringLiteral("не прочитан");
    }
}

coordcheck::FileCheck check(const TaskFile& file) {
    return coordcheck::checkFile(file.path, file.kind, QFileInfo(file.path).fileName());
}

}  // namespace

TasksPage::TasksPage(DeskFolders& folders, QWidget* parent)
    : QWidget(parent), folders_(folders), list_(new QListWidget), place_(new QLabel), verdict_(new QPlainTextEdit) {
    list_->setAccessibleName(QStringLiteral("Уровни и задания"));
    verdict_->setReadOnly(true);
    verdict_->setAccessibleName(QStringLiteral("Проверка файла"));
    verdict_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    place_->setWordWrap(true);
    place_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* listLabel = new QLabel(QStringLiteral("&Уровни и задания:"));
    listLabel->setBuddy(list_);
    auto* left = new QWidget;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(listLabel);
    leftLayout->addWidget(list_);

    auto* verdictLabel = new QLabel(QStringLiteral("&Проверка:"));
    verdictLabel->setBuddy(verdict_);
    auto* right = new QWidget;
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(place_);
    rightLayout->addWidget(verdictLabel);
    rightLayout->addWidget(verdict_);

    auto* splitter = new QSplitter;
    splitter->addWidget(left);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);

    connect(list_, &QListWidget::currentRowChanged, this, [this] { showChosen(); });
    connect(&folders_, &DeskFolders::foldersChanged, this, [this] { refill(); });
    connect(&folders_, &DeskFolders::fileWritten, this, [this] { refill(); });
    refill();
}

void TasksPage::refill() {
    const int row = list_->currentRow();
    files_ = taskFiles(folders_.places());
    list_->clear();
    for (const TaskFile& file : files_) {
        const QString name = QFileInfo(file.path).fileName();
        const QString label =
            file.kind == coordcheck::FileKind::Level ? QStringLiteral("%1 (%2)").arg(file.title, name) : file.title;
        list_->addItem(QStringLiteral("%1 — %2").arg(label, shortVerdict(file, check(file))));
    }
    list_->setCurrentRow(row >= 0 && row < list_->count() ? row : 0);
}

void TasksPage::showChosen() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(files_.size())) {
        place_->clear();
        verdict_->clear();
        return;
    }
    const TaskFile& file = files_[static_cast<std::size_t>(row)];
    place_->setText(file.path);
    const coordcheck::FileCheck result = check(file);
    verdict_->setPlainText((result.problemLines + QStringList{result.summary}).join(u'\n'));
}

}  // namespace classdesk
