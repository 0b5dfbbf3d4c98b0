// Start, the judging of board clicks, the picture, the crosses of wrong clicks, the
// list's highlight, and the game's states from program start to the finished picture.
#include <QRect>

#include "game_fixture.h"
#include "pointquest/board_geometry.h"

namespace pointquest::testing {
namespace {

using PlayTest = GameTest;

const QString kMarkPrompt = "Отметьте на координатной плоскости точку с выделенными координатами";
const QString kRight = "Верно!";
const QString kWrong = "Не верно! Попробуй еще";
const QString kWellDone = "Молодец! Ты справился с заданием!";

// Start leaves the board taking clicks, the first point asked for and no verdict.
void expectPlayFromTheFirstPoint() {
    EXPECT_TRUE(Form1->Image1->isEnabled());
    // K counts entries from 1 and the list counts from 0, so the highlight is at K - 1. The values
    // here hold for levels that open with a point; leading breaks would make the first target a
    // later entry.
    EXPECT_EQ(Game.K, 1);
    EXPECT_EQ(Form1->ListBox1->itemIndex(), 0);
    EXPECT_EQ(Form1->Label2->caption(), kMarkPrompt);
    EXPECT_EQ(Form1->Label5->caption(), "");
}

TEST_F(PlayTest, TheStatesFromProgramStartToTheFinishedPictureAndAgain) {
    // No level
    EXPECT_FALSE(Form1->Image1->isEnabled());
    EXPECT_FALSE(Form1->Image1->hasPicture());
    EXPECT_FALSE(Form1->ListBox1->isEnabled());
    EXPECT_FALSE(Form1->Button3->isEnabled());
    EXPECT_EQ(Game.K, 0);
    EXPECT_EQ(Form1->Label2->caption(), "Выберите уровень в меню");
    EXPECT_EQ(Form1->Label5->caption(), "");

    // Level loaded: the board is shown empty and takes no clicks.
    loadLevel("(1,1)\n(2,2)\n");
    EXPECT_FALSE(Form1->Image1->isEnabled());
    EXPECT_TRUE(Form1->Image1->hasPicture());
    clickBoard(50, 375);
    EXPECT_EQ(Game.K, 0);
    EXPECT_EQ(Form1->Label5->caption(), "");

    // Playing
    pressStart();
    expectPlayFromTheFirstPoint();

    // This spot lies in the middle of a grid square, near (11.5, 11.5), so it is far from both
    // points and white on an empty board.
    clickBoard(312, 112);
    EXPECT_EQ(Game.K, 1);
    EXPECT_EQ(Form1->ListBox1->itemIndex(), 0);
    EXPECT_EQ(Form1->Label5->caption(), kWrong);
    EXPECT_EQ(Form1->Label5->fontColor(), surface::clRed);

    clickBoard(50, 375);
    EXPECT_EQ(Game.K, 2);
    EXPECT_EQ(Form1->ListBox1->itemIndex(), 1);
    EXPECT_EQ(Form1->Label5->caption(), kRight);
    EXPECT_EQ(Form1->Label5->fontColor(), surface::clBlue);

    // Finished
    clickBoard(75, 350);
    EXPECT_FALSE(Form1->Image1->isEnabled());
    // The finish leaves K on the last entry rather than one past it, so the highlight stays on a
    // line that exists.
    EXPECT_EQ(Game.K, 2);
    EXPECT_EQ(Form1->ListBox1->itemIndex(), 1);
    EXPECT_EQ(Form1->Label2->caption(), "Выбери следующий уровень");
    EXPECT_EQ(Form1->Label5->caption(), kWellDone);
    EXPECT_EQ(Form1->Label5->fontColor(), surface::clBlue);
    EXPECT_EQ(boardPixel(75, 350), surface::clGreen) << "the picture stays";
    clickBoard(312, 112);
    EXPECT_EQ(boardPixel(312, 112), surface::clWhite) << "the board takes no more clicks";
    EXPECT_EQ(Form1->Label5->caption(), kWellDone);

    // Start after the finish replays the level on an empty board.
    pressStart();
    expectPlayFromTheFirstPoint();
    EXPECT_EQ(boardPixel(75, 350), surface::clBlack);
}

TEST_F(PlayTest, ChoosingALevelDuringPlayAbandonsTheGame) {
    loadLevel("(1,1)\n(2,2)\n");
    pressStart();
    clickBoard(50, 375);
    loadLevel("(3,3)\n", 2);

    EXPECT_FALSE(Form1->Image1->isEnabled());
    EXPECT_EQ(Game.K, 0);
    EXPECT_EQ(Form1->Label2->caption(), "Нажмите кнопку Начать игру");
    EXPECT_EQ(Form1->Label5->caption(), "");
    EXPECT_EQ(boardPixel(50, 375), surface::clBlack);
}

// Target (4,4) is pixel (125,300). The reach is a square, not a circle: (5,5) hits at about 7
// pixels' distance while (6,0) misses at 6. The level needs a second point, as a hit on the last
// one would finish the game and leave K at 1.
TEST_F(PlayTest, AClickHitsUpToFivePixelsOffOnEachAxisWithAnyButton) {
    loadLevel("(4,4)\n(8,8)\n");
    const QPoint target = boardPoint(4, 4);
    struct Offset {
        int dx, dy;
        bool hits;
    };
    const Offset offsets[] = {{0, 0, true},  {5, 5, true},   {-5, -5, true}, {5, -5, true},  {-5, 5, true},
                              {6, 0, false}, {-6, 0, false}, {0, 6, false},  {0, -6, false}, {6, 6, false}};
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        for (const Offset& o : offsets) {
            SCOPED_TRACE(::testing::Message() << "button " << button << ", offset " << o.dx << "," << o.dy);
            // Start puts K back to 1, so a hit in one round does not move the target of the next.
            pressStart();
            clickBoard(target.x() + o.dx, target.y() + o.dy, button);
            EXPECT_EQ(Game.K, o.hits ? 2 : 1);
            EXPECT_EQ(Form1->Label5->caption(), o.hits ? kRight : kWrong);
        }
    }
}

// Draws the level to its end and returns with the finished picture.
class PictureTest : public PlayTest {
protected:
    // Clicks go to the exact pixel of the current target, so the game advances until the finish
    // disables the board and ends the loop. A level without points leaves the board disabled, and
    // nothing is clicked.
    void playToTheEnd() {
        pressStart();
        while (Form1->Image1->isEnabled()) clickBoard(Game.A[Game.K], Game.B[Game.K]);
    }
};

TEST_F(PictureTest, GreenMarksJoinedByBlueSegmentsOfWidthThreeWithNoneAcrossABreak) {
    loadLevel("(1,1)\n(5,1)\n\n(2,4)\n(6,4)\n");
    playToTheEnd();

    // The points sit at (50,375), (150,375), (75,300) and (175,300). Three pixels above the centre
    // is outside the segments, which reach one pixel from their line, so the mark's own green
    // shows. The white pixel is four off on both axes to keep clear of the black grid lines.
    for (QPoint p : {boardPoint(1, 1), boardPoint(5, 1), boardPoint(2, 4), boardPoint(6, 4)}) {
        EXPECT_EQ(boardPixel(p.x(), p.y() - 3), surface::clGreen) << p.x() << "," << p.y();
        EXPECT_EQ(boardPixel(p.x() - 4, p.y() - 4), surface::clWhite) << "the mark ends 4 pixels off";
    }
    // A mark lies under the segment leaving it and over the segment arriving at it.
    EXPECT_EQ(boardPixel(50, 375), surface::clBlue);
    EXPECT_EQ(boardPixel(150, 375), surface::clGreen);
    EXPECT_EQ(boardPixel(75, 300), surface::clBlue);
    EXPECT_EQ(boardPixel(175, 300), surface::clGreen);
    // A segment three pixels wide, on the grid line it runs along.
    for (int y : {374, 375, 376}) EXPECT_EQ(boardPixel(112, y), surface::clBlue) << y;
    EXPECT_EQ(boardPixel(112, 373), surface::clWhite);
    EXPECT_EQ(boardPixel(112, 377), surface::clWhite);
    // Nothing between (5,1) and (2,4), which a break separates.
    EXPECT_EQ(boardPixel(112, 337), surface::clWhite);
}

TEST_F(PictureTest, EveryCorrectClickWipesTheCrossesOfWrongClicks) {
    loadLevel("(1,1)\n(2,2)\n(3,3)\n");
    pressStart();
    clickBoard(312, 112);
    // Without a cross here first, the white pixel checked after the correct click would prove
    // nothing.
    ASSERT_EQ(boardPixel(312, 112), surface::clRed);
    clickBoard(50, 375);
    EXPECT_EQ(boardPixel(312, 112), surface::clWhite);
}

struct CrossCase {
    const char* target;
    int halfSize;
};

class CrossTest : public PlayTest, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(CrossTest, AWrongClickLeavesARedCrossOfTheTargetsReach) {
    loadLevel("(1,1)\n(2,2)\n");
    pressStart();
    // Comparing with a std::string compares the text; == on two char pointers would compare
    // addresses. In the "last" case the hit on (1,1) makes the level's final point the target.
    if (GetParam().target == std::string("last")) clickBoard(50, 375);
    const int x = 312, y = 112, h = GetParam().halfSize;
    clickBoard(x, y);

