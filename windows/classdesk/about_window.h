#pragma once
// «О программе» of the desk: its name, version and makers, as the other programs'
// About windows give them, and the licence that the studio writes beside its files.
#include <QDialog>

class QPlainTextEdit;

namespace classdesk {

inline const QString kAboutWindowName = QStringLiteral("AboutWindow");

class AboutWindow : public QDialog {
public:
    explicit AboutWindow(QWidget* parent);

    QPlainTextEdit* licence() const { return licence_; }

private:
    QPlainTextEdit* licence_;
};

}  // namespace classdesk
