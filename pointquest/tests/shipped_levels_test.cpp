// The ten levels that come with the game load without a complaint, stay on the
// board, can be played to the finished picture, and make a course.
#include <QFile>

#include "game_fixture.h"
#include "pointquest/board_geometry.h"

namespace pointquest::testing {
namespace {

class ShippedLevel : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, LoadsAndPlaysToTheFinishedPicture) {
    const int level = GetParam();
    QFile shipped(QStringLiteral(POINTQUEST_LEVELS_DIR "/%1.txt").arg(level));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    EXPECT_TRUE(bytes.contains("\r\n")) << "CR LF line ends, as teachers' editors write them";
    loadLevel(bytes, level);
    ASSERT_TRUE(reportedErrors.isEmpty()) << reportedErrors.join('\n').toStdString();
    EXPECT_TRUE(shownMessages.isEmpty());

    int points = 0;
    for (int i = 1; i <= Game.N; ++i) {
        if (Game.X[i] == kBreak) continue;
        ++points;
        EXPECT_TRUE(Game.X[i] >= 0 && Game.X[i] <= 16 && Game.Y[i] >= 0 && Game.Y[i] <= 16) << "entry " << i;
    }
    EXPECT_GE(points, 8);

    pressStart();
    int clicks = 0;
    while (Form1->Image1->isEnabled() && clicks++ < Game.N) clickBoard(Game.A[Game.K], Game.B[Game.K]);
    EXPECT_EQ(clicks, points);
    EXPECT_EQ(Form1->Label5->caption(), "Молодец! Ты справился с заданием!");
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, kLevelCount + 1));

// What a level practises, read from the loaded table.
struct LevelFigures {
    int points = 0, strokes = 0;
    bool onXAxis = false, onYAxis = false, onFarEdge = false;
};

LevelFigures figuresOfLoadedLevel() {
    LevelFigures f;
    bool inStroke = false;
    for (int i = 1; i <= Game.N; ++i) {
        if (Game.X[i] == kBreak) {
            inStroke = false;
            continue;
        }
        ++f.points;
        if (!inStroke) ++f.strokes;
        inStroke = true;
        f.onXAxis |= Game.Y[i] == 0 && Game.X[i] > 0;
        f.onYAxis |= Game.X[i] == 0 && Game.Y[i] > 0;
        f.onFarEdge |= Game.X[i] == 16 || Game.Y[i] == 16;
    }
    return f;
}

// The levels are a course: each a few points longer than the one before, so that no
// level is a leap or a repeat, and from level 2 on each asks for points on both axes
// and on the board's far edge, in more than one stroke.
TEST_F(GameTest, ShippedLevelsMakeACourse) {
    int previous = 0;
    for (int level = 1; level <= kLevelCount; ++level) {
        QFile shipped(QStringLiteral(POINTQUEST_LEVELS_DIR "/%1.txt").arg(level));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        loadLevel(shipped.readAll(), level);
        const LevelFigures f = figuresOfLoadedLevel();
        SCOPED_TRACE(::testing::Message() << "level " << level << ", " << f.points << " points");
        if (level > 1) {
            EXPECT_GE(f.points - previous, 5);
            EXPECT_LE(f.points - previous, 12);
            EXPECT_TRUE(f.onXAxis && f.onYAxis && f.onFarEdge);
            EXPECT_GE(f.strokes, 2);
        }
        previous = f.points;
    }
}

}  // namespace
}  // namespace pointquest::testing
