// Saving the work area as a bitmap, or the drawing as an exercise or a level, through
// the real save dialog.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <csignal>

#include "gridstudio/drawing_history.h"
#include "gridstudio/plane_geometry.h"
#include "modal_user.h"
#include "studio_fixture.h"

namespace gridstudio::testing {
namespace {

using surface::clGray;
using surface::clNavy;

const QString kExerciseType = QStringLiteral("Задание для режима 2 (*.txt)");
const QString kLevelType = QStringLiteral("Уровень игры «Ворбинка» (*.txt)");

class PictureSavingTest : public StudioTest {
protected:
    void SetUp() override {
        StudioTest::SetUp();
        user.install();
    }
    void save(const QString& path) {
        user.plan({path});
        form->SpeedButton1->click();
    }
    QByteArray bytesOf(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The picture that a repaint would bring back, in Qt's pixel order.
    static QImage keptPicture() { return Studio.BackingPicture.toImage(); }

    ModalUser user;
};

TEST_F(PictureSavingTest, TheSavedBitmapIsTheKeptWorkArea) {
    press(kOriginX + 12 * 5, kOriginY - 12 * 3);  // a navy point at (5, 3)
    const QString path = folder.filePath(QStringLiteral("picture.bmp"));
    save(path);

    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].objectName, "SavePictureDialog1");
    EXPECT_EQ(user.dialogs[0].nameFilters, QStringList({"Bitmaps (*.bmp)", kExerciseType, kLevelType}));
    EXPECT_EQ(user.dialogs[0].shownFilter, "Bitmaps (*.bmp)");
    EXPECT_FALSE(user.dialogs[0].confirmsOverwrite);
    QImage saved(path, "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(kWorkAreaWidth, kWorkAreaHeight));
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), keptPicture());
    EXPECT_EQ(saved.pixel(312, 204), surface::toQRgb(clNavy));
    EXPECT_EQ(saved.pixel(12, 100), surface::toQRgb(clGray));
    EXPECT_EQ(saved.pixel(6, 6), surface::toQRgb(surface::clBtnFace));
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(PictureSavingTest, BeforeAnyClickTheVisibleWorkAreaIsSaved) {
    ASSERT_TRUE(Studio.BackingPicture.empty());
    const QString path = folder.filePath(QStringLiteral("fresh.bmp"));
    save(path);
    QImage saved(path, "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              form->PaintBox1->pixels().image().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(saved.pixel(12, 100), surface::toQRgb(clGray));
    // Saving is no save of the work area: the studio's state stays as it was.
    EXPECT_TRUE(Studio.BackingPicture.empty());
}

TEST_F(PictureSavingTest, OnlySavesAfterTheFirstAddTheDefaultExtension) {
    const QString first = folder.filePath(QStringLiteral("first"));
    const QString second = folder.filePath(QStringLiteral("second"));
    save(first);
    save(second);
    // Saving over an existing file asks nothing and replaces it.
    press(kOriginX, kOriginY);
    save(second);

    ASSERT_EQ(user.dialogs.size(), 3u);
    EXPECT_EQ(user.dialogs[0].defaultSuffix, "");
    EXPECT_EQ(user.dialogs[0].chosen, first);
    EXPECT_EQ(user.dialogs[1].defaultSuffix, "bmp");
    EXPECT_EQ(user.dialogs[1].chosen, second + ".bmp");
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(first + ".bmp"));
    EXPECT_FALSE(QFile::exists(second));
    QImage replaced(second + ".bmp", "BMP");
    ASSERT_FALSE(replaced.isNull());
    EXPECT_EQ(replaced.convertToFormat(QImage::Format_RGB32), keptPicture());
    // A typed extension stays as typed.
    const QString typed = folder.filePath(QStringLiteral("third.pic"));
    save(typed);
    EXPECT_TRUE(QFile::exists(typed));
    EXPECT_TRUE(user.messages.empty());
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(PictureSavingTest, CancellingWritesNothing) {
    user.plan({ModalUser::kCancel});
    form->SpeedButton1->click();
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("*.bmp")}, QDir::Files), QStringList());
    EXPECT_TRUE(reported.isEmpty());
    // The cancelled run leaves no default extension behind either.
    save(folder.filePath(QStringLiteral("plain")));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("plain"))));
}

