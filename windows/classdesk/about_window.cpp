/*
 * Builds the whole dialog in its constructor: centred labels on top, the read-only licence text
 * taking the spare height, and an OK button that accepts. The widgets are children of the dialog,
 * so Qt deletes them with it. Nothing is computed later, and a reopened window keeps its caret and
 * scroll position.
 */
#include "classdesk/about_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "gridstudio/licence_notice.h"

namespace classdesk {

namespace {

QLabel* centred(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter);
    label->setWordWrap(true);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        // Scaled from the label's own font, so the title follows the desktop's size: 10 pt becomes
        // 14 pt.
        font.setPointSizeF(font.pointSizeF() * 1.4);
        label->setFont(font);
    }
    return label;
}

}  // namespace

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
    // The help menu looks the window up by this name; under another name each call would make a
    // new dialog.
    setObjectName(kAboutWindowName);
    setWindowTitle(QStringLiteral("О программе"));
    setAccessibleName(QStringLiteral("О программе"));
    setModal(true);
    resize(600, 520);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(centred(QStringLiteral("Учительская"), this, true));
    layout->addWidget(centred(QStringLiteral("Версия %1").arg(QStringLiteral(COORDPLANE_VERSION)), this));
    layout->addWidget(centred(QStringLiteral("Лаборатория школьной информатики"), this));
    layout->addWidget(centred(QStringLiteral("Программа учителя для уроков о координатной плоскости: "
                                             "проверка, печать и папка класса без командной строки."),
                              this));

    licence_ = new QPlainTextEdit(this);
    licence_->setObjectName(QStringLiteral("Licence"));
    licence_->setAccessibleName(QStringLiteral("Лицензионное соглашение"));
    licence_->setReadOnly(true);
    // A caret that the arrows move, for a screen reader; Tab leaves the text.
    licence_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Otherwise Tab could stay in the text and the keyboard would not reach the button.
    licence_->setTabChangesFocus(true);
    licence_->setPlainText(gridstudio::LicenceNoticeLines().join(u'\n'));
    auto* licenceLabel = new QLabel(QStringLiteral("&Лицензионное соглашение"), this);
    licenceLabel->setBuddy(licence_);
    layout->addWidget(licenceLabel);
    layout->addWidget(licence_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QStringLiteral("ОК"));
    ok->setAccessibleName(QStringLiteral("ОК"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // The licence was created first and so comes first in the tab order; this puts the starting
    // focus on OK.
    ok->setFocus();
}

}  // namespace classdesk
