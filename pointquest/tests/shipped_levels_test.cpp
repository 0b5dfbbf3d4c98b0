// The ten levels that come with the game load without a complaint, stay on the
// board, and can be played to the finished picture.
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
    for (int i = 1; i <= N; ++i) {
        if (X[i] == kBreak) continue;
        ++points;
        EXPECT_TRUE(X[i] >= 0 && X[i] <= 16 && Y[i] >= 0 && Y[i] <= 16) << "entry " << i;
    }
    EXPECT_GE(points, 8);

    pressStart();
    int clicks = 0;
    while (Form1->Image1->isEnabled() && clicks++ < N) clickBoard(A[K], B[K]);
    EXPECT_EQ(clicks, points);
    EXPECT_EQ(Form1->Label5->caption(), "Молодец! Ты справился с заданием!");
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(1, kLevelCount + 1));

}  // namespace
}  // namespace pointquest::testing
