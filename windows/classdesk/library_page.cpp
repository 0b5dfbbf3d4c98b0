/*
 * Lists pictures from several sources under headings and puts the chosen one on a level of the
 * game. refill() rebuilds pictures_ and the tree together, and each picture's item holds its index
 * in that vector; showCopies() does the same for copies_ and its list, row by row. Putting a
 * picture and restoring a copy both go through place(). When place() changes a level it emits
 * fileWritten, which this page also listens to, so pictures_ and copies_ can be replaced in the
 * middle of that call.
 */
#include "classdesk/library_page.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "classdesk/picture_view.h"
#include "coordcheck/level_picture.h"
#include "coordcheck/russian_text.h"
#include "surface/dialogs.h"
#include "surface/error.h"

namespace classdesk {
namespace {

// The game's board as the checker's picture of a level has it.
constexpr QSize kBoard(425, 425);

// The shipped files, found beside the program as the install puts them (the build
// tree mirrors that).
QString besideProgram(const char* relative) {
    // Starts from the program's own folder and not the working directory, so it does not matter
    // where the desk was started; cleanPath() folds any «..» in the relative part.
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(relative));
}

// Pictures are added source by source, and this order matters: refill() opens a new heading
// wherever the source differs from the one before, so mixed sources would repeat headings.
std::vector<LibraryPicture> allPictures(const DeskFolders& folders) {
    const QString library = besideProgram(LIBRARY_FROM_PROGRAMS);
    std::vector<LibraryPicture> pictures =
        readPictureIndex(library + QStringLiteral("/game-levels.tsv"), besideProgram(GAME_DATA_FROM_PROGRAMS),
                         PictureSource::ShippedLevel)
            .pictures;
    for (const LibraryPicture& picture :
         readPictureIndex(library + QStringLiteral("/library.tsv"), library, PictureSource::Library).pictures)
        pictures.push_back(picture);
    const DeskPlaces& places = folders.places();
    for (const LibraryPicture& picture :
         teacherDrawings({places.studioFolder, places.exercisesFolder(), places.gameFolder}))
        pictures.push_back(picture);
    return pictures;
}

// A source without a case of its own falls under the teacher's drawings.
QString groupName(PictureSource source) {
    switch (source) {
        case PictureSource::ShippedLevel: return QStringLiteral("Уровни игры");
        case PictureSource::Library: return QStringLiteral("Библиотека");
        default: return QStringLiteral("Ваши рисунки из студии");
    }
}

// Russian needs three forms: 1 точка, 3 точки, 5 точек.
QString pointsText(int points) {
    return coordcheck::counted(points, QStringLiteral("точка"), QStringLiteral("точки"), QStringLiteral("точек"));
}

}  // namespace

