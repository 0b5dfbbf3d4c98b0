// Saving the work area as a bitmap through the real save dialog.
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <csignal>

#include "gridstudio/plane_geometry.h"
#include "modal_user.h"
#include "studio_fixture.h"

namespace gridstudio::testing {
namespace {

using surface::clGray;
using surface::clNavy;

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
    static QImage keptPicture() { return BackingPicture.toImage(); }

    ModalUser user;
};

TEST_F(PictureSavingTest, TheSavedBitmapIsTheKeptWorkArea) {
    press(kOriginX + 12 * 5, kOriginY - 12 * 3);  // a navy point at (5, 3)
    const QString path = folder.filePath(QStringLiteral("picture.bmp"));
    save(path);

    ASSERT_EQ(user.dialogs.size(), 1u);
    EXPECT_EQ(user.dialogs[0].objectName, "SavePictureDialog1");
    EXPECT_EQ(user.dialogs[0].nameFilters, QStringList{"Bitmaps (*.bmp)"});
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
    ASSERT_TRUE(BackingPicture.empty());
    const QString path = folder.filePath(QStringLiteral("fresh.bmp"));
    save(path);
    QImage saved(path, "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32),
              form->PaintBox1->pixels().image().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(saved.pixel(12, 100), surface::toQRgb(clGray));
    // Saving is no save of the work area: the studio's state stays as it was.
    EXPECT_TRUE(BackingPicture.empty());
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

}  // namespace
}  // namespace gridstudio::testing
