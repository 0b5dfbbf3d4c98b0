/*
 * Runs a game in which the pupil clicks a level's points in order on a coordinate board, and each
 * hit redraws the picture as far as it has got. A menu choice loads the level's file into the
 * shared Game tables and the list, the start button converts the tables and picks the first
 * target, and a board click then moves on, ends the game or marks a miss. The current target is
 * counted from 1, so its list line is one less, and 0 stands for no target.
 */
#include "pointquest/Unit1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "pointquest/Unit2.h"
#include "pointquest/Unit3.h"
#include "pointquest/art.h"
#include "pointquest/board_drawing.h"
#include "pointquest/board_geometry.h"
#include "pointquest/level_loading.h"
#include "pointquest/level_record.h"
#include "pointquest/load_messages.h"
#include "pointquest/play_order.h"
#include "pointquest/window_parts.h"
#include "surface/accessibility.h"
#include "surface/click_aim.h"
#include "surface/dialogs.h"
#include "surface/errors.h"
#include "surface/visible_text.h"

namespace pointquest {

// ZAGRUZKA and SETKA reach the controls through this pointer, so it must be set before either of
// them runs.
TForm1* Form1 = nullptr;

namespace {

constexpr surface::TColor kWindowColor = 0xF8FCCF;
constexpr int kCrossHalfSize = 3;
constexpr int kLastCrossHalfSize = 4;

QString textOf(const std::string& line) { return surface::textOfLine(line); }

// The level's number, as its file is named.
QString levelTask() {
    const QString name = QString::fromStdString(Game.T.name());
    // "3.txt" gives "3"; a name without that ending is used whole.
    return name.endsWith(QStringLiteral(".txt")) ? name.chopped(4) : name;
}

int pointCount() {
    int points = 0;
    // Entries are counted from 1, and breaks are left out because nobody clicks them: five entries
    // with one break give 4.
    for (int i = 1; i <= Game.N; ++i) points += Game.A[i] != kBreak;
    return points;
}

}  // namespace

TForm1::TForm1() : surface::Form(QStringLiteral("Form1")) {
    setCaption(QStringLiteral("Ворбинка"));
    setTaskBarName(QStringLiteral("Ворбинка"));
    setBorder(Border::Single);
    setColor(kWindowColor);
    setFont(surface::pixelFont(QStringLiteral("Arial"), 16));
    setWindowIcon(mainIcon());

    MenuItem1 = addMenu(QStringLiteral("MenuItem1"), QStringLiteral("Выбор уровня"));
    // Level 1 becomes MenuItem2, since MenuItem1 is the menu itself. An eleventh level would take
    // the name MenuItem12, which the help command below already has.
    for (int level = 1; level <= kLevelCount; ++level) {
        surface::MenuItem* item =
            addSubItem(MenuItem1, QStringLiteral("MenuItem%1").arg(level + 1), QStringLiteral("Уровень %1").arg(level));
        // The level is captured by value, so each item keeps its own number after the loop has
        // moved on.
        item->OnClick = [this, level] { levelCommand(level); };
    }
    MenuItem12 = addCommand(QStringLiteral("MenuItem12"), QStringLiteral("Помощь"));
    MenuItem12->OnClick = [this] { MenuItem12Click(); };
    MenuItem13 = addCommand(QStringLiteral("MenuItem13"), QStringLiteral("О программе"));
    MenuItem13->OnClick = [this] { MenuItem13Click(); };
    // The menu bar keeps the desktop's colour, not the window's.
    surface::setBackground(menuBar(), surface::clBtnFace);
    setClientSize(617, 577);
    setPosition(453, 34);

    QWidget* area = client();
    Label1 = makeLabel(area, QStringLiteral("Label1"), {88, 8, 448, 19}, QStringLiteral("Ворбинка по координатам"));

    Label2 = makeLabel(area, QStringLiteral("Label2"), {0, 35, 616, 19}, QStringLiteral("Выберите уровень в меню"));
    Label2->setWordWrap(true);
    Label2->setFont(surface::pixelFont(QStringLiteral("Arial"), 16, true));
    Label2->setFontColor(surface::clGreen);
    Label2->setAnnounced(true);

    Label5 = makeLabel(area, QStringLiteral("Label5"), {144, 64, 368, 31}, QString());
    Label5->setFont(surface::pixelFont(QStringLiteral("Comic Sans MS"), 19));
    Label5->setFontColor(surface::clBlue);
    Label5->setAnnounced(true);

    ListBox1 = new surface::ListBox(area, QStringLiteral("ListBox1"));
    ListBox1->setGeometry(24, 104, 88, 425);
    ListBox1->setFont(surface::pixelFont(QStringLiteral("Times New Roman"), 16));
    surface::setBackground(ListBox1, surface::clWhite);
    ListBox1->setAccessibleName(QStringLiteral("Точки уровня"));
    // The list, the board and the start button all begin disabled. ZAGRUZKA enables the list at
    // once and the button after a good load; only Button3Click enables the board, so no click is
    // judged before there is a target.
    ListBox1->setEnabled(false);
    ListBox1->OnClick = [this] { ListBox1Click(); };

    Image1 = new surface::Image(area, QStringLiteral("Image1"));
    Image1->setGeometry(152, 104, kBoardSize, kBoardSize);
    Image1->setAccessibleName(QStringLiteral("Координатная плоскость"));
    Image1->setEnabled(false);
    Image1->OnMouseDown = [this](surface::MouseButton button, surface::ShiftState shift, int x, int y) {
        Image1MouseDown(button, shift, x, y);
    };
    // A target on the far edge (x or y = 16) lies just outside the picture: the
    // strip beyond the right and top edges lets its whole square take the click.
    surface::reachBeyond(*Image1, QMargins(0, kHitReach, kHitReach, 0));
    // The cursor's aim uses pixelX and pixelY to turn a node into a place on the picture; node 3,
    // 5 is described as "(3,5)".
    Image1->useNodeCursor(
        {.minX = kMinCoordinate,
         .maxX = kMaxCoordinate,
         .minY = kMinCoordinate,
         .maxY = kMaxCoordinate,
         .aimAt = [](QPoint node) { return QPoint(pixelX(node.x()), pixelY(node.y())); },
         .placeOf = [](QPoint node) { return QStringLiteral("(%1,%2)").arg(node.x()).arg(node.y()); }});

    Button3 = new surface::Button(area, QStringLiteral("Button3"), QStringLiteral("Начать игру"));
    Button3->setGeometry(272, 544, 128, 25);
    Button3->setEnabled(false);
    Button3->OnClick = [this] { Button3Click(); };

    // After Start the board is next: the keyboard goes where the game goes on.
    setTabOrder(ListBox1, Button3);
    setTabOrder(Button3, Image1);
}

void TForm1::levelCommand(int level) {
    LevelRecord.leave();
    Game.T.bind(std::to_string(level) + ".txt");
    // This wipes the old picture while the tables still hold the previous level; the new level's
    // tables are converted when Start calls SETKA again.
    SETKA();
    Image1->setEnabled(false);
    Label5->setCaption(QString());
    // A failed load throws out of here, so the captions below keep their old text; the board is
    // already disabled by then.
    ZAGRUZKA();
    LevelRecord.readTask(QString::fromStdString(Game.T.name()));
    Label2->setCaption(QStringLiteral("Нажмите кнопку Начать игру"));
    Label1->setCaption(QStringLiteral("Ворбинка по координатам. Уровень %1").arg(level));
}

void TForm1::MenuItem12Click() { Form3->showModal(); }

void TForm1::MenuItem13Click() { Form2->showModal(); }

void TForm1::Button3Click() {
    SETKA();
    // SETKA has to come first, because it fills the table searched here. The search skips leading
    // breaks, and pressing Start during a game begins the level again.
    Game.K = nextPoint(Game.A, 1, Game.N);
    Label5->setCaption(QString());
    if (Game.K == 0) {  // nothing but breaks, or nothing at all: no game to begin
        LevelRecord.leave();
        Image1->setEnabled(false);
        ListBox1->setItemIndex(-1);
        Label2->setCaption(QStringLiteral("В этом уровне нет точек. Выберите другой уровень в меню"));
        return;
    }
    Image1->setEnabled(true);
    ListBox1->setItemIndex(Game.K - 1);
    Label2->setCaption(QStringLiteral("Отметьте на координатной плоскости точку с выделенными координатами"));
    surface::announce(ListBox1->line(Game.K - 1), this);
    // The counting function itself is passed, not its result.
    LevelRecord.start(levelTask(), pointCount);
}

// Any mouse button is judged alike.
void TForm1::Image1MouseDown(surface::MouseButton, surface::ShiftState, int x, int y) {
    // Taken before advance() moves the target. The redraw on a hit also comes before that move, so
    // the picture ends at the point just hit.
    const bool last = Game.K == lastPoint(Game.A, Game.N);
    if (hitsTarget(Game.A[Game.K], Game.B[Game.K], x, y)) {
        redrawPicture();
        if (last)
            finish();
        else
            advance();
        return;
    }
    LevelRecord.miss();
    // A miss leaves the board as it is, so crosses pile up until the next hit or Start redraws it.
    drawCross(Image1->canvas(), x, y, last ? kLastCrossHalfSize : kCrossHalfSize);
    Label5->setFontColor(surface::clRed);
    Label5->setCaption(QStringLiteral("Не верно! Попробуй еще"));
}

// The highlight always stays on the current target; the pupil cannot move it.
void TForm1::ListBox1Click() {
    // Before Start there is no target, and after a failed load its line may be gone.
    ListBox1->setItemIndex(Game.K >= 1 && Game.K <= ListBox1->lineCount() ? Game.K - 1 : -1);
}

// The picture is drawn anew on an empty board, which also wipes earlier crosses.
void TForm1::redrawPicture() {
    SETKA();
    drawPicture(Image1->canvas(), Game.A, Game.B, Game.K);
}

void TForm1::advance() {
    Game.K = nextPoint(Game.A, Game.K + 1, Game.N);
    ListBox1->setItemIndex(Game.K - 1);
    Label5->setFontColor(surface::clBlue);
    Label5->setCaption(QStringLiteral("Верно!"));
    surface::announce(ListBox1->line(Game.K - 1), this);
}

// The complete picture stays visible; the board stops taking clicks.
void TForm1::finish() {
    Label2->setCaption(QStringLiteral("Выбери следующий уровень"));
    Label5->setFontColor(surface::clBlue);
    Label5->setCaption(QStringLiteral("Молодец! Ты справился с заданием!"));
    // The target stays on the last point and the start button stays enabled, so the same level can
    // be played again.
    Image1->setEnabled(false);
    LevelRecord.finish();
}

void ZAGRUZKA() {
    surface::ListBox& list = *Form1->ListBox1;
    list.setEnabled(true);
    list.clearLines();
    // Start waits for a table that matches the list: a load that fails half-way
    // leaves neither the old level nor the whole new one to play.
    Form1->Button3->setEnabled(false);
    // Lines go into the list while the file is being read, so a load that fails later can leave
    // some of them showing.
    const LevelLoadResult load = readLevel(Game.T, Game.S, Game.X, Game.Y, Game.N,
                                           [&list](const std::string& line) { list.addLine(textOf(line)); });
    const QString name = QString::fromStdString(Game.T.name());
    switch (load.outcome) {
        case LevelLoadOutcome::FileMissing: throw surface::Error(missingFileMessage(name));
        case LevelLoadOutcome::FileUnreadable:
            // absolutePath() leaves out the file name, so the message gets the name and its folder
            // separately.
            throw surface::Error(unreadableFileMessage(
                name, QDir::toNativeSeparators(QFileInfo(QFile::decodeName(Game.T.name().c_str())).absolutePath())));
        case LevelLoadOutcome::BadLine:
            // The text is passed with its length, so a zero byte inside it does not cut it short.
            throw surface::Error(badLineMessage(name, load.lineCount,
                                                QByteArrayView(Game.S.data(), static_cast<qsizetype>(Game.S.size()))));
        case LevelLoadOutcome::Loaded: break;
    }
    Form1->Button3->setEnabled(true);
    // Until Start picks a target, 0 makes ListBox1Click clear the highlight.
    Game.K = 0;
    // Too many lines is only reported, not thrown: the level is already playable when the message
    // appears.
    if (load.lineCount > kMaxEntries)
        surface::showInformation(Form1, tooManyLinesMessage(name, load.lineCount, load.moreLines));
}

void SETKA() {
    drawBoard(Form1->Image1->canvas());
    // Hit tests and drawing read the converted tables, so a newly loaded level must pass through
    // here before its first click.
    convertTable(Game.N, Game.X, Game.Y, Game.A, Game.B);
}

}  // namespace pointquest
