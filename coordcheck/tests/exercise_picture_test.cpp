// The checker's picture of a shipped exercise is the work area the studio shows once
// the pupil has placed every point. The test reads the exercise file itself: it
// places the points with real clicks on the nodes the file names, finds each dot and
// each joining line where the file puts them and bare grid away from them, and
// compares the two pictures.
#include <QDir>
#include <QImage>
#include <QLineF>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "coordcheck_run.h"
#include "file_lines.h"
#include "modal_user.h"
#include "studio_fixture.h"
#include "surface/color.h"

namespace coordcheck::testing {
namespace {

using namespace gridstudio;

std::vector<std::string> shippedExercises() {
    std::vector<std::string> names;
    for (const QString& name : QDir(QStringLiteral(EXERCISES_DIR)).entryList({QStringLiteral("*.txt")}, QDir::Files))
        names.push_back(name.toStdString());
    return names;
}

// The work-area pixel of plane point (x, y): 12 pixels a step from the origin at (252, 240).
QPoint node(int x, int y) { return {252 + 12 * x, 240 - 12 * y}; }
const QPoint kOrigin = node(0, 0);

struct Placed {
    QPoint at;
    bool alone;  // marked "#": no line from the point before
};

std::vector<Placed> readPoints(const QString& path) {
    static const QRegularExpression point(QStringLiteral("^([+-]?\\d+);([+-]?\\d+)(#?)$"));
    std::vector<Placed> points;
    for (const QString& line : fileLines(path)) {
        const QRegularExpressionMatch m = point.match(line);
        if (!m.hasMatch()) {
            ADD_FAILURE() << "a line the test cannot read: " << line.toStdString();
            continue;
        }
        points.push_back({node(m.captured(1).toInt(), m.captured(2).toInt()), !m.captured(3).isEmpty()});
    }
    return points;
}

double distance(QPointF p, QLineF segment) {
    const QPointF d = segment.p2() - segment.p1();
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 == 0 ? 0 : std::clamp(QPointF::dotProduct(p - segment.p1(), d) / length2, 0.0, 1.0);
    const QPointF nearest = segment.p1() + t * d;
    return QLineF(p, nearest).length();
}

surface::TColor colorAt(const QImage& image, QPoint p) { return surface::fromQRgb(image.pixel(p)); }

bool navyNear(const QImage& image, QPoint p) {
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(p + QPoint(dx, dy)) && colorAt(image, p + QPoint(dx, dy)) == surface::clNavy) return true;
    return false;
}

class ExercisePicture : public gridstudio::testing::StudioTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ExercisePicture, IsTheWorkAreaTheStudioShowsWhenEveryPointIsPlaced) {
    const QString shipped = QStringLiteral(EXERCISES_DIR "/") + QString::fromStdString(GetParam());
    const CheckerRun run =
        runChecker({QStringLiteral("--preview"), QStringLiteral("preview.png"), shipped}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.lines.join(u'\n').toStdString();
    const QImage preview(folder.filePath(QStringLiteral("preview.png")));
    ASSERT_FALSE(preview.isNull());
    const std::vector<Placed> points = readPoints(shipped);
    ASSERT_FALSE(points.empty());

    // Opening the file leaves the pen at the origin, where an unmarked first point is joined.
    std::vector<QLineF> lines;
    QPoint previous = kOrigin;
    for (const Placed& p : points) {
        if (!p.alone) lines.emplace_back(previous, p.at);
        previous = p.at;
    }
    for (const Placed& p : points)
        for (QPoint d : {QPoint(0, 0), QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
            if (preview.valid(p.at + d)) {  // a dot on the edge is cut there
                EXPECT_EQ(colorAt(preview, p.at + d), surface::clNavy) << "dot at " << p.at.x() << "," << p.at.y();
            }
    for (const QLineF& l : lines) {
        const QPoint middle = l.center().toPoint();
        EXPECT_TRUE(navyNear(preview, middle)) << "no line through " << middle.x() << "," << middle.y();
    }
    // The grid's crossings away from the dots and lines, and from the axes and their
    // scale, are bare.
    for (int y = 12; y < 480; y += 12)
        for (int x = 12; x < 504; x += 12) {
            const QPoint crossing(x, y);
            if (std::abs(x - kOrigin.x()) <= 24 || std::abs(y - kOrigin.y()) <= 24) continue;
            bool near = false;
            for (const Placed& p : points) near |= QLineF(crossing, p.at).length() <= 4;
            for (const QLineF& l : lines) near |= distance(crossing, l) <= 4;
            if (!near) {
                EXPECT_EQ(colorAt(preview, crossing), surface::clGray) << x << "," << y;
            }
        }

    gridstudio::testing::ModalUser user;
    user.install();
    user.plan({shipped});
    form->TabbedNotebook1->setPageIndex(1);
    form->Button2->click();
    for (const Placed& p : points) {
        form->Button6->click();
        ASSERT_FALSE(form->Button6->isEnabled()) << "the studio asks for no point at " << p.at.x() << "," << p.at.y();
        QTest::mouseClick(form->PaintBox1, Qt::LeftButton, {}, p.at);
    }
    form->Button6->click();
    ASSERT_EQ(form->Label1->caption(), "Файл закрыт");
    const QImage workArea = form->PaintBox1->pixels().image();
    EXPECT_EQ(preview.convertToFormat(workArea.format()), workArea);
}

INSTANTIATE_TEST_SUITE_P(ShippedExercises, ExercisePicture, ::testing::ValuesIn(shippedExercises()));

}  // namespace
}  // namespace coordcheck::testing
