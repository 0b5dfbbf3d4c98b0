/*
 * Sends each modal run to the installed driver if there is one, whose result is returned as it is;
 * otherwise it blocks in a nested event loop until the window goes away.
 */
#include "surface/modal.h"

#include <QDialog>
#include <QEvent>
#include <QEventLoop>

namespace surface {
namespace {
ModalDriver& driver() {
    static ModalDriver d;
    return d;
}

// Ends the nested loop once the window is hidden or closed.
class HideWatcher : public QObject {
public:
    HideWatcher(QWidget& w, QEventLoop& loop) : loop_(loop) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};
}  // namespace

void setModalDriver(ModalDriver d) { driver() = std::move(d); }

int runModal(QDialog& dialog) {
    if (driver()) return driver()(dialog);
    return dialog.exec();
}

int runModal(QWidget& window) {
    if (driver()) return driver()(window);
    const Qt::WindowModality before = window.windowModality();
    // Set before show(), as Qt ignores a modality change on a window already visible.
    window.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Declared after the loop it refers to, so it is destroyed first.
    HideWatcher watcher(window, loop);
    window.show();
    window.raise();
    window.activateWindow();
    loop.exec();
    window.setWindowModality(before);
    return 0;
}

}  // namespace surface
