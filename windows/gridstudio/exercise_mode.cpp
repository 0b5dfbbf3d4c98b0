// Exercise mode: a teacher's file gives one coordinate pair at a time, and the
// pupil's click on the matching grid node is judged.
#include <QDir>
#include <QFileInfo>

#include "gridstudio/Unit1.h"
#include "gridstudio/drawing_history.h"
#include "gridstudio/exercise_file.h"
#include "gridstudio/exercise_line.h"
#include "gridstudio/exercise_record.h"
#include "gridstudio/plane_geometry.h"
#include "surface/accessibility.h"
#include "surface/errors.h"

namespace gridstudio {

using namespace surface;

namespace {

const QString kFileError = QStringLiteral("Ошибка при работе с файлом");

void setStatus(const QString& text, int size, TColor color) {
    Form1->Label1->setFontSize(size);
    Form1->Label1->setFontColor(color);
    Form1->Label1->setCaption(text);
}

// Runs the guarded steps of a button; a failure shows the file error box.
void withFileErrorBox(const std::function<void()>& steps) {
    try {
        steps();
    } catch (const std::exception&) {
        showInformation(Form1, kFileError);
    }
}

void setExerciseActive(int on) { Form1->OpenDialog1.Tag = on; }

// The file closed and the exercise over: its buttons go, and the controls that free
// drawing needs come back. The status line and the face are the caller's.
void closeExercise() {
    TForm1& f = *Form1;
    Studio.ExerciseFile.close();
    setExerciseActive(0);
    f.Button6->setEnabled(false);
    f.Button7->setEnabled(false);
    f.Button3->setEnabled(true);
    f.Button2->setEnabled(true);
    f.RadioGroup2->setEnabled(true);
    f.RadioGroup3->setEnabled(true);
}

// The face is the verdict on an answer: a pupil who cannot see it hears its name.
void showFace(Image* face) {
    for (Image* picture : {Form1->Image4, Form1->Image3, Form1->Image2}) picture->setVisible(picture == face);
    if (face != Form1->Image4) surface::announce(face->accessibleName(), face);
}

void playIfSoundOn(const QString& name) {
    if (!Form1->CheckBox3->checked()) return;
    PlayFeedbackSound(name);
    try {
        Form1->MediaPlayer1.play();
    } catch (const std::exception&) {
        // A missing or broken sound file only means no sound.
    }
}

// Whether the line answered last was the file's last, for the journal only: a read
// that fails here is the next «Координата»'s to report.
bool lastLinePlaced() {
    try {
        return Studio.ExerciseFile.atEnd();
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

QString ExerciseTitle(const QString& path) {
    const qsizetype separator = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (separator < 0) return {};
    const qsizetype length = path.size() - 4 - (separator + 1);
    return length > 0 ? path.mid(separator + 1, length) : QString();
}

bool ParseExerciseLine() {
    ExerciseTarget target{Studio.TargetX, Studio.TargetY};
    const bool valid = ParseExerciseText(Studio.CurrentLine, target);
    Studio.TargetX = target.x;
    Studio.TargetY = target.y;
    return valid;
}

void PlayFeedbackSound(const QString& name) {
    QDir::setCurrent(Studio.StartDirectory);
    Form1->MediaPlayer1.close();
    Form1->MediaPlayer1.fileName = name;
    try {
        Form1->MediaPlayer1.open();
    } catch (const std::exception&) {
        // Sounds are a nicety: a missing file is not the pupil's problem.
    }
}

void TForm1::Button2Click() {
    Label1->setCaption(QString());
    if (!OpenDialog1.execute()) return;
    withFileErrorBox([this] {
        Studio.ExerciseFile.open(OpenDialog1.fileName);
        const QString path = OpenDialog1.fileName;
        ExerciseRecord.readTask(path);
        ExerciseRecord.start(QFileInfo(path).fileName(), [&path] { return ExercisePointCount(path); });
        RadioGroup4->setItemIndex(0);
        Button2->setEnabled(false);
        Button6->setEnabled(true);
        setStatus(QStringLiteral("Файл открыт"), 12, clBlack);
        Label2->setCaption(ExerciseTitle(OpenDialog1.fileName));
        setExerciseActive(1);
        ColorGrid1->setForegroundIndex(4);
        ColorGrid1->setBackgroundIndex(4);
        Button7->setEnabled(true);
        RadioGroup2->setEnabled(false);
        RadioGroup3->setEnabled(false);
        Button3->setEnabled(false);
        ResetWorkArea();
        Studio.PictureBeyondHistory.exerciseShown = true;
        DrawGrid();
        DrawScale(clBlack);
        // Keep the cleared plane, so that a repaint does not bring back the picture
        // from before the exercise and the first joined line starts at the origin.
        SaveToBackingPicture();
        Studio.PenPosition = {kOriginX, kOriginY};
        PaintBox1->canvas().moveTo(kOriginX, kOriginY);
    });
}

void TForm1::Button6Click() {
    withFileErrorBox([this] {
        if (Studio.ExerciseFile.atEnd()) {
            closeExercise();
            setStatus(QStringLiteral("Файл закрыт"), 12, clBlack);
            ExerciseRecord.finish();
            return;
        }
        Studio.CurrentLine = Studio.ExerciseFile.readLine();
        if (!Studio.ExerciseFile.lastLineCut() && ParseExerciseLine()) {
            setStatus(QStringLiteral("(%1;%2)").arg(Studio.TargetX).arg(Studio.TargetY), 12, clBlack);
            Button6->setEnabled(false);
        } else {
            setStatus(QStringLiteral("Неверные\rданные"), 8, clRed);
        }
    });
}

void TForm1::CheckExerciseClick(int X, int Y) {
    UseCurrentColor();
    // A target left by an invalid line may lie off the node tables: no click can
    // hit it.
    const std::optional<Pixel> node = Studio.NodePixel(Studio.TargetX, Studio.TargetY);
    const bool correct = node && WithinNodeReach(*node, X, Y);
    if (!correct) {
        ExerciseRecord.miss();
        showFace(Image2);
        playIfSoundOn(QStringLiteral("no.wav"));
        return;
    }
    DrawPoint(node->x, node->y, !PlacedAlone(Studio.CurrentLine));
    Button6->setEnabled(true);
    Label1->setCaption(QString());
    showFace(Image3);
    playIfSoundOn(QStringLiteral("yes.wav"));
    if (ExerciseRecord.recording() && lastLinePlaced()) ExerciseRecord.finish();
}

void TForm1::Button7Click() {
    ExerciseRecord.leave();
    Label2->setCaption(QString());
    closeExercise();
    Label1->setFontSize(12);
    Label1->setCaption(QStringLiteral("Файл закрыт"));
    showFace(Image4);
}

void TForm1::Button4Click() {
    Label2->setCaption(QString());
    if (ExerciseActive() == 1) {
        ExerciseRecord.leave();
        closeExercise();
        Label1->setCaption(QString());
        showFace(Image4);
    }
    ClearPlane();
}

}  // namespace gridstudio
