/*
 * Runs file choosers and information boxes modally, each built afresh on the stack. A FileDialog
 * keeps its settings between runs: execute hands them to a new Qt dialog and stores the accepted
 * path in fileName, where the next run starts.
 */
#include "surface/dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include "surface/application.h"
#include "surface/modal.h"

namespace surface {

FileDialog::FileDialog(QWidget* owner, Kind kind, const QString& name) : owner_(owner), kind_(kind), name_(name) {}

// "Text|*.txt;*.dat" becomes "Text (*.txt *.dat)". A description that already has a bracket stays
// as it is, and a last part without a partner is dropped.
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
    dialog.setAcceptMode(kind_ == Kind::Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(kind_ == Kind::Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // An existing name is accepted without a question; a caller that wants one must ask it.
    if (kind_ == Kind::Save) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(qtFilters(filter));
    if (!defaultExt.isEmpty()) dialog.setDefaultSuffix(defaultExt);
    if (!fileName.isEmpty()) {
        const QFileInfo previous(fileName);
        dialog.setDirectory(previous.absolutePath());
        dialog.selectFile(previous.fileName());
    }
    // Cancelling leaves fileName as it was.
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    fileName = QFileInfo(dialog.selectedFiles().first()).absoluteFilePath();
    return true;
}

void showInformation(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, Application::title(), text, QMessageBox::Ok, parent);
    runModal(box);
}

}  // namespace surface
