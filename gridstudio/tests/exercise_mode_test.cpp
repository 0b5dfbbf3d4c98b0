// Exercise mode as the pupil works through it on page "Режим 2": the real buttons,
// the real open dialog, clicks on the work area, the faces and the sounds.
#include <QDir>
#include <QFile>
#include <QImage>

#include "gridstudio/drawing_history.h"
#include "gridstudio/exercise_file.h"
#include "gridstudio/plane_geometry.h"
#include "modal_user.h"
#include "studio_fixture.h"
#include "tests/support/utf16_text.h"

namespace gridstudio::testing {
namespace {

using surface::clBlack;
using surface::clGray;
using surface::clNavy;
using surface::clRed;
using surface::MouseButton;
using surface::TColor;

// Plays a pupil's session through the form: a planned answer to the open dialog, button clicks and
// mouse presses, then checks of captions, enabled controls, faces, pixels and sounds. Opening
// leads to FileOpen, a valid line to TargetShown, and a correct click back to FileOpen; the end of
// the file, an abort or clearing leads to NoFile. The fixture's helpers do these steps and check a
// whole state at once. The form and the global Studio carry over between the rows of a table, so
// the loops put back what the next row relies on.
enum class State { NoFile, FileOpen, TargetShown };

// The "\r" breaks the caption into two lines; the tests expect this text at 8 points, the other
// captions at 12.
const QString kInvalid = QStringLiteral("Неверные\rданные");
const QString kClosed = QStringLiteral("Файл закрыт");
const QString kOpened = QStringLiteral("Файл открыт");

// Pixel rows grow downwards, so y is subtracted. With the origin at (252, 240) and 12 pixels to a
// unit, node (-3, 4) is pixel (216, 192).
QPoint nodeOf(int x, int y) { return {kOriginX + kUnit * x, kOriginY - kUnit * y}; }

class ExerciseTest : public StudioTest {
protected:
    // The base class goes first, as the form comes from there. A failed ASSERT in SetUp keeps the
    // test body from running, so no test works on the wrong page.
    void SetUp() override {
        StudioTest::SetUp();
        user.install();
        form->TabbedNotebook1->setPageIndex(1);
        ASSERT_EQ(form->TabbedNotebook1->activePage(), QStringLiteral("Режим 2"));
    }

    // Returning destroys the QFile, which closes and flushes it, so the bytes are on disk before
    // the studio opens the path. An existing file of the same name is overwritten.
    QString exercise(const QString& name, const QByteArray& bytes) {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        return path;
    }
    // The answer has to be planned before the click, because the click itself brings up the dialog
    // and returns when it has been answered.
    void open(const QString& path) {
        user.plan({path});
        form->Button2->click();
    }
    void next() { form->Button6->click(); }
    void clickNode(int x, int y) { press(nodeOf(x, y).x(), nodeOf(x, y).y()); }

    // QFile::copy refuses to replace an existing file, so the target folder must not hold these
    // sounds yet. A failed ASSERT here leaves this helper but not the calling test.
    void copySounds(const QString& into) {
        for (const char* name : {"yes.wav", "no.wav"}) {
            ASSERT_TRUE(QFile::copy(QStringLiteral(STUDIO_DATA_DIR "/") + name, into + QLatin1Char('/') + name));
        }
    }