TEST_F(PictureSavingTest, AFileThatCannotBeCreatedIsReportedAndNothingChanges) {
    // A path below a regular file can be created by nobody, not even by root.
    const QString blocker = folder.filePath(QStringLiteral("blocker"));
    QFile(blocker).open(QIODevice::WriteOnly);
    const QString path = blocker + QStringLiteral("/picture.bmp");
    press(kOriginX, kOriginY);
    const QImage before = keptPicture();

    // The platform's own report: a message box headed with the application title.
    surface::setErrorReporter({});
    save(path);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_EQ(user.messages[0].text, "Cannot create file " + path);
    EXPECT_EQ(user.messages[0].title, "Ольвента");
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(keptPicture(), before);
}

// Makes every file write past a size limit fail, as a full disk does, and puts the
// limit back afterwards.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST_F(PictureSavingTest, ASaveThatFailsHalfWayLeavesTheOldFileIntact) {
    const QString path = folder.filePath(QStringLiteral("old.bmp"));
    const QByteArray old = "an older picture";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    {
        // The bitmap takes more than 700 000 bytes: writing it stops a good way in.
        FileSizeLimit limit(64 * 1024);
        save(path);
    }
    ASSERT_EQ(reported.size(), 1);
    EXPECT_EQ(reported[0], "Cannot create file " + path);
    EXPECT_EQ(bytesOf(path), old);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList({QStringLiteral("License_ZQ.txt"), QStringLiteral("old.bmp")}));
}

// Clicks on the work area of page "Режим 1" with the drawing controls set: snapped
// or exact, with or without lines.
class DrawingFileSavingTest : public PictureSavingTest {
protected:
    void place(int px, int py, bool joined, bool exact = false) {
        form->RadioGroup2->setItemIndex(joined ? 1 : 0);
        form->RadioGroup3->setItemIndex(exact ? 1 : 0);
        press(px, py);
    }
    static int nodeX(int x) { return kOriginX + kUnit * x; }
    static int nodeY(int y) { return kOriginY - kUnit * y; }
    void saveAs(const QString& type, const QString& path) {
        user.planWithFilter(path, type);
        form->SpeedButton1->click();
    }
    QStringList told() const {
        QStringList texts;
        for (const ShownMessage& m : user.messages) texts << m.text;
        return texts;
    }
};

TEST_F(DrawingFileSavingTest, EachTypeWritesItsFileAndTheDialogKeepsTheTypeChosen) {
    place(nodeX(2) + 3, nodeY(3) - 2, false);        // snapped, alone: (2, 3)
    place(nodeX(8) - 4, nodeY(5) + 4, true);         // snapped, joined: (8, 5)
    place(nodeX(12) + 5, nodeY(9) - 5, true, true);  // exact, joined: written as (12, 9)
    place(nodeX(4), nodeY(12), false, true);         // exact on a node, alone

    // A name without extension gets ".txt" from the first save.
    saveAs(kExerciseType, folder.filePath(QStringLiteral("heart")));
    EXPECT_EQ(bytesOf(folder.filePath(QStringLiteral("heart.txt"))), "2;3#\r\n8;5\r\n12;9\r\n4;12#\r\n");
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("heart"))));
    saveAs(kLevelType, folder.filePath(QStringLiteral("1")));
    EXPECT_EQ(bytesOf(folder.filePath(QStringLiteral("1.txt"))), "(2,3)\r\n(8,5)\r\n(12,9)\r\n\r\n(4,12)\r\n");
    EXPECT_EQ(told(), QStringList(2, "Точек, поставленных «Точно» и записанных в ближайшем узле сетки: 1."));
    EXPECT_TRUE(reported.isEmpty());

    // The next run shows the type last chosen, and a bitmap chosen again is a bitmap.
    save(folder.filePath(QStringLiteral("level-again")));
    EXPECT_EQ(user.dialogs[2].shownFilter, kLevelType);
    EXPECT_TRUE(bytesOf(folder.filePath(QStringLiteral("level-again.txt"))).startsWith("(2,3)\r\n"));
    saveAs(QStringLiteral("Bitmaps (*.bmp)"), folder.filePath(QStringLiteral("picture")));
    QImage saved(folder.filePath(QStringLiteral("picture.bmp")), "BMP");
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), keptPicture());
}

