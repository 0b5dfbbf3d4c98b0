#pragma once
// Every modal window of the programs (dialogs, message boxes, modally shown forms)
// is run through here. Tests install a driver that plays the user's part on the real
// window instead of blocking in a nested event loop.
#include <QWidget>
#include <functional>

namespace surface {

// Receives the window about to be shown modally; returns its result code.
using ModalDriver = std::function<int(QWidget& window)>;
void setModalDriver(ModalDriver driver);  // empty: block as usual

// Runs a dialog (QDialog::exec) or hands it to the driver.
int runModal(class QDialog& dialog);
// Shows a top-level widget modally until it is hidden, or hands it to the driver.
int runModal(QWidget& window);

}  // namespace surface