    // FileOpen and TargetShown differ in Button6 alone: while a target is shown, the next line
    // cannot be asked for. With a file open, Button2, Button3 and both radio groups are locked and
    // Button7 is available.
    void expectState(State s) const {
        const bool active = s != State::NoFile;
        EXPECT_EQ(ExerciseActive(), active ? 1 : 0);
        EXPECT_EQ(Studio.ExerciseFile.isOpen(), active);
        EXPECT_EQ(form->Button2->isEnabled(), !active);
        EXPECT_EQ(form->Button6->isEnabled(), s == State::FileOpen);
        EXPECT_EQ(form->Button7->isEnabled(), active);
        EXPECT_EQ(form->Button3->isEnabled(), !active);
        EXPECT_EQ(form->RadioGroup2->isEnabled(), !active);
        EXPECT_EQ(form->RadioGroup3->isEnabled(), !active);
    }
    void expectStatus(const QString& text, int points, TColor color) const {
        EXPECT_EQ(form->Label1->caption(), text);
        EXPECT_EQ(form->Label1->fontSize(), points);
        EXPECT_EQ(form->Label1->fontColor(), color);
    }
    // The one picture of the three that shows.
    QString face() const {
        // Collecting the names of the visible pictures catches wrong combinations: two at once
        // give "Image4+Image3" and none gives an empty string, and neither equals an expected
        // name.
        QStringList shown;
        for (const surface::Image* picture : {form->Image4, form->Image3, form->Image2})
            if (!picture->isHidden()) shown << picture->objectName();
        return shown.join(QLatin1Char('+'));
    }
    // The deep copy keeps a snapshot from changing when the studio draws on the same pixels later.
    QImage workArea() const { return form->PaintBox1->pixels().image().copy(); }

    ModalUser user;
};

TEST_F(ExerciseTest, StatesFollowTheButtonsFromOpeningToTheEndOfTheFile) {
    expectState(State::NoFile);
    expectStatus(QString(), 12, clBlack);
    EXPECT_EQ(face(), "Image4");

    open(exercise(QStringLiteral("walk.txt"), "-3;4#\r\n3; 4\r\n5;7\r\n"));
    expectState(State::FileOpen);
    expectStatus(kOpened, 12, clBlack);
    EXPECT_EQ(form->Label2->caption(), "walk");
    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].objectName, "OpenDialog1");
    EXPECT_EQ(user.dialogs[0].nameFilters, QStringList{"Text file (*.txt)"});

    next();
    expectState(State::TargetShown);
    expectStatus(QStringLiteral("(-3;4)"), 12, clBlack);
    // A wrong click changes the face but keeps the target, so the pupil can try the same point
    // again.
    clickNode(5, 7);
    EXPECT_EQ(face(), "Image2");
    expectState(State::TargetShown);
    expectStatus(QStringLiteral("(-3;4)"), 12, clBlack);
    clickNode(-3, 4);
    EXPECT_EQ(face(), "Image3");
    expectState(State::FileOpen);
    expectStatus(QString(), 12, clBlack);

    // The space makes "3; 4" invalid. No target is shown for it and Button6 stays enabled, so the
    // next press goes on to the line after it.
    next();
    expectState(State::FileOpen);
    expectStatus(kInvalid, 8, clRed);
    next();
    expectState(State::TargetShown);
    expectStatus(QStringLiteral("(5;7)"), 12, clBlack);
    clickNode(5, 7);
    expectState(State::FileOpen);

    // The end of the file is noticed at the press after the last line, not at the last correct
    // click.
    next();
    expectState(State::NoFile);
    expectStatus(kClosed, 12, clBlack);
    // The last face and the title stay after the end of the file.
    EXPECT_EQ(face(), "Image3");
    EXPECT_EQ(form->Label2->caption(), "walk");

    // Without an exercise the page's "Очистка" leaves the status line and the face.
    form->Button4->click();
    expectState(State::NoFile);
    expectStatus(kClosed, 12, clBlack);
    EXPECT_EQ(face(), "Image3");
    EXPECT_EQ(form->Label2->caption(), "");
    open(exercise(QStringLiteral("again.txt"), "1;1\r\n"));
    // Opening a file does not reset the face; the one from the earlier exercise stays until a
    // click is judged.
    EXPECT_EQ(face(), "Image3");
    expectStatus(kOpened, 12, clBlack);
    EXPECT_TRUE(user.messages.empty());
    EXPECT_TRUE(reported.isEmpty());
}

