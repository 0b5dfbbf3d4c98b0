// The checker's picture of a shipped level is the board the game shows once the pupil
// has marked every point: the game is played here with real clicks, and the two
// boards are compared.
#include <QFile>
#include <QImage>

#include "coordcheck_run.h"
#include "game_fixture.h"
#include "pointquest/entry_table.h"
#include "surface/color.h"

namespace coordcheck::testing {
namespace {

using namespace pointquest;

constexpr int kMarkReach = 4;

bool hasColorAround(const QImage& image, int x, int y, surface::TColor color) {
    for (int dy = -kMarkReach; dy <= kMarkReach; ++dy)
        for (int dx = -kMarkReach; dx <= kMarkReach; ++dx)
            if (image.valid(x + dx, y + dy) && surface::fromQRgb(image.pixel(x + dx, y + dy)) == color) return true;
    return false;
}

class LevelPicture : public pointquest::testing::GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelPicture, IsTheBoardTheGameShowsWhenEveryPointIsMarked) {
    const int level = GetParam();
    const QString shipped = QStringLiteral(LEVELS_DIR "/%1.txt").arg(level);
    const CheckerRun run = runChecker({QStringLiteral("--preview"), QStringLiteral("preview.png"), shipped},
                                      QDir::currentPath());
    ASSERT_EQ(run.exitCode, 0) << run.lines.join(u'\n').toStdString();
    const QImage preview(QStringLiteral("preview.png"));
    ASSERT_FALSE(preview.isNull());

    QFile file(shipped);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    loadLevel(file.readAll(), level);
    pressStart();
    for (int clicks = 0; Form1->Image1->isEnabled() && clicks < N; ++clicks) clickBoard(A[K], B[K]);
    ASSERT_EQ(Form1->Label5->caption(), "Молодец! Ты справился с заданием!");
    const QImage board = Form1->Image1->picture().toImage();

    for (int i = 1; i <= N; ++i) {
        if (A[i] == kBreak) continue;
        EXPECT_TRUE(hasColorAround(preview, A[i], B[i], surface::clGreen)) << "mark " << i;
    }
    EXPECT_EQ(preview.convertToFormat(board.format()), board);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPicture, ::testing::Range(1, kLevelCount + 1));

}  // namespace
}  // namespace coordcheck::testing
