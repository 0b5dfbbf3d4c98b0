/*
 * Builds the studio's About window and opens it from the main window's toolbar. The constructor
 * lays out the panel, texts and pictures once, and the OK button or the Enter key hides the
 * window. The same object is shown again at the next press, so AboutBox has to point to a built
 * window before SpeedButton3Click runs.
 */
#include "gridstudio/about_box.h"

#include "gridstudio/Unit1.h"
#include "gridstudio/studio_art.h"

#include <QShortcut>

#include "surface/application.h"

namespace gridstudio {

TAboutBox* AboutBox = nullptr;

using surface::placed;

TAboutBox::TAboutBox() : surface::Form(QStringLiteral("AboutBox")) {
    setCaption(QStringLiteral("О программе"));
    setBorder(Border::Dialog);
    setFont(surface::pixelFont(QStringLiteral("MS Sans Serif"), 11));
    setClientSize(298, 213);
    setPosition(136, 180);

    // The labels and pictures are children of the panel, so their places count from its corner:
    // ProgramIcon at 12, 8 stands at 20, 16 in the client area.
    Panel1 = placed(new surface::Panel(client(), QStringLiteral("Panel1")), 8, 8, 281, 161);
    ProgramIcon = placed(new surface::Image(Panel1, QStringLiteral("ProgramIcon")), 12, 8, 53, 65);
    ProgramIcon->setPictureWhenShown([] { return StudioPicture(QStringLiteral("boy"), 63, 84); });
    ProgramIcon->setAccessibleName(QStringLiteral("Мальчик смеётся"));
    ProgramIcon->setAccessibleDescription(QStringLiteral("Мальчик, который радуется верному ответу"));
    ProgramIcon->setCenter(true);
    // The picture is asked for at 63 by 84 but its frame is 53 by 65, so it has to be stretched to
    // fit.
    ProgramIcon->setStretch(true);
    ProductName = placed(new surface::Label(Panel1, QStringLiteral("ProductName")), 68, 16, 149, 13);
    ProductName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ProductName->setCaption(QStringLiteral("Ольвента"));
    Version = placed(new surface::Label(Panel1, QStringLiteral("Version")), 108, 48, 62, 13);
    Version->setCaption(QStringLiteral("Version 1.0.0"));
    Authors = placed(new surface::Label(Panel1, QStringLiteral("Authors")), 48, 80, 186, 13);
    Authors->setCaption(QStringLiteral("Лаборатория школьной информатики"));
    // These two labels size themselves to their text.
    Version->adjustSize();
    Authors->adjustSize();
    Comments = placed(new surface::Label(Panel1, QStringLiteral("Comments")), 28, 108, 225, 45);
    Comments->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Comments->setWordWrap(true);
    Comments->setCaption(QStringLiteral("Бесплатная программа для уроков. Пишите нам: info@school-lab.example"));
    Image1 = placed(new surface::Image(Panel1, QStringLiteral("Image1")), 216, 8, 53, 65);
    Image1->setPictureWhenShown([] { return StudioPicture(QStringLiteral("girl"), 69, 89); });
    Image1->setAccessibleName(QStringLiteral("Девочка огорчена"));
    Image1->setAccessibleDescription(QStringLiteral("Девочка, которая огорчается неверному ответу"));
    Image1->setCenter(true);
    Image1->setStretch(true);
    OKButton =
        placed(new surface::Button(client(), QStringLiteral("OKButton"), QStringLiteral("OK")), 111, 180, 75, 25);
    OKButton->setDefault(true);
    OKButton->setAccessibleName(QStringLiteral("ОК"));
    // The shortcuts below click this button instead of hiding the window themselves, so mouse and
    // keyboard take the same path.
    OKButton->OnClick = [this] { OKButtonClick(); };
    // Enter presses the default button.
    for (auto key : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, OKButton, &QPushButton::click);
}

// Hiding keeps the object and its controls alive for the next press.
void TAboutBox::OKButtonClick() { hide(); }

// Not modal: the main window stays usable, and a second press only brings the
// window to the front.
void TForm1::SpeedButton3Click() {
    // On a box that is already open, show changes nothing; raise and activateWindow then bring it
    // forward and give it the keyboard.
    AboutBox->show();
    AboutBox->raise();
    AboutBox->activateWindow();
}

}  // namespace gridstudio
