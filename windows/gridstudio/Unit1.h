#pragma once
// The studio's main window TForm1: its controls, laid out in pixels, and the event
// handlers. The handlers live in files by concern: window and start-up, plane
// rendering, the clear, free drawing and fill, undo and redo, exercise mode, saving,
// and the About window. StudioWindows (studio_windows.h) makes and ends the windows.
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <cstdint>

#include "gridstudio/press_job.h"
#include "gridstudio/studio_state.h"
#include "surface/bitmap.h"
#include "surface/color_grid.h"
#include "surface/controls.h"
#include "surface/dialogs.h"
#include "surface/form.h"
#include "surface/image.h"
#include "surface/media_player.h"
#include "surface/paint_box.h"
#include "surface/tabbed_notebook.h"

namespace gridstudio {

class TForm1 : public surface::Form {
public:
    TForm1();

    // On the window.
    surface::Image* Image5;
    surface::Bevel* Bevel1;
    surface::Bevel* Bevel2;
    surface::PaintBox* PaintBox1;
    surface::Label* Label2;
    surface::TabbedNotebook* TabbedNotebook1;
    surface::ColorGrid* ColorGrid1;
    surface::RadioGroup* RadioGroup4;
    surface::MediaPlayer MediaPlayer1;
    surface::Memo* Memo1 = nullptr;  // made when the help page is first chosen
    surface::ControlBar* ControlBar1;
    QWidget* ToolBar1;
    surface::SpeedButton* SpeedButton1;
    surface::SpeedButton* SpeedButton2;
    surface::SpeedButton* SpeedButton4;
    surface::SpeedButton* SpeedButton3;
    surface::FileDialog OpenDialog1;
    surface::FileDialog SavePictureDialog1;

    // Page "Режим 1".
    surface::Bevel* Bevel3;
    surface::Image* Image1;
    surface::RadioGroup* RadioGroup2;
    surface::RadioGroup* RadioGroup3;
    surface::RadioGroup* RadioGroup1;
    surface::CheckBox* CheckBox2;
    surface::CheckBox* CheckBox1;
    surface::GroupBox* GroupBox1;
    surface::Button* Button3;
    surface::Button* Button1;

    // Page "Режим 2".
    surface::Bevel* Bevel4;
    surface::Image* Image4;
    surface::Image* Image3;
    surface::Image* Image2;
    surface::GroupBox* GroupBox3;
    surface::Button* Button2;
    surface::Label* Label1;
    surface::Button* Button6;
    surface::Button* Button7;
    surface::CheckBox* CheckBox3;
    surface::GroupBox* GroupBox2;
    surface::Button* Button4;
    surface::Button* Button5;

    // Page "Справка".
    surface::Bevel* Bevel5;

    // Window and start-up. FormCreate is run by the window's owner once the window
    // and its controls exist.
    void FormCreate();
    void TabbedNotebook1Click();
    void Button1Click();
    void Memo1Click();
    // Plane rendering and the clear.
    void PaintBox1Paint();
    void CheckBox2Click();
    void Button3Click();
    // Free drawing and fill.
    void PaintBox1MouseDown(surface::MouseButton button, surface::ShiftState shift, int X, int Y);
    void PaintBox1MouseMove(surface::ShiftState shift, int X, int Y);
    void RadioGroup1Click();
    void RadioGroup4Click();
    void ColorGrid1Change();
    // Undo and redo.
    void SpeedButton2Click();
    void SpeedButton4Click();
    // Exercise mode.
    void Button2Click();
    void Button6Click();
    void Button7Click();
    void Button4Click();
    // Judges a click at (X, Y) against TargetX, TargetY: a hit draws the point and
    // asks for the next line; either way the face changes and its sound plays.
    void CheckExerciseClick(int X, int Y);
    // Saving, and showing the About window.
    void SpeedButton1Click();
    void SpeedButton3Click();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void createControls();
    void createPageOne(QWidget* page);
    void createHelpText();
    void createPageTwo(QWidget* page);
    void connectHandlers();
};

extern TForm1* Form1;

// The window's title, the program's title.
inline const QString kFormCaption = QStringLiteral("Электронный практикум по теме \"Ольвента\"");
inline const QString kApplicationTitle = QStringLiteral("Ольвента");

// ExerciseActive lives in the Tag of OpenDialog1, FillMode in the Tag of PaintBox1.
int ExerciseActive();
int FillMode();

// The current colour: the colour grid's foreground colour, read afresh at each use.
surface::TColor CurrentColor();
// Sets the work area's pen and brush to the current colour.
void UseCurrentColor();

// Plane rendering. Each reads and changes the work area's pixels and canvas only,
// unless said otherwise.
// Draws grid, axes, letters and ticks over what is there; leaves the pen black,
// width 1, the brush button-face, the font black and the position at the origin.
// Does not save.
void DrawGrid();
// Writes the scale numbers in color (button-face erases them), disables CheckBox2
// and, unless ExerciseActive, saves into BackingPicture; position at the origin.
void DrawScale(surface::TColor color);
// The work area cleared and its grid drawn: the same pixels and canvas state as
// clearing it and calling DrawGrid, at the cost of one copy.
void DrawEmptyPlane();
// Copies the work area through Image5 into BackingPicture, which repaints bring back.
void SaveToBackingPicture();
// Clearing the work area.
// Clears the work area and returns CheckBox2, CheckBox1, the four radio groups and
// the colour grid to their start values, running their handlers; the pen width 1 in
// the current colour, the position at the origin. Neither draws the grid nor saves.
void ResetWorkArea();
// The clear of both "Очистка" buttons: a bare plane, kept, an empty history, and the
// next joined line starting at the origin.
void ClearPlane();
// Free drawing.
// A placed point: the dot at (x, y), joined by a line from the current position when
// asked; the canvas position and PenPosition move to the point.
void DrawPoint(int x, int y, bool joined);
// Floods the area at work-area pixel (X, Y) in the current colour, unless the pixel
// is a grid line and CheckBox1 is unticked; sets PictureBeyondHistory's fill flag.
void FillCellAt(int X, int Y);
// Undo and redo.
// Draws History's live entries with the canvas's pen as it stands; PenPosition ends
// on the last of them.
void ReplayHistory();
// Exercise mode.
// Reads CurrentLine into TargetX, TargetY (written also when the numbers then lie
// off the plane); true only for a valid line.
bool ParseExerciseLine();
// Makes StartDirectory current and loads the sound file name into MediaPlayer1; a
// missing file is swallowed. It does not play: the caller does.
void PlayFeedbackSound(const QString& name);
// The title shown above the work area: the file's name less its last four characters.
QString ExerciseTitle(const QString& path);

}  // namespace gridstudio