// put_ has no caption yet: showCopies() writes it with the level's number. The signals are
// connected once the controls are set up, and refill() at the end fills both halves of the page.
LibraryPage::LibraryPage(DeskFolders& folders, QWidget* parent)
    : QWidget(parent),
      folders_(folders),
      list_(new QTreeWidget),
      picture_(new PictureView(kBoard)),
      about_(new QLabel),
      level_(new QSpinBox),
      put_(new QPushButton),
      copyList_(new QListWidget),
      restore_(new QPushButton(QStringLiteral("&Вернуть на уровень"))),
      status_(new QLabel) {
    list_->setColumnCount(3);
    list_->setHeaderLabels({QStringLiteral("Рисунок"), QStringLiteral("Точек"), QStringLiteral("Что отрабатывает")});
    list_->setAccessibleName(QStringLiteral("Рисунки"));
    // Together with the next line this keeps the groups open: no arrows are drawn and a heading
    // cannot be collapsed.
    list_->setRootIsDecorated(false);
    list_->setItemsExpandable(false);
    list_->setAllColumnsShowFocus(true);
    list_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    picture_->setAccessibleName(QStringLiteral("Картинка рисунка"));
    about_->setWordWrap(true);
    about_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The range keeps the level number valid for all that read it, so they do not check it again.
    level_->setRange(1, kLevels);
    level_->setValue(1);
    level_->setAccessibleName(QStringLiteral("Номер уровня"));
    copyList_->setAccessibleName(QStringLiteral("Прежние файлы уровня"));
    restore_->setAccessibleName(QStringLiteral("Вернуть прежний файл на уровень"));
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->setAccessibleName(QStringLiteral("Что сделано"));

    auto* listLabel = new QLabel(QStringLiteral("&Рисунки:"));
    listLabel->setBuddy(list_);
    auto* left = new QVBoxLayout;
    left->addWidget(listLabel);
    left->addWidget(list_);

    auto* levelLabel = new QLabel(QStringLiteral("&Уровень:"));
    levelLabel->setBuddy(level_);
    auto* levelRow = new QHBoxLayout;
    levelRow->addWidget(levelLabel);
    levelRow->addWidget(level_);
    levelRow->addWidget(put_, 1);
    auto* copiesLabel = new QLabel(QStringLiteral("Прежние &файлы уровня (их можно вернуть):"));
    copiesLabel->setBuddy(copyList_);
    auto* right = new QVBoxLayout;
    right->addWidget(picture_, 0, Qt::AlignHCenter);
    right->addWidget(about_);
    right->addLayout(levelRow);
    right->addWidget(copiesLabel);
    right->addWidget(copyList_, 1);
    right->addWidget(restore_, 0, Qt::AlignLeft);
    right->addWidget(status_);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    connect(list_, &QTreeWidget::currentItemChanged, this, [this] { showChosen(); });
    connect(level_, &QSpinBox::valueChanged, this, [this] { showCopies(); });
    connect(put_, &QPushButton::clicked, this, [this] { putChosen(); });
    // The row is -1 when no copy is current, and there is then nothing to restore.
    connect(copyList_, &QListWidget::currentRowChanged, this,
            [this] { restore_->setEnabled(copyList_->currentRow() >= 0); });
    connect(restore_, &QPushButton::clicked, this, [this] { restoreChosen(); });
    connect(&folders_, &DeskFolders::foldersChanged, this, [this] { refill(); });
    // Another page may have saved a level, or a drawing among the teacher's own.
    connect(&folders_, &DeskFolders::fileWritten, this, [this](const QString& path) {
        if (path.endsWith(QLatin1String(".txt"))) refill();
    });
    refill();
}

// Reads all sources again and keeps the same picture chosen where it is still there. The path is
// copied first, since the pointer from chosen() leads into pictures_ and is void once that is
// replaced.
void LibraryPage::refill() {
    const LibraryPicture* before = chosen();
    const QString kept = before ? before->path : QString();
    pictures_ = allPictures(folders_);
    list_->clear();
    QTreeWidgetItem* group = nullptr;
    QTreeWidgetItem* current = nullptr;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const LibraryPicture& picture = pictures_[i];
        // The test for the first picture also keeps pictures_[i - 1] from reaching before the
        // start.
        if (i == 0 || picture.source != pictures_[i - 1].source) {
            group = new QTreeWidgetItem(list_, {groupName(picture.source)});
            // Enabled but not selectable, so that a heading is not picked as a picture.
            group->setFlags(Qt::ItemIsEnabled);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            group->setExpanded(true);
        }
        auto* item = new QTreeWidgetItem(group, {picture.name, QString::number(picture.points), picture.practises});
        // The index holds until the next refill(), which replaces the items along with the vector.
        item->setData(0, Qt::UserRole, qulonglong(i));
        item->setToolTip(2, picture.practises);
        // The first picture is the fallback and a match with the kept path overrides it: if the
        // third picture matches, current is the first item for two rounds and then the third.
        if (!current || picture.path == kept) current = item;
    }
    if (current) list_->setCurrentItem(current);
    // Needed when the list came out empty: no item becomes current then, and the old picture would
    // stay beside an empty list.
    showChosen();
    showCopies();
}

