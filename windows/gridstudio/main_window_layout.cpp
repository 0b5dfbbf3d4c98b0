// The main window's controls, in creation order (which is also their stacking
// order), at their pixel places.
#include <QFile>
#include <QIcon>
#include <QScrollBar>

#include "gridstudio/Unit1.h"
#include "gridstudio/plane_geometry.h"
#include "gridstudio/studio_art.h"
#include "surface/application.h"
#include "surface/resource_text.h"
#include "surface/zoom.h"

namespace gridstudio {
namespace {

using surface::pixelFont;

const QString kWindowFont = QStringLiteral("MS Sans Serif");

using surface::placed;

// Sets the texts a screen reader speaks. For the two verdict faces the name is also the spoken
// verdict, as showFace announces it after an answer.
void describePicture(QWidget* picture, const QString& name, const QString& description) {
    picture->setAccessibleName(name);
    picture->setAccessibleDescription(description);
}

QIcon glyph(const QString& name, int size) { return surface::magnifiedIcon(StudioPicture(name, size, size)); }

}  // namespace

// Makes the controls first and connects their handlers afterwards, so start values set during
// creation run no handler. That matters because several handlers reach the window through the
// global Form1, which this constructor does not set.
TForm1::TForm1()
    : surface::Form(QStringLiteral("Form1")),
      OpenDialog1(this, surface::FileDialog::Kind::Open, QStringLiteral("OpenDialog1")),
      SavePictureDialog1(this, surface::FileDialog::Kind::SavePicture, QStringLiteral("SavePictureDialog1")) {
    setCaption(kFormCaption);
    setTaskBarName(kApplicationTitle);
    setBorder(Border::Single);
    setFont(pixelFont(kWindowFont, 11));
    setWindowIcon(QIcon(QPixmap::fromImage(StudioPicture(QStringLiteral("app_icon"), 48, 48))));
    // The stored design size; FormCreate, which the window's owner runs once the
    // window exists (studio_windows.cpp), replaces it before the window is shown.
    setClientSize(584, 381);
    createControls();
    // Needs the controls to exist: the pointers have no start value, apart from Memo1, until
    // createControls sets them.
    connectHandlers();
}

void TForm1::createControls() {
    QWidget* c = client();
    // Takes its rectangle from the same four constants as PaintBox1, since SaveToBackingPicture
    // copies the work area through it; the two sizes must change together.
    Image5 = placed(new surface::Image(c, QStringLiteral("Image5")), kWorkAreaLeft, kWorkAreaTop, kWorkAreaWidth,
                    kWorkAreaHeight);
    Image5->hide();
    Image5->setAccessibleName(QStringLiteral("Копия рисунка"));  // never shown: it keeps the picture for repaints
    // Two nested frames around the work area: Bevel2 lies 4 pixels inside Bevel1 on each side, so
    // 24 = 20 + 4 and 529 = 537 - 8. Both are made before PaintBox1 and so stand beneath it.
    Bevel1 = placed(new surface::Bevel(c, QStringLiteral("Bevel1")), 20, 36, 537, 513);
    Bevel2 = placed(new surface::Bevel(c, QStringLiteral("Bevel2")), 24, 40, 529, 505);
    PaintBox1 = placed(new surface::PaintBox(c, QStringLiteral("PaintBox1")), kWorkAreaLeft, kWorkAreaTop,
                       kWorkAreaWidth, kWorkAreaHeight);
    PaintBox1->setColor(surface::clBtnFace);
    PaintBox1->setAccessibleName(QStringLiteral("Рабочая область: координатная плоскость"));
    // The work area starts in button-face because that is the plane's background: DrawScale erases
    // its numbers by writing them in this colour.
    PaintBox1->pixels().resize(kWorkAreaWidth, kWorkAreaHeight, surface::clBtnFace);
    // The axis letters and scale numbers are drawn on the canvas, not by a label, so the canvas
    // gets the window's font family and height here.
    PaintBox1->canvas().font.family = kWindowFont;
    PaintBox1->canvas().font.height = 11;
    // PaintBox1MouseMove fills through the window's own canvas at X + kWorkAreaLeft, Y +
    // kWorkAreaTop. This ties that canvas to the work area, so that the drag fill lands in the
    // pixels that are saved.
    attachCanvasTo(*PaintBox1);

    // Holds the exercise's title, centred over the work area's frame: 188 + 201 / 2 and 20 + 537 /
    // 2 both give 288.5.
    Label2 = placed(new surface::Label(c, QStringLiteral("Label2")), 188, 8, 201, 25);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setFont(pixelFont(kWindowFont, 16, true));

    TabbedNotebook1 = placed(new surface::TabbedNotebook(c, QStringLiteral("TabbedNotebook1")), 572, 36, 205, 513);
    TabbedNotebook1->setTabFont(pixelFont(kWindowFont, 11));
    // Added in the order of their page numbers (kFreeDrawingPage, kExercisePage, kHelpPage).
    createPageOne(TabbedNotebook1->addPage(QStringLiteral("Режим 1")));
    createPageTwo(TabbedNotebook1->addPage(QStringLiteral("Режим 2")));
    // The help page holds just this bevel. The text itself, Memo1, is a child of the window and is
    // laid over the page.
    Bevel5 = placed(new surface::Bevel(TabbedNotebook1->addPage(QStringLiteral("Справка")), QStringLiteral("Bevel5")),
                    0, 0, 197, 484);
    TabbedNotebook1->setPageIndex(kFreeDrawingPage);

    // One colour grid serves both drawing pages. It belongs to the window and is made after the
    // notebook, so it stands above the pages; GroupBox1 and GroupBox2 have the same place on their
    // pages to frame it.
    ColorGrid1 = placed(new surface::ColorGrid(c, QStringLiteral("ColorGrid1")), 624, 416, 104, 68);
    ColorGrid1->setAccessibleName(QStringLiteral("Цвет линий"));

    RadioGroup4 = placed(new surface::RadioGroup(c, QStringLiteral("RadioGroup4"), QStringLiteral("Заливка"),
                                                 {QStringLiteral("Заливки нет"), QStringLiteral("Заливка есть")}),
                         608, 332, 137, 53);
    // The counterpart of RadioGroup1 on page one. Their handlers keep the two groups equal, so
    // both must start at the same index. Hidden here because page one is in front at start.
    RadioGroup4->setItemIndex(0);
    RadioGroup4->hide();

    // The help text (Memo1) is made when its page is first chosen: a text box pages
    // in Qt's text layout code and its buffers, some 0.6 MiB, that most lessons
    // never use.

    ControlBar1 = placed(new surface::ControlBar(c, QStringLiteral("ControlBar1")), 20, 0, 113, 33);
    ControlBar1->setBackgroundPicture(StudioPicture(QStringLiteral("toolbar_gradient"), 113, 33));
    ControlBar1->setAccessibleName(QStringLiteral("Панель инструментов"));
    // The tool bar is taller than the bar holding it, 2 + 48 against 33 pixels, and Qt clips a
    // child to its parent. The buttons end at 2 + 2 + 22 = 26, so they show whole.
    ToolBar1 = placed(new QWidget(ControlBar1), 11, 2, 96, 48);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // Each button is named by what it does; its hint stays as it was.
    auto speedButton = [this](const QString& name, int x, const QString& hint, const QString& does, const QIcon& icon,
                              int iconSize) {
        auto* b = placed(new surface::SpeedButton(ToolBar1, name, hint), x, 2, 23, 22);
        b->setAccessibleName(does);
        b->setIcon(icon);
        // Without this Qt would take the icon size from the style; the About picture is 18 pixels
        // wide and the others are 16.
        b->setIconSize({iconSize, iconSize});
        return b;
    };
    // The buttons are 23 pixels wide and stand at 0, 23, 46 and 69, so they touch. Redo is
    // SpeedButton4 and comes before SpeedButton3.
    SpeedButton1 = speedButton(QStringLiteral("SpeedButton1"), 0, QStringLiteral("Сохранение"),
                               QStringLiteral("Сохранить рисунок"), glyph(QStringLiteral("floppy"), 16), 16);
    SpeedButton2 = speedButton(QStringLiteral("SpeedButton2"), 23, QStringLiteral("Отмена предыдущего действия"),
                               QStringLiteral("Отменить последнее действие"), glyph(QStringLiteral("undo"), 16), 16);
    SpeedButton4 = speedButton(QStringLiteral("SpeedButton4"), 46, QStringLiteral("Отмена отмены"),
                               QStringLiteral("Вернуть отменённое действие"), glyph(QStringLiteral("redo"), 16), 16);
    // Built without glyph, which takes a single picture: this icon has a second one.
    const QIcon about = surface::magnifiedIcon(StudioPicture(QStringLiteral("question"), 18, 18),
                                               StudioPicture(QStringLiteral("question_disabled"), 18, 18));
    SpeedButton3 = speedButton(QStringLiteral("SpeedButton3"), 69, QStringLiteral("О программе"),
                               QStringLiteral("О программе"), about, 18);

    OpenDialog1.filter = QStringLiteral("Text file (*.txt)|*.txt");
    SavePictureDialog1.filter = QStringLiteral(
        "Bitmaps (*.bmp)|*.bmp|Задание для режима 2 (*.txt)|*.txt|Уровень игры «Ворбинка» (*.txt)|*.txt");
    // The bitmap keeps its own rule for the extension (no extension on the first
    // save); the text files get theirs from the first.
    SavePictureDialog1.filterDefaultExts = {QString(), QStringLiteral("txt"), QStringLiteral("txt")};
}

// Makes Memo1 and leaves it hidden for the caller to show. Meant to run once, while Memo1 is still
// null: a second call would put another text box in the window and lose the pointer to the first.
void TForm1::createHelpText() {
    Memo1 = placed(new surface::Memo(client(), QStringLiteral("Memo1")), 580, 64, 189, 477);
    // Qt puts a new child on top of its siblings. Under ControlBar1 it still covers the notebook,
    // ColorGrid1 and RadioGroup4, whose places lie within or around its own.
    Memo1->stackUnder(ControlBar1);  // where it stands in the creation order
    Memo1->setFrameStyle(QFrame::NoFrame);
    surface::setBackground(Memo1, surface::clWhite);
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLinesWhenShown(surface::resourceLines(QStringLiteral(":/gridstudio/help.txt")));
    Memo1->hide();
    // Connected here because connectHandlers runs in the constructor, when Memo1 is still null.
    Memo1->OnClick = [this] { Memo1Click(); };
}

// Places on this page count from the page's corner, not the window's. The three radio groups are
// 53 pixels high and start 64 apart, at 96, 160 and 224, which leaves gaps of 11.
void TForm1::createPageOne(QWidget* page) {
    Bevel3 = placed(new surface::Bevel(page, QStringLiteral("Bevel3")), 0, 0, 197, 485);
    Image1 = placed(new surface::Image(page, QStringLiteral("Image1")), 32, 16, 137, 65);
    // Set at once, as this page is in front from the start; the faces on page two hand over a
    // function instead.
    Image1->setPicture(StudioPicture(QStringLiteral("math_clipart"), 137, 65));
    describePicture(Image1, QStringLiteral("Математика"),
                    QStringLiteral("Пример 2 + 3 = 5, куб, пирамида, циркуль, шар, число пи и парабола y = x²"));
    Image1->setCenter(true);
    RadioGroup2 = placed(new surface::RadioGroup(page, QStringLiteral("RadioGroup2"), QStringLiteral("Линии"),
                                                 {QStringLiteral("Линий нет"), QStringLiteral("Линии есть")}),
                         32, 96, 137, 53);
    RadioGroup3 = placed(new surface::RadioGroup(page, QStringLiteral("RadioGroup3"), QStringLiteral("Ставить точки"),
                                                 {QStringLiteral("Грубо"), QStringLiteral("Точно")}),
                         32, 160, 137, 53);
    RadioGroup1 = placed(new surface::RadioGroup(page, QStringLiteral("RadioGroup1"), QStringLiteral("Заливка"),
                                                 {QStringLiteral("Заливки нет"), QStringLiteral("Заливка есть")}),
                         32, 224, 137, 53);
    // Index 0 means no joining lines, points snapped to the nodes, and no fill. PlacePoint tests
    // for 1 in RadioGroup2 and for 0 in RadioGroup3, so the order of the captions above must not
    // change.
    for (auto* g : {RadioGroup2, RadioGroup3, RadioGroup1}) g->setItemIndex(0);
    CheckBox2 =
        placed(new surface::CheckBox(page, QStringLiteral("CheckBox2"), QStringLiteral("Шкала")), 40, 288, 129, 17);
    // While this is unticked, FillCellAt ignores a press on a grey grid-line pixel; ticked, the
    // lines can be filled too.
    CheckBox1 = placed(new surface::CheckBox(page, QStringLiteral("CheckBox1"), QStringLiteral("Заливка сетки ")), 40,
                       308, 141, 17);
    GroupBox1 = placed(new surface::GroupBox(page, QStringLiteral("GroupBox1"), QStringLiteral(" Цвет линий ")), 32,
                       336, 137, 101);
    // Button2Click disables this button during an exercise; closeExercise enables it again.
    Button3 = placed(new surface::Button(page, QStringLiteral("Button3"), QStringLiteral("Очистка")), 32, 451, 61, 25);
    Button1 = placed(new surface::Button(page, QStringLiteral("Button1"), QStringLiteral("Выход")), 108, 451, 61, 25);
}

void TForm1::createPageTwo(QWidget* page) {
    Bevel4 = placed(new surface::Bevel(page, QStringLiteral("Bevel4")), 0, 0, 197, 484);
    // Image4, Image3 and Image2 overlap in one spot, and showFace leaves one of them visible: the
    // computer while waiting, the boy after a hit, the girl after a miss. The last two are
    // therefore hidden at creation.
    Image4 = placed(new surface::Image(page, QStringLiteral("Image4")), 64, 12, 73, 69);
    Image4->setPictureWhenShown([] { return StudioPicture(QStringLiteral("computer"), 110, 110); });
    describePicture(Image4, QStringLiteral("Компьютер"), QStringLiteral("Компьютер с улыбкой на экране ждёт ответа"));
    Image4->setCenter(true);
    Image4->setStretch(true);
    Image3 = placed(new surface::Image(page, QStringLiteral("Image3")), 68, 4, 63, 84);
    Image3->setPictureWhenShown([] { return StudioPicture(QStringLiteral("boy"), 63, 84); });
    describePicture(Image3, QStringLiteral("Мальчик смеётся"),
                    QStringLiteral("Ответ верный: мальчик радостно смеётся"));
    Image3->setStretch(true);
    Image3->hide();
    Image2 = placed(new surface::Image(page, QStringLiteral("Image2")), 68, 4, 63, 84);
    Image2->setPictureWhenShown([] { return StudioPicture(QStringLiteral("girl"), 69, 89); });
    describePicture(Image2, QStringLiteral("Девочка огорчена"),
                    QStringLiteral("Ответ неверный: девочка огорчённо говорит «ой, не совсем»"));
    // The picture is asked for at 69 by 89 and stretched into the same 63 by 84 frame as the boy,
    // so the face does not jump when the verdict changes.
    Image2->setStretch(true);
    Image2->hide();

    GroupBox3 = placed(new surface::GroupBox(page, QStringLiteral("GroupBox3"), QStringLiteral("Работа с файлом")), 32,
                       92, 137, 157);
    Button2 = placed(new surface::Button(GroupBox3, QStringLiteral("Button2"), QStringLiteral("Открыть файл")), 16, 20,
                     105, 21);
    Label1 = placed(new surface::Label(GroupBox3, QStringLiteral("Label1")), 12, 52, 113, 29);
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label1->setWordWrap(true);
    // A starting size: setStatus later sets 12 for a coordinate and 8 for the two-line data error.
    Label1->setFont(pixelFont(kWindowFont, 16));  // no background of its own: it takes the group box's
    // This label gives the coordinate to find, which a pupil who cannot see it needs to hear.
    Label1->setAnnounced(true);
    Button6 = placed(new surface::Button(GroupBox3, QStringLiteral("Button6"), QStringLiteral("Координата")), 16, 92,
                     105, 21);
    // Off until Button2Click has opened a file. Button6Click turns it off again after a valid
    // line, and the correct click in CheckExerciseClick turns it on, so a target cannot be skipped
    // with this button.
    Button6->setEnabled(false);
    Button7 =
        placed(new surface::Button(GroupBox3, QStringLiteral("Button7"), QStringLiteral("Прервать")), 16, 124, 105, 21);
    Button7->setEnabled(false);

    // playIfSoundOn reads the tick at each answer, so a change takes effect from the next click.
    CheckBox3 =
        placed(new surface::CheckBox(page, QStringLiteral("CheckBox3"), QStringLiteral("Звук")), 124, 256, 45, 17);
    GroupBox2 = placed(new surface::GroupBox(page, QStringLiteral("GroupBox2"), QStringLiteral(" Цвет линий ")), 32,
                       336, 137, 101);
    // Stands where Button3 stands on page one, but Button4Click also ends a running exercise
    // before it clears the plane.
    Button4 = placed(new surface::Button(page, QStringLiteral("Button4"), QStringLiteral("Очистка")), 32, 451, 61, 25);
    Button5 = placed(new surface::Button(page, QStringLiteral("Button5"), QStringLiteral("Выход")), 108, 451, 61, 25);
}

// Binds the controls to the member functions; the two exit buttons, Button1 and Button5, share one
// handler. Memo1 is left out, as it does not exist yet.
void TForm1::connectHandlers() {
    TabbedNotebook1->OnClick = [this] { TabbedNotebook1Click(); };
    Button1->OnClick = [this] { Button1Click(); };
    Button5->OnClick = [this] { Button1Click(); };
    PaintBox1->OnPaint = [this] { PaintBox1Paint(); };
    Button3->OnClick = [this] { Button3Click(); };
    CheckBox2->OnClick = [this] { CheckBox2Click(); };
    PaintBox1->OnMouseDown = [this](surface::MouseButton b, surface::ShiftState s, int x, int y) {
        PaintBox1MouseDown(b, s, x, y);
    };
    PaintBox1->OnMouseMove = [this](surface::ShiftState s, int x, int y) { PaintBox1MouseMove(s, x, y); };
    // Describes the nodes to the work area's node cursor: the limits of the plane, the pixel to
    // aim at for a node, and the node's text. Node 3, -2 reads as (3;-2), the form in which
    // Button6Click shows a target.
    PaintBox1->useNodeCursor(
        {.minX = kMinPlaneX,
         .maxX = kMaxPlaneX,
         .minY = kMinPlaneY,
         .maxY = kMaxPlaneY,
         .aimAt =
             [](QPoint node) {
                 // FillMode is read at each call, so the aim follows a switch of mode. A node lies
                 // on grid lines, where a fill does nothing while CheckBox1 is unticked, so aiming
                 // must know whether the press will fill.
                 const Pixel p = KeyboardAim(node.x(), node.y(), FillMode() == 1);
                 return QPoint(p.x, p.y);
             },
         .placeOf = [](QPoint node) { return QStringLiteral("(%1;%2)").arg(node.x()).arg(node.y()); }});
    // Tab reaches the work area after the pages' controls, beside the colour grid:
    // first in the chain, it would take the focus at start from the page tabs, which
    // have always had it.
    setTabOrder(Button5, PaintBox1);
    // Must follow the call above. Each call moves its second widget to just after its first,
    // giving Button5, PaintBox1, ColorGrid1; in the other order PaintBox1 would move away and
    // leave ColorGrid1 behind.
    setTabOrder(PaintBox1, ColorGrid1);
    RadioGroup1->OnClick = [this] { RadioGroup1Click(); };
    RadioGroup4->OnClick = [this] { RadioGroup4Click(); };
    ColorGrid1->OnChange = [this] { ColorGrid1Change(); };
    SpeedButton2->OnClick = [this] { SpeedButton2Click(); };
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
    // The order of open, next coordinate and interrupt is kept by enabling and disabling these
    // buttons, not by checks in the handlers.
    Button2->OnClick = [this] { Button2Click(); };
    Button6->OnClick = [this] { Button6Click(); };
    Button7->OnClick = [this] { Button7Click(); };
    Button4->OnClick = [this] { Button4Click(); };
    SpeedButton1->OnClick = [this] { SpeedButton1Click(); };
    SpeedButton3->OnClick = [this] { SpeedButton3Click(); };
}

}  // namespace gridstudio
