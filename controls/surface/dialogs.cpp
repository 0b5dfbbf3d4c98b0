#include "surface/dialogs.h"

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "surface/application.h"
#include "surface/modal.h"

namespace surface {

namespace {
constexpr int kPreviewSide = 160;
constexpr int kDialogWidth = 780;
// Larger pictures are not read for a preview: it would hold the dialog up.
constexpr qint64 kMostPreviewedPixels = 16 * 1024 * 1024;

// The preview pane beside the file list: the highlighted picture fitted into a
// square, and its size in pixels below it.
class PicturePreview : public QFrame {
public:
    explicit PicturePreview(QWidget* parent) : QFrame(parent) {
        setObjectName(QStringLiteral("PicturePreview"));
        picture_.setObjectName(QStringLiteral("PicturePreviewImage"));
        picture_.setFixedSize(kPreviewSide + 4, kPreviewSide + 4);
        picture_.setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        picture_.setAlignment(Qt::AlignCenter);
        size_.setObjectName(QStringLiteral("PicturePreviewSize"));
        size_.setAlignment(Qt::AlignCenter);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(&picture_);
        layout->addWidget(&size_);
        layout->addStretch();
    }

    void showFile(const QString& path) {
        picture_.clear();
        size_.clear();
        if (!QFileInfo(path).isFile()) return;  // folders, devices and pipes are never read
        QImageReader reader(path);
        const QSize full = reader.size();
        if (!full.isValid()) return;
        size_.setText(QStringLiteral("%1 \u00D7 %2").arg(full.width()).arg(full.height()));
        if (qint64(full.width()) * full.height() > kMostPreviewedPixels) return;
        if (full.width() > kPreviewSide || full.height() > kPreviewSide)
            reader.setScaledSize(full.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio));
        const QImage image = reader.read();
        if (!image.isNull()) picture_.setPixmap(QPixmap::fromImage(image));
    }

private:
    QLabel picture_;
    QLabel size_;
};

// The folder the program runs in, by a name that leads the system back to it. Qt
// reads names as UTF-8, so a name in another character set (a share mounted with
// Windows-1251, say) comes back from Qt changed and names no folder; the dialog would
// then open somewhere else, and a bare name typed in it would be saved there. The
// kernel's own name of the working folder always leads to it.
QString runFolder() {
    const QString current = QDir::currentPath();
    char* real = ::getcwd(nullptr, 0);
    const bool roundTrips = real && QFile::encodeName(current) == QByteArray(real);
    std::free(real);
    return roundTrips ? current : QStringLiteral("/proc/self/cwd");
}

// The list's size, type and date columns take the width of their Russian texts
// («62 байта», «Простой текстовый документ»), which Qt's fixed widths cut off; the
// name column gets what is left and scrolls sideways if need be.
void fitDetailColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list) return;
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    // Wide enough for the four columns beside the side bar, within the studio's
    // 800 pixels.
    dialog.resize(std::max(dialog.width(), kDialogWidth), dialog.height());
}

void addPicturePreview(QFileDialog& dialog, const QString& shownFile) {
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid) return;
    auto* preview = new PicturePreview(&dialog);
    grid->addWidget(preview, 1, grid->columnCount(), 1, 1);
    QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreview::showFile);
    preview->showFile(shownFile);
}
}  // namespace

FileDialog::FileDialog(QWidget* owner, Kind kind, const QString& name) : owner_(owner), kind_(kind), name_(name) {}

QStringList FileDialog::qtFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList result;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString description = parts[i];
        result << (description.contains(QLatin1Char('(')) ? description
                                                          : description + QStringLiteral(" (%1)").arg(patterns));
    }
    return result;
}

bool FileDialog::execute() {
    QFileDialog dialog(owner_);
    dialog.setObjectName(name_);
    // Qt's own dialog looks and works the same everywhere, and the window tests can
    // drive it.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool saving = kind_ != Kind::Open;
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (saving) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QStringList filters = qtFilters(filter);
    dialog.setNameFilters(filters);
    // The extension follows the filter chosen, while the user changes it and again
    // at the end, so that the name reported is the one the chosen filter makes.
    const auto useFilter = [&](const QString& chosen) {
        const QString own = filterDefaultExts.value(filters.indexOf(chosen));
        dialog.setDefaultSuffix(own.isEmpty() ? defaultExt : own);
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useFilter);
    if (filterIndex >= 1 && filterIndex <= filters.size()) dialog.selectNameFilter(filters[filterIndex - 1]);
    useFilter(dialog.selectedNameFilter());
    if (!fileName.isEmpty()) {
        const QFileInfo previous(fileName);
        dialog.setDirectory(previous.absolutePath());
        dialog.selectFile(previous.fileName());
    } else {
        // Not the folder some Qt dialog visited last, in this program or another.
        dialog.setDirectory(runFolder());
    }
    fitDetailColumns(dialog);
    if (kind_ == Kind::SavePicture) addPicturePreview(dialog, fileName);
    if (runModal(dialog) != QDialog::Accepted) return false;
    useFilter(dialog.selectedNameFilter());
    if (dialog.selectedFiles().isEmpty()) return false;
    filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    fileName = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
    return true;
}

void showInformation(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, Application::title(), text, QMessageBox::Ok, parent);
    // A message may quote a path or a line of a file: "<b>" in it is shown, not obeyed.
    box.setTextFormat(Qt::PlainText);
    runModal(box);
}

bool askYesNo(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, Application::title(), text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setTextFormat(Qt::PlainText);  // a file's name is shown as it is written
    box.setDefaultButton(QMessageBox::No);
    return runModal(box) == QMessageBox::Yes;
}

}  // namespace surface
