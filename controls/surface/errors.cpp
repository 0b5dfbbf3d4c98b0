#include "surface/errors.h"

#include <QMessageBox>

#include "surface/application.h"
#include "surface/modal.h"

namespace surface {
namespace {
ErrorReporter& customReporter() {
    static ErrorReporter reporter;
    return reporter;
}
}  // namespace

void setErrorReporter(ErrorReporter reporter) { customReporter() = std::move(reporter); }

void reportError(const QString& message) {
    if (customReporter()) {
        customReporter()(message);
        return;
    }
    QMessageBox box(QMessageBox::Critical, Application::title(), message, QMessageBox::Ok);
    // A message may quote a file name or a line: "<b>" in it is shown, not obeyed.
    box.setTextFormat(Qt::PlainText);
    runModal(box);
}

void guard(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        reportError(QString::fromUtf8(e.what()));
    } catch (...) {
        reportError(QStringLiteral("Unknown error"));
    }
}

}  // namespace surface