TEST_F(DrawingFileSavingTest, WhatCannotBeSavedIsToldAndNothingIsWritten) {
    const QString empty = folder.filePath(QStringLiteral("empty.txt"));
    saveAs(kExerciseType, empty);
    place(nodeX(3), nodeY(4), false);
    place(nodeX(-2), nodeY(5), true);
    const QString offBoard = folder.filePath(QStringLiteral("off.txt"));
    saveAs(kLevelType, offBoard);

    EXPECT_EQ(told(), QStringList({"Сохранять в файл нечего: на плоскости нет ни одной точки, поставленной в режиме 1.",
                                   "Уровень не записан: точка № 2 (-2,5) лежит вне поля игры. Уровень игры должен "
                                   "лежать в первой четверти: обе координаты от 0 до 16."}));
    EXPECT_FALSE(QFile::exists(empty));
    EXPECT_FALSE(QFile::exists(offBoard));
    EXPECT_TRUE(reported.isEmpty());
}

TEST_F(DrawingFileSavingTest, ColoursFillsAndPointsPastTheHistoryAreToldUntilAnUndo) {
    for (int i = 1; i <= kHistorySize + 1; ++i) place(nodeX(i % 17), nodeY(i / 17), true);
    form->ColorGrid1->setForegroundIndex(9);  // red
    form->RadioGroup1->setItemIndex(1);
    press(nodeX(1) + 6, nodeY(1) - 6);  // a cell filled
    const QString path = folder.filePath(QStringLiteral("full.txt"));
    saveAs(kExerciseType, path);
    ASSERT_EQ(user.messages.size(), 1u);
    EXPECT_TRUE(user.messages[0].text.contains("только первые 100 точек")) << user.messages[0].text.toStdString();
    EXPECT_TRUE(user.messages[0].text.contains("Цвета и заливка клеток в задание не входят"));
    // The origin comes first, then the hundred points that the history holds.
    EXPECT_EQ(bytesOf(path).count("\r\n"), 101);

    // Undo draws the picture again from the history alone.
    form->SpeedButton2->click();
    user.planAnswer(QMessageBox::Yes);
    saveAs(kExerciseType, path);
    EXPECT_EQ(user.messages.size(), 2u);
    EXPECT_EQ(bytesOf(path).count("\r\n"), 100);
}

TEST_F(DrawingFileSavingTest, ATextFileIsWrittenWholeOrNotAtAllAndOnlyOverARegularFile) {
    place(nodeX(1), nodeY(1), false);
    // A named pipe is refused at once instead of waiting for a reader.
    const QString pipe = folder.filePath(QStringLiteral("pipe.txt"));
    ASSERT_EQ(mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    user.planAnswer(QMessageBox::Yes);
    saveAs(kExerciseType, pipe);
    const QString old = folder.filePath(QStringLiteral("old.txt"));
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(100000, 'x'));
    }
    {
        FileSizeLimit limit(4);  // the write stops after four bytes
        user.planAnswer(QMessageBox::Yes);
        saveAs(kExerciseType, old);
    }
    EXPECT_EQ(reported, QStringList({"Cannot create file " + pipe, "Cannot create file " + old}));
    EXPECT_EQ(bytesOf(old), QByteArray(100000, 'x'));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList({QStringLiteral("License_ZQ.txt"), QStringLiteral("old.txt"), QStringLiteral("pipe.txt")}));
}

// A teacher's file of that name is replaced only after a «Да»; a bitmap is
// replaced without a question, as it always was.
TEST_F(DrawingFileSavingTest, ReplacingAFileAsksFirstAndNoKeepsIt) {
    place(nodeX(1), nodeY(1), false);
    const QString teachers = folder.filePath(QStringLiteral("3.txt"));
    const QString picture = folder.filePath(QStringLiteral("picture.bmp"));
    for (const QString& path : {teachers, picture}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("the teacher's");
    }
    const struct {
        QString type;
        QMessageBox::StandardButton answer;
        QByteArray left;
    } saves[] = {
        {kLevelType, QMessageBox::No, "the teacher's"},
        {kExerciseType, QMessageBox::No, "the teacher's"},
        {kLevelType, QMessageBox::Yes, "(1,1)\r\n"},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.type.toStdString());
        user.messages.clear();
        user.planAnswer(save.answer);
        saveAs(save.type, teachers);
        ASSERT_EQ(user.messages.size(), 1u);
        EXPECT_EQ(user.messages[0].text, "Файл «3.txt» уже есть. Заменить его?");
        EXPECT_EQ(user.messages[0].icon, QMessageBox::Question);
        EXPECT_EQ(bytesOf(teachers), save.left);
    }
    user.messages.clear();
    saveAs(QStringLiteral("Bitmaps (*.bmp)"), picture);
    EXPECT_TRUE(user.messages.empty());
    EXPECT_TRUE(bytesOf(picture).startsWith("BM"));
    EXPECT_TRUE(reported.isEmpty());
}

}  // namespace
}  // namespace gridstudio::testing