    // An empty QRect joined with a pixel becomes that pixel, so red grows into the smallest box
    // around the red pixels.
    QRect red;
    for (int py = 0; py < kBoardSize; ++py)
        for (int px = 0; px < kBoardSize; ++px)
            if (boardPixel(px, py) == surface::clRed) red |= QRect(px, py, 1, 1);
    // Two strokes of a 2-pixel pen from the upper corners (x - h, y - h) and
    // (x + h, y - h) down through the click.
    EXPECT_EQ(boardPixel(x, y), surface::clRed);
    EXPECT_EQ(boardPixel(x - h, y - h), surface::clRed);
    EXPECT_EQ(boardPixel(x + h, y - h), surface::clRed);
    // QRect includes both corner points, so for h = 3 this is columns 308 to 315 and rows 108 to
    // 114, eight by seven pixels.
    EXPECT_EQ(red, QRect(QPoint(x - h - 1, y - h - 1), QPoint(x + h, y + h - 1)));
}

INSTANTIATE_TEST_SUITE_P(Targets, CrossTest, ::testing::Values(CrossCase{"first", 3}, CrossCase{"last", 4}),
                         [](const auto& info) { return std::string(info.param.target); });

TEST_F(PlayTest, AClickOnTheListPutsTheHighlightBackOnTheTarget) {
    loadLevel("(1,1)\n(2,2)\n(3,3)\n");
    clickListLine(2);
    EXPECT_EQ(Form1->ListBox1->itemIndex(), -1) << "before Start there is no target";

    pressStart();
    clickBoard(50, 375);
    clickListLine(0);
    EXPECT_EQ(Form1->ListBox1->itemIndex(), 1);
    EXPECT_TRUE(reportedErrors.isEmpty());
}

// Two hits bring the target to the third line, index 2. The failed load then leaves a list of two
// lines, where that index does not exist, so the click must end with no selection and no further
// error.
TEST_F(PlayTest, AfterAFailedLoadAListClickSelectsNoLineThatIsGone) {
    loadLevel("(1,1)\n(2,2)\n(3,3)\n");
    pressStart();
    clickBoard(50, 375);
    clickBoard(75, 350);
    loadLevel("(1,1)\n(2;2)\n", 2);
    ASSERT_EQ(reportedErrors.size(), 1);

    clickListLine(0);
    EXPECT_EQ(Form1->ListBox1->itemIndex(), -1);
    EXPECT_EQ(reportedErrors.size(), 1);
}

// The file has ten entries: points at 3, 6 and 8, empty lines at 1, 2, 4, 5, 9 and 10, and x = -1
// at 7. K therefore goes 3, 6, 8 and stays there. Pixels (62,362) and (87,337) are halfway between
// successive points, where a segment would have crossed.
TEST_F(PictureTest, EveryBreakIsPassedOverSoThatTheTargetIsAlwaysAPoint) {
    loadLevel("\n\n(1,1)\n\n\n(2,2)\n(-1,4)\n(3,3)\n\n\n");
    pressStart();
    EXPECT_EQ(Game.K, 3);
    EXPECT_EQ(Form1->ListBox1->itemIndex(), 2);

    clickBoard(50, 375);
    EXPECT_EQ(Game.K, 6);
    EXPECT_EQ(Form1->ListBox1->itemIndex(), 5);

    clickBoard(75, 350);
    EXPECT_EQ(Game.K, 8) << "a point with x = -1 is a break too";

    clickBoard(100, 325);
    EXPECT_EQ(Form1->Label5->caption(), kWellDone) << "trailing breaks do not hold up the finish";
    EXPECT_EQ(Game.K, 8);
    EXPECT_EQ(Form1->ListBox1->itemIndex(), 7);
    EXPECT_FALSE(Form1->Image1->isEnabled());
    EXPECT_EQ(boardPixel(1, 1), surface::clWhite) << "no mark for a leading break";
    EXPECT_EQ(boardPixel(62, 362), surface::clWhite) << "no segment across the breaks";
    EXPECT_EQ(boardPixel(87, 337), surface::clWhite);
}

// The file has no line end, and its only point is both first and last, so the mark is drawn with
// no segment.
TEST_F(PictureTest, ALevelOfOnePointFinishesWithItsFirstHit) {
    loadLevel("(1,1)");
    playToTheEnd();
    EXPECT_EQ(Form1->Label5->caption(), kWellDone);
    EXPECT_EQ(boardPixel(50, 372), surface::clGreen);
}

class EmptyLevel : public PlayTest, public ::testing::WithParamInterface<const char*> {};

// One file has no entries and the other has two breaks. With no point to ask for, K stays 0 and no
// line is highlighted, as before Start.
TEST_P(EmptyLevel, StartSaysThereIsNothingToMarkAndBeginsNoGame) {
    loadLevel(GetParam());
    pressStart();
    EXPECT_FALSE(Form1->Image1->isEnabled());
    EXPECT_EQ(Game.K, 0);
    EXPECT_EQ(Form1->ListBox1->itemIndex(), -1);
    EXPECT_EQ(Form1->Label2->caption(), "В этом уровне нет точек. Выберите другой уровень в меню");
    EXPECT_TRUE(reportedErrors.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Files, EmptyLevel, ::testing::Values("", "\r\n\r\n"));

}  // namespace
}  // namespace pointquest::testing
