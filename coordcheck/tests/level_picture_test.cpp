// The checker's picture of a shipped level is the board the game shows once the pupil
// has marked every point. The test reads the level file itself: it marks the points
// with real clicks where the file puts them, finds a green mark at each and a line
// between the points of each stroke, and compares the two boards.
#include <QImage>
#include <QRegularExpression>
#include <vector>

#include "coordcheck_run.h"
#include "file_lines.h"
#include "game_fixture.h"
#include "surface/color.h"

namespace coordcheck::testing {
namespace {

using namespace pointquest;

using Stroke = std::vector<QPoint>;

// The level's strokes as board pixels, in the order the pupil marks them. An empty
// line or a point with x = -1 ends a stroke; a grid step is 25 pixels from the
// board's point (0, 0) at (25, 400).
std::vector<Stroke> readStrokes(const QString& path) {
    static const QRegularExpression point(QStringLiteral("^\\((-?\\d+),(-?\\d+)\\)$"));
    std::vector<Stroke> strokes(1);
    for (const QString& line : fileLines(path)) {
        const QRegularExpressionMatch m = point.match(line);
        if (!line.isEmpty() && !m.hasMatch()) ADD_FAILURE() << "a line the test cannot read: " << line.toStdString();
        if (line.isEmpty() || m.captured(1).toInt() == -1) {
            if (!strokes.back().empty()) strokes.emplace_back();
            continue;
        }
        strokes.back().push_back({25 + 25 * m.captured(1).toInt(), 400 - 25 * m.captured(2).toInt()});
    }
    if (strokes.back().empty()) strokes.pop_back();
    return strokes;
}

bool hasColorNear(const QImage& image, QPoint p, int reach, std::initializer_list<surface::TColor> colors) {
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            if (!image.valid(p.x() + dx, p.y() + dy)) continue;
            const surface::TColor seen = surface::fromQRgb(image.pixel(p.x() + dx, p.y() + dy));
            for (surface::TColor c : colors)
                if (seen == c) return true;
        }
    return false;
}

class LevelPicture : public pointquest::testing::GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(LevelPicture, IsTheBoardTheGameShowsWhenEveryPointIsMarked) {
    const int level = GetParam();
    const QString shipped = QStringLiteral(LEVELS_DIR "/%1.txt").arg(level);
    const CheckerRun run =
        runChecker({QStringLiteral("--preview"), QStringLiteral("preview.png"), shipped}, QDir::currentPath());
    ASSERT_EQ(run.exitCode, 0) << run.lines.join(u'\n').toStdString();
    const QImage preview(QStringLiteral("preview.png"));
    ASSERT_FALSE(preview.isNull());
    const std::vector<Stroke> strokes = readStrokes(shipped);
    ASSERT_FALSE(strokes.empty());

    for (const Stroke& stroke : strokes) {
        for (QPoint p : stroke)
            EXPECT_TRUE(hasColorNear(preview, p, 4, {surface::clGreen})) << "no mark at " << p.x() << "," << p.y();
        for (size_t i = 1; i < stroke.size(); ++i) {
            const QPoint middle = (stroke[i - 1] + stroke[i]) / 2;
            EXPECT_TRUE(hasColorNear(preview, middle, 1, {surface::clBlue, surface::clGreen}))
                << "no line through " << middle.x() << "," << middle.y();
        }
    }

    QFile file(shipped);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    loadLevel(file.readAll(), level);
    pressStart();
    for (const Stroke& stroke : strokes)
        for (QPoint p : stroke) clickBoard(p.x(), p.y());
    ASSERT_EQ(Form1->Label5->caption(), "Молодец! Ты справился с заданием!");
    const QImage board = Form1->Image1->picture().toImage();
    EXPECT_EQ(preview.convertToFormat(board.format()), board);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelPicture, ::testing::Range(1, kLevelCount + 1));

}  // namespace
}  // namespace coordcheck::testing
