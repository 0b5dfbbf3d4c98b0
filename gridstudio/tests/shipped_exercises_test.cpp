// The exercises that come with the studio keep every point clear of the axis letters,
// the arrow heads and the numbers of the scale: a point drawn over a label hides the
// very number the pupil finds it by.
#include <QDir>
#include <QFile>
#include <QRegion>
#include <string>
#include <vector>

#include "gridstudio/exercise_file.h"
#include "gridstudio/exercise_line.h"
#include "gridstudio/plane_geometry.h"
#include "studio_fixture.h"

namespace gridstudio::testing {
namespace {

std::vector<std::string> shippedExercises() {
    std::vector<std::string> names;
    for (const QString& name :
         QDir(QStringLiteral(STUDIO_EXERCISES_DIR)).entryList({QStringLiteral("*.txt")}, QDir::Files))
        names.push_back(name.toStdString());
    return names;
}

class ShippedExercise : public StudioTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Where the scale writes its numbers: every pixel that showing it changes.
    QRegion scalePixels() {
        DrawGrid();
        const surface::PixelSurface& area = form->PaintBox1->pixels();
        std::vector<surface::TColor> plain;
        for (int y = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x) plain.push_back(area.pixel(x, y));
        DrawScale(surface::clBlack);
        QRegion changed;
        for (int y = 0, i = 0; y < area.height(); ++y)
            for (int x = 0; x < area.width(); ++x, ++i)
                if (area.pixel(x, y) != plain[i]) changed += QRect(x, y, 1, 1);
        return changed;
    }

    // The letters' text boxes and the arrow heads.
    QRegion letterAndArrowBoxes() {
        surface::Canvas& c = form->PaintBox1->canvas();
        QRegion boxes;
        boxes += QRect(240, 3, c.textWidth(QStringLiteral("Y")), c.textHeight(QStringLiteral("Y")));
        boxes += QRect(492, 244, c.textWidth(QStringLiteral("X")), c.textHeight(QStringLiteral("X")));
        boxes += QRect(QPoint(250, 0), QPoint(254, 7));
        boxes += QRect(QPoint(497, 238), QPoint(504, 242));
        return boxes;
    }
};

TEST_P(ShippedExercise, KeepsItsPointsClearOfTheLabels) {
    const QRegion labels = scalePixels() + letterAndArrowBoxes();
    ASSERT_FALSE(labels.isEmpty());
    QFile file(QStringLiteral(STUDIO_EXERCISES_DIR "/") + QString::fromStdString(GetParam()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ExerciseLineReader reader(file);
    for (int number = 1; !reader.atEnd(); ++number) {
        const QByteArray line = reader.readLine();
        ExerciseTarget target;
        ASSERT_TRUE(ParseExerciseText(line, target)) << "line " << number;
        const Pixel node = Studio.NodePixel(target.x, target.y).value();
        // The dot reaches 2 pixels from the node, its pen one more; one pixel of room.
        const QRect dot(node.x - 4, node.y - 4, 9, 9);
        EXPECT_FALSE(labels.intersects(dot)) << "line " << number << ": " << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedExercise, ::testing::ValuesIn(shippedExercises()));

}  // namespace
}  // namespace gridstudio::testing
