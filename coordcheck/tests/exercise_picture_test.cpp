// The checker's picture of a shipped exercise is the work area the studio shows once
// the pupil has placed every point: the exercise is worked through here with real
// clicks on the nodes, and the two pictures are compared.
#include <QDir>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "coordcheck_run.h"
#include "gridstudio/plane_geometry.h"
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

class ExercisePicture : public gridstudio::testing::StudioTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ExercisePicture, IsTheWorkAreaTheStudioShowsWhenEveryPointIsPlaced) {
    const QString shipped = QStringLiteral(EXERCISES_DIR "/") + QString::fromStdString(GetParam());
    const CheckerRun run =
        runChecker({QStringLiteral("--preview"), QStringLiteral("preview.png"), shipped}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.lines.join(u'\n').toStdString();
    const QImage preview(folder.filePath(QStringLiteral("preview.png")));
    ASSERT_FALSE(preview.isNull());

    gridstudio::testing::ModalUser user;
    user.install();
    user.plan({shipped});
    form->TabbedNotebook1->setPageIndex(1);
    form->Button2->click();
    std::vector<Pixel> nodes;
    for (int presses = 0; ExerciseActive() == 1 && presses < 1000; ++presses) {
        form->Button6->click();
        if (ExerciseActive() == 1 && !form->Button6->isEnabled()) {
            nodes.push_back(NodePixel(TargetX, TargetY).value());
            QTest::mouseClick(form->PaintBox1, Qt::LeftButton, {}, QPoint(nodes.back().x, nodes.back().y));
        }
    }
    ASSERT_EQ(form->Label1->caption(), "Файл закрыт");
    ASSERT_FALSE(nodes.empty());
    const QImage workArea = form->PaintBox1->pixels().image();

    for (const Pixel& node : nodes)
        EXPECT_EQ(surface::fromQRgb(preview.pixel(node.x, node.y)), surface::clNavy) << node.x << "," << node.y;
    EXPECT_EQ(preview.convertToFormat(workArea.format()), workArea);
}

INSTANTIATE_TEST_SUITE_P(ShippedExercises, ExercisePicture, ::testing::ValuesIn(shippedExercises()));

}  // namespace
}  // namespace coordcheck::testing
