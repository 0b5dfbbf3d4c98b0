/*
 * Builds the About window entirely in its constructor, with no handlers of its own. The labels
 * come from a local helper that sets font and colour, the text box from makeMemo, which the Help
 * window also uses. Everything is placed by fixed pixel rectangles, so a longer text does not push
 * its neighbours away.
 */
#include "pointquest/Unit2.h"

#include "pointquest/art.h"
#include "pointquest/window_parts.h"

namespace pointquest {

// Null until GameWindows creates the window, and null again once GameWindows has deleted it.
TForm2* Form2 = nullptr;

namespace {

constexpr surface::TColor kWindowColor = 0xFA7E7E;

// The About window's lines are white or aqua "Arial" on the window's colour.
surface::Label* aboutLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text,
                           const QFont& font, surface::TColor color) {
    auto* label = new surface::Label(parent, name);
    label->setGeometry(place);
    label->setFont(font);
    label->setFontColor(color);
    label->setCaption(text);
    return label;
}

}  // namespace

TForm2::TForm2() : surface::Form(QStringLiteral("Form2")) {
    setCaption(QStringLiteral("О программе"));
    setBorder(Border::ToolWindow);
    setColor(kWindowColor);
    setClientSize(353, 333);
    setPosition(517, 237);

    // The controls take the client area as parent, so their rectangles count from its top left
    // corner.
    QWidget* area = client();
    const QString arial = QStringLiteral("Arial");
    Label1 = aboutLabel(area, QStringLiteral("Label1"), {24, 16, 307, 20}, QStringLiteral("Ворбинка по координатам"),
                        surface::pixelFont(arial, 16, true), surface::clWhite);
    Label2 = aboutLabel(area, QStringLiteral("Label2"), {176, 48, 68, 19}, QStringLiteral("версия 1"),
                        surface::pixelFont(arial, 16, true, true), surface::clWhite);

    Image1 = new surface::Image(area, QStringLiteral("Image1"));
    Image1->setGeometry(24, 56, 80, 82);
    Image1->setPictureFile(aboutPictureFile());
    Image1->setAccessibleName(QStringLiteral("Весёлая звезда"));
    Image1->setAccessibleDescription(
        QStringLiteral("Звезда из точек, соединённых линиями, улыбается на доске под солнцем; рядом карандаш"));

    // Three \r characters part the caption into four lines, and word wrap can add more within the
    // 104 pixels of height.
    Label3 = aboutLabel(area, QStringLiteral("Label3"), {112, 72, 228, 104},
                        QStringLiteral("Разработка:\rЛаборатория школьной\rинформатики\rinfo@school-lab.example"),
                        surface::pixelFont(arial, 16, true), surface::clAqua);
    Label3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label3->setWordWrap(true);

    // Six lines at makeMemo's 18 pixels take 108, and its frame and margin add 4, so 112 of the
    // 120 pixels are used. A seventh line, typed or wrapped, would not fit.
    Memo1 = makeMemo(area, QStringLiteral("Memo1"), {16, 192, 318, 120},
                     {
                         QStringLiteral("Программа предназначена для "),
                         QStringLiteral("использования на уроках информатики "),
                         QStringLiteral("при изучении темы \"Метод координат\" в 5 "),
                         QStringLiteral("классе по учебнику «Информатика», и "),
                         QStringLiteral("при изучении темы координатная "),
                         QStringLiteral("плоскость в математике."),
                     });
}

}  // namespace pointquest