// Null when nothing is current or a heading is, as headings carry no index. The pointer leads into
// pictures_, so it must not be kept across a refill().
const LibraryPicture* LibraryPage::chosen() const {
    const QTreeWidgetItem* item = list_->currentItem();
    const QVariant index = item ? item->data(0, Qt::UserRole) : QVariant();
    return index.isValid() && index.toULongLong() < pictures_.size() ? &pictures_[index.toULongLong()] : nullptr;
}

// The line reads «Дом», 12 точек: and then what the picture practises; with nothing to practise it
// ends after the points. The same line describes the image to a screen reader.
void LibraryPage::showChosen() {
    const LibraryPicture* picture = chosen();
    put_->setEnabled(picture != nullptr);
    if (!picture) {
        picture_->setPicture({});
        about_->clear();
        return;
    }
    // Drawn from the file at each choice, so a drawing changed on disk shows as it is now.
    picture_->setPicture(coordcheck::drawLevelPicture(picture->path));
    QString about = QStringLiteral("«%1», %2").arg(picture->name, pointsText(picture->points));
    if (!picture->practises.isEmpty()) about += QStringLiteral(": ") + picture->practises;
    about_->setText(about + u'.');
    picture_->setAccessibleDescription(about_->text());
}

// Brings the button's caption and the list of copies in line with the level number, and runs again
// after each placement, which may have added a copy.
void LibraryPage::showCopies() {
    const int level = level_->value();
    put_->setText(QStringLiteral("По&ставить на уровень %1").arg(level));
    // The caption has an & inside a word for its shortcut; the accessible name gives the words
    // without it.
    put_->setAccessibleName(QStringLiteral("Поставить рисунок на уровень %1").arg(level));
    copies_ = keptCopies(folders_.gameFolder(), level);
    copyList_->clear();
    for (const KeptCopy& copy : copies_)
        copyList_->addItem(QStringLiteral("%1 — %2").arg(copy.when.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                                                         QFileInfo(copy.path).fileName()));
    restore_->setEnabled(false);
}

// Puts a file on the level now set, whether it is a picture from the list or a kept copy. The
// outcome goes to the status line: nothing changed, changed with no earlier file kept, or changed
// with the name of the copy. A surface::Error is shown there and in a dialog, and the copies are
// listed again in either case.
void LibraryPage::place(const QString& picture, const QString& name) {
    const int level = level_->value();
    try {
        const Placement placed = putOnLevel(folders_.gameFolder(), level, picture);
        if (!placed.changed)
            status_->setText(QStringLiteral("На уровне %1 уже этот рисунок: ничего не изменилось.").arg(level));
        else if (placed.keptCopy.isEmpty())
            status_->setText(QStringLiteral("Рисунок «%1» стал уровнем %2.").arg(name, QString::number(level)));
        else
            status_->setText(QStringLiteral("Рисунок «%1» стал уровнем %2. Прежний файл уровня сохранён как «%3».")
                                 .arg(name, QString::number(level), QFileInfo(placed.keptCopy).fileName()));
        // Must come after the last use of picture and name: from putChosen() they refer into
        // pictures_, which refill() may replace during this signal.
        if (placed.changed) emit folders_.fileWritten(QDir(folders_.gameFolder()).filePath(levelFileName(level)));
    } catch (const surface::Error& error) {
        status_->setText(error.message());
        surface::showInformation(this, error.message());
    }
    showCopies();
}

void LibraryPage::putChosen() {
    if (const LibraryPicture* picture = chosen()) place(picture->path, picture->name);
}

// Restoring is an ordinary placement with the copy as the picture, so the file it displaces is
// treated just as in putChosen().
void LibraryPage::restoreChosen() {
    const int row = copyList_->currentRow();
    if (row < 0 || row >= int(copies_.size())) return;
    // Copied by value, because place() refreshes copies_ while the path is still needed here.
    const KeptCopy copy = copies_[std::size_t(row)];
    place(copy.path, QFileInfo(copy.path).fileName());
}

}  // namespace classdesk
