#include "surface/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

#include "surface/application.h"
#include "surface/modal.h"

namespace surface {

namespace {
constexpr int kPreviewSide = 160;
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
    }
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
    box.setDefaultButton(QMessageBox::No);
    return runModal(box) == QMessageBox::Yes;
}

}  // namespace surface
