// Free bitmaps: empty at start, copies, and Windows BMP files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <optional>

#include "surface/bitmap.h"
#include "surface/error.h"
#include "tests/support/test_files.h"
#include "tests/support/unprivileged.h"

namespace surface {
namespace {

using testfiles::contentsOf;
using testfiles::writeFile;

// The message saveToFile throws, or an empty string when it does not throw.
QString saveFailure(const Bitmap& bitmap, const QString& path) {
    try {
        bitmap.saveToFile(path);
    } catch (const Error& e) {
        return e.message();
    }
    return {};
}

// Each test gets its own fixture and so a fresh temporary folder, which is removed with its
// contents when the fixture is destroyed.
class BitmapTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

TEST_F(BitmapTest, StartsEmptyAndDrawingOnItDoesNothing) {
    Bitmap bitmap;
    EXPECT_TRUE(bitmap.empty());
    EXPECT_EQ(bitmap.width(), 0);
    EXPECT_EQ(bitmap.height(), 0);
    // The canvas does have a target here, but its height is 0, so fillSpan turns every row away;
    // textOut moves the pen position and returns before it rasterises anything.
    bitmap.canvas().fillRect(0, 0, 10, 10);
    bitmap.canvas().textOut(0, 0, QStringLiteral("x"));
    EXPECT_TRUE(bitmap.empty());
    EXPECT_EQ(bitmap.canvas().pixel(0, 0), clInvalid);
}

TEST_F(BitmapTest, CopyTakesSizeAndPixelsAndStaysIndependent) {
    Bitmap original(7, 5, clGray);
    // (6, 4) is the last pixel of a 7 by 5 surface, so a copy that falls one row or column short
    // shows up.
    original.pixels().setPixel(6, 4, clNavy);
    Bitmap copy;
    copy.assign(original);
    EXPECT_EQ(copy.width(), 7);
    EXPECT_EQ(copy.height(), 5);
    EXPECT_EQ(copy.pixels().pixel(6, 4), clNavy);
    EXPECT_EQ(copy.pixels().pixel(0, 0), clGray);

    // After assign both bitmaps share one buffer. This write detaches the original first, so the
    // copy must still read grey.
    original.pixels().setPixel(0, 0, clRed);
    EXPECT_EQ(copy.pixels().pixel(0, 0), clGray);

    copy.assign(Bitmap());
    EXPECT_TRUE(copy.empty());
}

TEST_F(BitmapTest, SavesAWindowsBmpThatReadsBackPixelForPixel) {
    Bitmap bitmap(13, 9, clBtnFace);
    const TColor colours[] = {clRed, clGreen, clBlue, clNavy, clGray, clBlack, clWhite, 0x123456};
    // i stays below 9, so the colours lie on the diagonal from (0, 0) to (7, 7). The last one,
    // 0x123456, differs in all three channels and would expose any swap of them.
    for (int i = 0; i < 8; ++i) bitmap.pixels().setPixel(i, i % 9, colours[i]);
    const QString file = path(QStringLiteral("picture.bmp"));
    bitmap.saveToFile(file);

    EXPECT_TRUE(contentsOf(file).startsWith("BM"));
    const QImage read(file, "BMP");
    ASSERT_EQ(read.size(), QSize(13, 9));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(read.pixel(x, y), toQRgb(bitmap.pixels().pixel(x, y))) << x << ", " << y;
    EXPECT_EQ(QColor(read.pixel(0, 0)), QColor(255, 0, 0));  // red is 0x0000FF in BGR
}

TEST_F(BitmapTest, EmptyBitmapWritesAnEmptyFile) {
    const QString file = path(QStringLiteral("empty.bmp"));
    // The file starts with content, so a size of 0 afterwards proves it was replaced and not just
    // left alone.
    writeFile(file, "older picture");
    Bitmap().saveToFile(file);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(QFileInfo(file).size(), 0);
}

TEST_F(BitmapTest, UnwritablePathThrowsCannotCreateFile) {
    const QString file = path(QStringLiteral("no such folder/picture.bmp"));
    EXPECT_EQ(saveFailure(Bitmap(4, 4), file), QStringLiteral("Cannot create file ") + file);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(BitmapTest, FailedSaveLeavesTheExistingFileIntact) {
    // QTemporaryDir creates its folder for the owner alone; other users need these rights to reach
    // the file inside.
    QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther | QFile::ReadOther);
    const QString locked = path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    const QString file = locked + QStringLiteral("/picture.bmp");
    writeFile(file, "older picture");
    QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadOther);
    // Without write permission on the folder, an ordinary user can neither write the read-only
    // file nor put a new one in its place.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);

    const Bitmap bitmap(4, 4);
    const std::optional<bool> failedAsExpected = passesWithoutPrivileges(
        [&] { return saveFailure(bitmap, file) == QStringLiteral("Cannot create file ") + file; });
    // Write permission must come back before GTEST_SKIP can return, or the temporary folder could
    // not be cleaned up.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!failedAsExpected) GTEST_SKIP() << "cannot run as an ordinary user here";
    EXPECT_TRUE(*failedAsExpected);
    EXPECT_EQ(contentsOf(file), QByteArray("older picture"));
}

}  // namespace
}  // namespace surface