// One exercise as teachers' editors save it, worked through: what the status line
// shows at each press of "Координата", each target clicked at once.
TEST_F(ExerciseTest, EveryLineEndAndEncodingOfTeachersEditorsReadsAsItsText) {
    const QString exerciseText = QStringLiteral("-3;4#\r\n5;7\r\n");
    const QStringList plays = {"(-3;4)", "(5;7)", kClosed};
    // The rows without a mark can be traced by bytes. Little-endian gives the first text, a lone
    // NUL, the second text, a lone NUL and, after the last LF, one more NUL: five invalid lines.
    // Big-endian puts the NUL before its character, so nothing follows the last LF and there are
    // four.
    const struct {
        const char* what;
        QByteArray bytes;
        QStringList shown;
    } cases[] = {
        {"CR LF", "-3;4#\r\n5;7\r\n", plays},
        {"LF", "-3;4#\n5;7\n", plays},
        {"lone CR", "-3;4#\r5;7\r", plays},
        {"mixed", "-3;4#\r\n5;7\n3;-4\r-6;-3", {"(-3;4)", "(5;7)", "(3;-4)", "(-6;-3)", kClosed}},
        {"UTF-8 without a mark, a minus from a word processor",
         "\xE2\x88\x92"
         "3;4#\n5;7\n",
         {kInvalid, "(5;7)", kClosed}},
        {"UTF-8 with a mark",
         "\xEF\xBB\xBF"
         "-3;4#\r\n5;7\r\n",
         plays},
        {"UTF-16 LE with a mark", utf16Text(exerciseText, QSysInfo::LittleEndian, true), plays},
        {"UTF-16 BE with a mark", utf16Text(exerciseText, QSysInfo::BigEndian, true), plays},
        // Read byte by byte: a NUL beside every character, and CR, NUL, LF as two line ends.
        {"UTF-16 LE without a mark",
         utf16Text(exerciseText, QSysInfo::LittleEndian, false),
         {kInvalid, kInvalid, kInvalid, kInvalid, kInvalid, kClosed}},
        {"UTF-16 BE without a mark",
         utf16Text(exerciseText, QSysInfo::BigEndian, false),
         {kInvalid, kInvalid, kInvalid, kInvalid, kClosed}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(exercise(QStringLiteral("task.txt"), c.bytes));
        QStringList shown;
        // The limit allows one press more than expected. A file that yields too many lines then
        // fails the comparison below instead of looping on.
        while (Studio.ExerciseFile.isOpen() && shown.size() <= c.shown.size()) {
            next();
            shown << form->Label1->caption();
            // A caption that starts with "(" shows a target. It has to be hit before Button6 is
            // enabled again for the next press.
            if (form->Label1->caption().startsWith(u'(')) clickNode(Studio.TargetX, Studio.TargetY);
        }
        EXPECT_EQ(shown, c.shown);
        // Closes the file if the loop stopped while it was still open, so that the next row can
        // open its own.
        form->Button7->click();
    }
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(ExerciseTest, ClosingTheFileKeepsTheColourOfTheLastStatusOnlyWhenAborted) {
    struct Case {
        const char* what;
        QByteArray file;
        int presses;
        bool abort;
        TColor color;
    } const cases[] = {
        {"abort after an invalid line", "3; 4\r\n1;1\r\n", 1, true, clRed},
        {"abort after a valid line", "1;1\r\n2;2\r\n", 1, true, clBlack},
        {"abort right after opening", "1;1\r\n", 0, true, clBlack},
        {"end of the file after an invalid line", "3; 4\r\n", 2, false, clBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        open(exercise(QStringLiteral("close.txt"), c.file));
        // Before the first line is read, clicks are judged against the origin, so (-20, -20) is
        // wrong and brings up Image2.
        clickNode(-20, -20);  // a wrong click, so that the abort has a face to take back
        for (int i = 0; i < c.presses; ++i) next();
        if (c.abort) form->Button7->click();
        expectState(State::NoFile);
        // An abort after an invalid line puts the size back from 8 to 12 but leaves the red.
        // Reaching the end of the file sets the colour to black as well.
        expectStatus(kClosed, 12, c.color);
        // An abort empties the title and takes the face back to Image4; the end of the file leaves
        // both as they were.
        EXPECT_EQ(form->Label2->caption(), c.abort ? "" : "close");
        EXPECT_EQ(face(), c.abort ? "Image4" : "Image2");
    }
}

TEST_F(ExerciseTest, AbortingLeavesThePictureAndClearingRemovesIt) {
    open(exercise(QStringLiteral("dot.txt"), "2;3#\r\n4;4#\r\n"));
    next();
    clickNode(2, 3);
    const QPoint dot = nodeOf(2, 3);
    form->Button7->click();
    // The dot must survive the abort both on the screen and in the kept picture.
    EXPECT_EQ(pixel(dot.x(), dot.y()), clNavy);
    EXPECT_EQ(kept(dot.x(), dot.y()), clNavy);

    open(exercise(QStringLiteral("dot.txt"), "2;3#\r\n"));
    next();
    clickNode(2, 3);
    // Clearing while the exercise is open also closes it, which is why the state, the title, the
    // face and the pen are all checked afterwards.
    form->Button4->click();
    expectState(State::NoFile);
    expectStatus(QString(), 12, clBlack);
    EXPECT_EQ(face(), "Image4");
    EXPECT_EQ(form->Label2->caption(), "");
    EXPECT_EQ(pixel(dot.x(), dot.y()), clGray);
    EXPECT_EQ(kept(dot.x(), dot.y()), clGray);
    EXPECT_EQ(Studio.PenPosition, QPoint(kOriginX, kOriginY));
    EXPECT_FALSE(form->CheckBox2->checked());
    EXPECT_TRUE(form->CheckBox2->isEnabled());
    EXPECT_EQ(Studio.HistoryCount, 0);
}

TEST_F(ExerciseTest, TheTitleIsTheFileNameLessItsLastFourCharacters) {
    // Four characters go, whatever they are: "abcde" leaves "a", "Домик.text" leaves "Домик.", and
    // the three of "a.b" leave an empty title. Characters count, not bytes, so Cyrillic names lose
    // no more than Latin ones.
    const std::pair<const char*, const char*> kNames[] = {
        {"heart.txt", "heart"}, {"Рыбка.txt", "Рыбка"}, {"a.b", ""},
        {"abcd", ""},           {"abcde", "a"},         {"Домик.text", "Домик."},
    };
    for (const auto& [name, title] : kNames) {
        SCOPED_TRACE(name);
        open(exercise(QString::fromUtf8(name), "1;1\r\n"));
        EXPECT_EQ(form->Label2->caption(), QString::fromUtf8(title));
        form->Button7->click();
    }
    // The title rule as it reads paths from another file system.
    EXPECT_EQ(ExerciseTitle(QStringLiteral("C:\\Tasks\\heart.txt")), "heart");
    EXPECT_EQ(ExerciseTitle(QStringLiteral("D:\\Задания\\Рыбка.txt")), "Рыбка");
    // A bare name without a folder gives an empty title, while the same name after a backslash
    // gives "heart".
    EXPECT_EQ(ExerciseTitle(QStringLiteral("heart.txt")), "");
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(ExerciseTest, CancellingTheOpenDialogOnlyEmptiesTheStatusLine) {
    // An empty file closes at the first press. That leaves a status text and a title behind, so
    // the test can see that cancelling removes the first and keeps the second.
    open(exercise(QStringLiteral("short.txt"), ""));
    next();
    expectStatus(kClosed, 12, clBlack);
    const QImage before = workArea();
    user.plan({ModalUser::kCancel});
    form->Button2->click();
    expectState(State::NoFile);
    expectStatus(QString(), 12, clBlack);
    EXPECT_EQ(form->Label2->caption(), "short");
    EXPECT_TRUE(workArea() == before) << "the work area changed";
    EXPECT_TRUE(user.messages.empty());
}

TEST_F(ExerciseTest, AFileThatCannotBeOpenedShowsTheFileErrorBoxAndChangesNothing) {
    // A file that went away after it was chosen, and a folder that looks like a file.
    QDir(folder.path()).mkdir(QStringLiteral("folder.txt"));
    for (const char* name : {"gone.txt", "folder.txt"}) {
        SCOPED_TRACE(name);
        // The list grows over the rows, and each row has to add exactly one box.
        user.messages.clear();
        open(folder.filePath(QString::fromUtf8(name)));
        ASSERT_EQ(user.messages.size(), 1u);
        EXPECT_EQ(user.messages[0].text, "Ошибка при работе с файлом");
        EXPECT_EQ(user.messages[0].title, "Ольвента");
        EXPECT_EQ(user.messages[0].icon, QMessageBox::Information);
        EXPECT_EQ(user.messages[0].buttons, QMessageBox::Ok);
        expectState(State::NoFile);
        expectStatus(QString(), 12, clBlack);
        EXPECT_EQ(form->Label2->caption(), "");
    }
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(ExerciseTest, AReadFailureShowsTheFileErrorBoxAndKeepsTheFileOpen) {
    // The memory file opens, but its first page is never mapped: reading it fails.
    open(QStringLiteral("/proc/self/mem"));
    expectState(State::FileOpen);
    // Opening alone reads nothing that fails; the error appears at the first line asked for. The
    // state and status stay as after opening, so the pupil can still abort.
    next();
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, "Ошибка при работе с файлом");
    expectState(State::FileOpen);
    expectStatus(kOpened, 12, clBlack);
    form->Button7->click();
    expectState(State::NoFile);
}

// The tolerance is a square, not a circle: an offset of (4, 4) is correct although it is farther
// from the node than (5, 0), which is wrong. Any of the three mouse buttons counts.
TEST_F(ExerciseTest, AClickWithinFourPixelsOfTheNodeIsCorrect) {
    struct Case {
        const char* line;
        QPoint click;
        MouseButton button;
        bool correct;
    } const cases[] = {
        {"2;3#", nodeOf(2, 3), MouseButton::Left, true},
        {"2;3#", nodeOf(2, 3) + QPoint(4, 4), MouseButton::Left, true},
        {"2;3#", nodeOf(2, 3) + QPoint(-4, -4), MouseButton::Left, true},
        {"2;3#", nodeOf(2, 3) + QPoint(4, -4), MouseButton::Left, true},
        {"2;3#", nodeOf(2, 3) + QPoint(-4, 4), MouseButton::Left, true},
        {"2;3#", nodeOf(2, 3) + QPoint(5, 0), MouseButton::Left, false},
        {"2;3#", nodeOf(2, 3) + QPoint(-5, 0), MouseButton::Left, false},
        {"2;3#", nodeOf(2, 3) + QPoint(0, 5), MouseButton::Left, false},
        {"2;3#", nodeOf(2, 3) + QPoint(0, -5), MouseButton::Left, false},
        {"2;3#", nodeOf(2, 3) + QPoint(4, 5), MouseButton::Left, false},
        {"2;3#", nodeOf(3, 2), MouseButton::Left, false},
        {"2;3#", nodeOf(2, 3), MouseButton::Right, true},
        {"2;3#", nodeOf(2, 3), MouseButton::Middle, true},
        // The plane's outermost columns and rows lie on the work area's edges.
        {"-21;0#", {0, 240}, MouseButton::Left, true},
        {"21;-20#", {504, 480}, MouseButton::Left, true},
        {"21;20#", {500, 4}, MouseButton::Left, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.line << " clicked at " << c.click.x() << "," << c.click.y());
        // The previous row leaves its exercise open, so clearing closes it, resets the face and
        // removes its dot. A leftover dot on node (2, 3) would hide a missing one.
        form->Button4->click();
        open(exercise(QStringLiteral("near.txt"), QByteArray(c.line) + "\r\n"));
        next();
        const QImage before = workArea();
        press(c.click.x(), c.click.y(), c.button);
        EXPECT_EQ(face(), c.correct ? "Image3" : "Image2");
        expectState(c.correct ? State::FileOpen : State::TargetShown);
        // The target outlives the correct click, so its node can still be asked for here.
        const Pixel node = Studio.NodePixel(Studio.TargetX, Studio.TargetY).value();
        if (c.correct) {
            // The dot goes on the node, not where the mouse was: its core is the
            // node and the pixels left of and above it.
            for (int dx = -1; dx <= 0; ++dx) {
                for (int dy = -1; dy <= 0; ++dy) {
                    // On the plane's left and top edges part of the core falls outside the work
                    // area: node (-21, 0) is at x = 0, so x - 1 has no pixel.
                    if (form->PaintBox1->pixels().contains(node.x + dx, node.y + dy)) {
                        EXPECT_EQ(pixel(node.x + dx, node.y + dy), clNavy) << dx << "," << dy;
                    }
                }
            }
            // A dot set at a click of offset (4, 4) would have its core at offsets 3 to 4 and so
            // cover this pixel.
            EXPECT_NE(pixel(node.x + 3, node.y + 3), clNavy);
        } else {
            EXPECT_TRUE(workArea() == before) << "the work area changed";
        }
    }
}

TEST_F(ExerciseTest, AJoinedPointIsDrawnFromThePreviousOne) {
    open(exercise(QStringLiteral("Пример.txt"), "-3;4#\r\n5;7\r\n"));
    next();
    clickNode(-3, 4);
    next();
    // Between the two points, away from the grid lines: nothing before the click.
    const int samples[] = {222, 232, 250, 280, 298, 306};
    // Row of the straight line from (216, 192) to (312, 156), which rises 36 pixels over 96. For x
    // = 232 that is 192 - 6 = 186. The division drops fractions, so the checks below accept a
    // neighbouring row too.
    const auto lineRow = [](int x) { return 192 - (x - 216) * 36 / 96; };
    for (int x : samples) EXPECT_NE(pixel(x, lineRow(x)), clNavy) << x;
    clickNode(5, 7);
    EXPECT_EQ(nodeOf(-3, 4), QPoint(216, 192));
    EXPECT_EQ(nodeOf(5, 7), QPoint(312, 156));
    for (int x : samples) {
        const int y = lineRow(x);
        EXPECT_TRUE(pixel(x, y) == clNavy || pixel(x, y - 1) == clNavy || pixel(x, y + 1) == clNavy) << x;
        EXPECT_TRUE(kept(x, y) == clNavy || kept(x, y - 1) == clNavy || kept(x, y + 1) == clNavy) << x;
    }
    EXPECT_EQ(pixel(216, 192), clNavy);
    EXPECT_EQ(pixel(312, 156), clNavy);
    // The pen moves on to the new point, where the next joined line will start.
    EXPECT_EQ(Studio.PenPosition, QPoint(312, 156));
    // The first point, placed alone, is not joined to the origin.
    EXPECT_NE(pixel(246, 232), clNavy);
}

TEST_F(ExerciseTest, AnInvalidLineLeavesATargetThatNoClickHits) {
    // The values lie just past an edge or far beyond 32 bits. Both parts of
    // "-4294967296;4294967296" would wrap to 0 and turn the origin into the target.
    const char* kLines[] = {
        "22;0", "-22;0", "0;21", "0;22", "0;-21", "2147483647;-2147483648", "99999999999;0", "-4294967296;4294967296"};
    // Where a table read past its end, or a wrapped number, would put the target.
    const QPoint kClicks[] = {nodeOf(0, 0), {480, 240}, {0, 240},   {504, 240}, {252, 0},
                              {252, 480},   {0, 0},     {504, 480}, {0, 480},   {504, 0}};
    for (const char* line : kLines) {
        SCOPED_TRACE(line);
        form->Button4->click();
        open(exercise(QStringLiteral("off.txt"), QByteArray("0;0\r\n") + line + "\r\n"));
        next();
        // A correct click first gives Image3, so the Image2 after each later press shows that
        // clicks are still judged. It also makes (0, 0) the earlier target, which the invalid line
        // must not leave in force.
        clickNode(0, 0);
        next();
        expectStatus(kInvalid, 8, clRed);
        const QImage before = workArea();
        for (const QPoint& p : kClicks) {
            press(p.x(), p.y());
            EXPECT_EQ(face(), "Image2") << p.x() << "," << p.y();
        }
        EXPECT_TRUE(workArea() == before) << "the work area changed";
        expectState(State::FileOpen);
        expectStatus(kInvalid, 8, clRed);
    }
}

TEST_F(ExerciseTest, ACorrectClickIsJudgedBeforeTheFirstCoordinateAgainstTheOrigin) {
    open(exercise(QStringLiteral("early.txt"), "5;5\r\n"));
    clickNode(1, 0);
    EXPECT_EQ(face(), "Image2");
    // The origin counts as correct although the file's first line says (5, 5), and the state stays
    // FileOpen, ready for that first line.
    clickNode(0, 0);
    EXPECT_EQ(face(), "Image3");
    expectState(State::FileOpen);
}

TEST_F(ExerciseTest, OpeningAnExerciseKeepsTheClearedPlaneAndStartsAtTheOrigin) {
    // A point drawn freely on page 1 in red, the last place a line would start from.
    form->TabbedNotebook1->setPageIndex(0);
    form->ColorGrid1->setForegroundIndex(9);
    const QPoint freePoint = nodeOf(5, 5);
    press(freePoint.x(), freePoint.y());
    ASSERT_EQ(kept(freePoint.x(), freePoint.y()), clRed);
    ASSERT_EQ(Studio.PenPosition, freePoint);

    form->TabbedNotebook1->setPageIndex(1);
    open(exercise(QStringLiteral("joined.txt"), "3;3\r\n"));
    EXPECT_EQ(Studio.PenPosition, QPoint(kOriginX, kOriginY));
    EXPECT_NE(kept(freePoint.x(), freePoint.y()), clRed);
    // The repaint makes sure that the red point does not come back to the screen.
    form->PaintBox1->requestPaint();
    EXPECT_NE(pixel(freePoint.x(), freePoint.y()), clRed);
    // The scale shows during an exercise: the "0" below the origin.
    bool zeroShown = false;
    // Searches a small box left of and below the origin at (252, 240); one black pixel is enough,
    // so the exact shape of the digit does not matter.
    for (int x = 243; x <= 248; ++x)
        for (int y = 243; y <= 251; ++y) zeroShown = zeroShown || pixel(x, y) == clBlack;
    EXPECT_TRUE(zeroShown);

    next();
    clickNode(3, 3);
    // The first point of a file without "#" is joined to the origin, in navy.
    EXPECT_EQ(pixel(270, 222), clNavy);
    EXPECT_EQ(pixel(nodeOf(3, 3).x(), nodeOf(3, 3).y()), clNavy);
    // This pixel lies between (3, 3) and the old free point (5, 5); navy here would mean that the
    // line started from the old pen position.
    EXPECT_NE(pixel(306, 186), clNavy);
    EXPECT_FALSE(form->CheckBox2->isEnabled());
}

TEST_F(ExerciseTest, WhileAnExerciseIsOpenFreeDrawingAndUndoDoNothing) {
    form->TabbedNotebook1->setPageIndex(0);
    press(nodeOf(-5, -5).x(), nodeOf(-5, -5).y());
    ASSERT_EQ(Studio.HistoryCount, 1);
    form->TabbedNotebook1->setPageIndex(1);
    open(exercise(QStringLiteral("busy.txt"), "1;1\r\n"));
    // Taken after opening, because opening clears the point drawn before.
    const QImage opened = workArea();

    form->TabbedNotebook1->setPageIndex(0);
    press(nodeOf(2, 2).x(), nodeOf(2, 2).y());
    form->SpeedButton2->click();
    form->SpeedButton4->click();
    EXPECT_TRUE(workArea() == opened) << "the work area changed";
    // The count of 1 shows both that the press added no step and that the buttons removed none.
    EXPECT_EQ(Studio.HistoryCount, 1);
    // A judged click at (2, 2) would miss the origin and show Image2, so Image4 proves that
    // presses on the first page are not judged.
    EXPECT_EQ(face(), "Image4");
    expectState(State::FileOpen);
}

TEST_F(ExerciseTest, FillModeClicksFillACellInsteadOfBeingJudged) {
    form->RadioGroup4->setItemIndex(1);
    ASSERT_EQ(FillMode(), 1);
    // Opening switches fill mode off again, so the test has to turn it back on after the target is
    // shown.
    open(exercise(QStringLiteral("fill.txt"), "0;0\r\n"));
    EXPECT_EQ(form->RadioGroup4->itemIndex(), 0);
    EXPECT_EQ(FillMode(), 0);
    next();
    form->RadioGroup4->setItemIndex(1);
    // The cell's middle is 6 pixels from the target at the origin, beyond the tolerance of 4. If
    // the click were judged, the face would change to Image2.
    press(258, 234);  // inside the cell right above and right of the origin
    EXPECT_EQ(pixel(258, 234), clNavy);
    EXPECT_EQ(face(), "Image4");
    expectState(State::TargetShown);
}

TEST_F(ExerciseTest, FeedbackSoundsFollowTheJudgementAndTheSoundBox) {
    // The file dialog may leave another current directory behind; a sound must still
    // come from the directory the studio started in.
    const QString elsewhere = folder.filePath(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // Sounds of the same names lie in the other directory too, so a lookup there would succeed and
    // show up as a wrong path in openPath.
    copySounds(elsewhere);
    struct Case {
        const char* what;
        bool soundsShipped, soundOn, correct;
        const char* sound;  // the file opened, or nothing
    } const cases[] = {
        {"right answer", true, true, true, "yes.wav"},
        {"wrong answer", true, true, false, "no.wav"},
        {"right answer, sound off", true, false, true, nullptr},
        {"wrong answer, sound off", true, false, false, nullptr},
        {"right answer, no sound file", false, true, true, nullptr},
        {"wrong answer, no sound file", false, true, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows without sound files need them gone, and copySounds cannot overwrite those of an
        // earlier row.
        QFile::remove(folder.filePath(QStringLiteral("yes.wav")));
        QFile::remove(folder.filePath(QStringLiteral("no.wav")));
        if (c.soundsShipped) copySounds(folder.path());
        form->Button4->click();
        // Closing the player keeps a file opened in an earlier row from passing for one opened in
        // this row.
        form->MediaPlayer1.close();
        form->CheckBox3->setChecked(c.soundOn);
        open(exercise(QStringLiteral("sound.txt"), "4;-2#\r\n"));
        next();
        // The directory changes after the file is open and the target shown, so the click is the
        // first step that meets it.
        QDir::setCurrent(elsewhere);
        // The count runs on across the rows, so the difference is compared.
        const int playsBefore = form->MediaPlayer1.playCount();
        clickNode(c.correct ? 4 : 5, -2);

        EXPECT_EQ(face(), c.correct ? "Image3" : "Image2");
        expectState(c.correct ? State::FileOpen : State::TargetShown);
        EXPECT_EQ(pixel(nodeOf(4, -2).x(), nodeOf(4, -2).y()), c.correct ? clNavy : clGray);
        expectStatus(c.correct ? QString() : QStringLiteral("(4;-2)"), 12, clBlack);
        if (c.sound) {
            EXPECT_EQ(form->MediaPlayer1.openPath(), folder.filePath(QString::fromUtf8(c.sound)));
            EXPECT_EQ(form->MediaPlayer1.playCount(), playsBefore + 1);
        } else {
            EXPECT_FALSE(form->MediaPlayer1.isOpen());
            EXPECT_EQ(form->MediaPlayer1.playCount(), playsBefore);
        }
        // With sound on, judging a click returns to the start directory even when the sound file
        // is missing.
        if (c.soundOn) {
            EXPECT_EQ(QDir::currentPath(), QDir(Studio.StartDirectory).absolutePath());
        }
        QDir::setCurrent(folder.path());
    }
    EXPECT_TRUE(user.messages.empty());
    EXPECT_TRUE(reported.isEmpty());
}

}  // namespace
}  // namespace gridstudio::testing
