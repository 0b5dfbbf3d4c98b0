/*
 * Shows the class folder in use with a verdict on who may write it, and lets the teacher choose
 * another. A choice passes through judgeClassFolder, a question if others may write, and the
 * user's settings file; then the shared DeskFolders reloads and tells its listeners. The page
 * keeps no copy of the folder: showFolder fills the widgets from DeskFolders each time.
 */
#include "classdesk/class_folder_page.h"

#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "classdesk/folder_rights.h"
#include "surface/dialogs.h"
#include "surface/error.h"
#include "surface/modal.h"
#include "surface/plane_settings_writer.h"

namespace classdesk {
namespace {

// Puts a summary before the findings. Others' write access gives the warning whether or not the
// folder is usable; an unusable folder without such access gets no summary, just its findings.
QString rightsText(const FolderRights& rights) {
    QStringList said = rights.findings;
    if (rights.usable && !rights.othersMayWrite)
        said.prepend(
            QStringLiteral("Ученики не могут писать в эту папку: менять в ней уровни и задания можете только "
                           "вы (и администратор)."));
    else if (rights.othersMayWrite)
        said.prepend(QStringLiteral("В эту папку может писать не только учитель."));
    return said.join(QStringLiteral("\n\n"));
}

}  // namespace

// The widgets are made without a parent and adopted when the layout takes them in. DeskFolders is
// held by reference and must outlive the page.
ClassFolderPage::ClassFolderPage(DeskFolders& folders, QWidget* parent)
    : QWidget(parent),
      folders_(folders),
      current_(new QLabel),
      choose_(new QPushButton(QStringLiteral("&Выбрать папку класса…"))),
      rights_(new QPlainTextEdit),
      adminLine_(new QLineEdit) {
    current_->setWordWrap(true);
    current_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    current_->setAccessibleName(QStringLiteral("Папка класса сейчас"));
    choose_->setAccessibleName(QStringLiteral("Выбрать папку класса"));
    rights_->setReadOnly(true);
    // Room for every finding about the folder and its three subfolders.
    rights_->setFixedHeight(rights_->fontMetrics().lineSpacing() * 16);
    rights_->setAccessibleName(QStringLiteral("Кто может писать в папку"));
    adminLine_->setReadOnly(true);
    adminLine_->setAccessibleName(QStringLiteral("Строка для администратора"));
    auto* copy = new QPushButton(QStringLiteral("Копировать с&троку"));
    copy->setAccessibleName(QStringLiteral("Копировать строку для администратора"));

    auto* rightsLabel = new QLabel(QStringLiteral("Кто мо&жет писать в папку:"));
    rightsLabel->setBuddy(rights_);
    auto* adminLabel = new QLabel(
        QStringLiteral("&Строка для администратора. Чтобы папку класса взяли программы учеников на всех "
                       "компьютерах, администратор записывает её в файл /etc/xdg/coordplane.conf на каждом из них; "
                       "ваш выбор здесь записан только в ваши настройки (~/.config/coordplane.conf)."));
    adminLabel->setWordWrap(true);
    adminLabel->setBuddy(adminLine_);
    auto* adminRow = new QHBoxLayout;
    adminRow->addWidget(adminLine_, 1);
    adminRow->addWidget(copy);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(current_);
    layout->addWidget(choose_, 0, Qt::AlignLeft);
    layout->addWidget(rightsLabel);
    layout->addWidget(rights_);
    layout->addWidget(adminLabel);
    layout->addLayout(adminRow);
    layout->addStretch(1);

    connect(choose_, &QPushButton::clicked, this, [this] { choose(); });
    connect(copy, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(adminLine_->text()); });
    // Follows a reload started by any page, not just by this one.
    connect(&folders_, &DeskFolders::foldersChanged, this, [this] { showFolder(); });
    showFolder();
}

// Judges the folder afresh at each call, so the verdict is as old as the last call. With no class
// folder the rights and the administrator's line are emptied, leaving nothing stale to copy.
void ClassFolderPage::showFolder() {
    const QString folder = folders_.classFolder();
    QStringList said;
    if (folder.isEmpty())
        said << QStringLiteral("Папка класса не выбрана: программы работают в ваших папках, уровни игры — в «%1».")
                    .arg(folders_.gameFolder());
    else
        said << QStringLiteral("Папка класса: «%1».").arg(folder);
    // Notices from the search for the folders are shown whether or not a class folder is set.
    said << folders_.places().notices;
    current_->setText(said.join(u'\n'));
    rights_->setPlainText(folder.isEmpty() ? QString() : rightsText(judgeClassFolder(folder)));
    adminLine_->setText(folder.isEmpty() ? QString() : administratorLine(folder));
}

// Each early return comes before the setting is written, so a cancelled, unusable or declined
// choice leaves the old folder in force.
void ClassFolderPage::choose() {
    QFileDialog dialog(this, QStringLiteral("Папка класса"),
                       folders_.classFolder().isEmpty() ? QDir::homePath() : folders_.classFolder());
    // Qt's own dialog, as the programs' file dialogs are.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (surface::runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // Cleaned before it is judged and stored, so both use one spelling: "/srv/class/../class"
    // becomes "/srv/class".
    const QString folder = QDir::cleanPath(dialog.selectedFiles().constFirst());
    const FolderRights rights = judgeClassFolder(folder);
    // An unusable folder is refused outright, while one that others may write is left to the
    // teacher's decision below.
    if (!rights.usable) {
        surface::showInformation(this, rights.findings.join(u'\n'));
        return;
    }
    if (rights.othersMayWrite &&
        !surface::askYesNo(this, rightsText(rights) + QStringLiteral("\n\nВсё равно сделать её папкой класса?")))
        return;
    try {
        surface::writeUserSetting("class_folder", folder);
    } catch (const surface::Error& error) {
        // After a failed write the page returns without a reload or a signal, still showing the
        // folder in force.
        surface::showInformation(this, error.message());
        return;
    }
    // Sent before the reload, so directly connected listeners still see the old folders here;
    // foldersChanged brings the new ones.
    emit folders_.fileWritten(surface::userSettingsFile());
    folders_.reload();
    // The reload stays silent when the same folder is chosen again, yet its permissions may have
    // changed, so the page is refreshed here too.
    showFolder();
}

}  // namespace classdesk
