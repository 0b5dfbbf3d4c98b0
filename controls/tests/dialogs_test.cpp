// File dialogs and the information box, driven through the modal driver that
// receives the real dialog.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <memory>

#include "surface/application.h"
#include "surface/dialogs.h"
#include "surface/file_replacement.h"
#include "surface/modal.h"

namespace surface {
namespace {

// Runs the file dialogs and the information box without a user. setModalDriver installs a function
// that receives the real dialog window, acts on it and returns its result. What the dialog showed
// is copied into fixture members or local variables, which the test checks once the call has
// returned. File tests work in a temporary folder holding one small text file, and tear-down
// removes the driver, because it may refer to a fixture or to locals that are about to go. The
// remaining tests compare translated texts and converted filters without opening a dialog.
class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        QFile f(dir.filePath(QStringLiteral("exercise.txt")));
        // A fatal failure here also skips the test body, which would be meaningless without the
        // file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("1;2\n");
    }
    void TearDown() override { setModalDriver({}); }

    // Plays the user's part: picks name in the dialog and accepts, or cancels.
    void driveFileDialog(const QString& name, bool accept) {
        // The name and the flag are captured by value, because the driver runs after this function
        // has returned.
        setModalDriver([this, name, accept](QWidget& window) {
            auto* dialog = qobject_cast<QFileDialog*>(&window);
            EXPECT_NE(dialog, nullptr);
            // A fatal assertion cannot be used in a function that returns a value, so the null
            // case is reported above and left by hand.
            if (!dialog) return int(QDialog::Rejected);
            shownFilters = dialog->nameFilters();
            acceptMode = dialog->acceptMode();
            // Read before the driver changes the directory below, so it holds the folder the
            // dialog offered by itself.
            shownDirectory = dialog->directory().absolutePath();
            if (!accept) {
                dialog->reject();
                return dialog->result();
            }
            dialog->setDirectory(dir.path());
            dialog->selectFile(name);
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();  // as the dialog's own OK button does
            // Returns what the dialog decided instead of a fixed value, so a name it refuses is
            // not reported as accepted.
            return dialog->result();
        });
    }

    QTemporaryDir dir;
    QWidget owner;
    QStringList shownFilters;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QString shownDirectory;
};

TEST_F(DialogTest, OpenDialogReportsTheChosenFileWithItsFullPath) {
    FileDialog dialog(&owner, FileDialog::Kind::Open, QStringLiteral("OpenDialog1"));
    dialog.filter = QStringLiteral("Text file (*.txt)|*.txt");
    driveFileDialog(QStringLiteral("exercise.txt"), true);
    ASSERT_TRUE(dialog.execute());
    EXPECT_EQ(dialog.fileName, QDir(dir.path()).absoluteFilePath(QStringLiteral("exercise.txt")));
    EXPECT_EQ(acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(shownFilters, QStringList{QStringLiteral("Text file (*.txt)")});
}

TEST_F(DialogTest, CancelReportsNoFileAndKeepsTheFileName) {
    FileDialog dialog(&owner, FileDialog::Kind::Open, QStringLiteral("OpenDialog1"));
    dialog.fileName = dir.filePath(QStringLiteral("exercise.txt"));
    driveFileDialog({}, false);
    EXPECT_FALSE(dialog.execute());
    EXPECT_EQ(dialog.fileName, dir.filePath(QStringLiteral("exercise.txt")));
}

TEST_F(DialogTest, SaveDialogTakesANewNameAndOffersItsFolderNextTime) {
    FileDialog dialog(&owner, FileDialog::Kind::SavePicture, QStringLiteral("SavePictureDialog1"));
    dialog.filter = QStringLiteral("Bitmaps (*.bmp)|*.bmp");
    driveFileDialog(QStringLiteral("picture.bmp"), true);
    ASSERT_TRUE(dialog.execute());
    EXPECT_EQ(acceptMode, QFileDialog::AcceptSave);
    EXPECT_EQ(dialog.fileName, QDir(dir.path()).absoluteFilePath(QStringLiteral("picture.bmp")));

    // The second run is cancelled, but the driver has already noted the folder on show. It must be
    // that of the file accepted in the first run.
    driveFileDialog({}, false);
    dialog.execute();
    EXPECT_EQ(shownDirectory, QDir(dir.path()).absolutePath());
}

// A folder whose name is not UTF-8 (a share mounted with another character set):
// both dialogs open in it, not where a dialog was last, and a bare name typed in
// the save dialog is saved in it.
TEST_F(DialogTest, DialogsOpenInTheFolderTheProgramRunsInWhateverBytesItsNameHas) {
    // The folder names below cannot be relied on to survive as QString, so the paths are built
    // from bytes and passed straight to the system calls.
    const QByteArray top = QFile::encodeName(dir.path());
    // A decoy with the same name one folder up; the end of the test checks that no save has
    // replaced its contents.
    ASSERT_TRUE(QFile::copy(dir.filePath(QStringLiteral("exercise.txt")), dir.filePath(QStringLiteral("pic.bmp"))));
    // The test's own folder again, however the test ends.
    const std::unique_ptr<char, void (*)(void*)> before(::getcwd(nullptr, 0), std::free);
    // Declared after the stored path, so it runs before that path is freed.
    const auto back = qScopeGuard([&before] { EXPECT_EQ(::chdir(before.get()), 0); });
    for (const QByteArray& name : {QByteArray("\xcf\xe0\xef\xea\xe0"), QByteArray("\xff\xfe"), QByteArray("x\xc3")}) {
        SCOPED_TRACE(name.toHex().toStdString());
        const QByteArray folder = top + '/' + name;
        ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
        // From here on "." is the folder in which both dialogs have to open.
        ASSERT_EQ(::chdir(folder.constData()), 0);
        for (const FileDialog::Kind kind : {FileDialog::Kind::Open, FileDialog::Kind::SavePicture}) {
            // Another dialog was in the folder above last.
            driveFileDialog(QStringLiteral("exercise.txt"), true);
            FileDialog elsewhere(&owner, FileDialog::Kind::Open, QStringLiteral("OpenDialog1"));
            // Accepting a file in the folder above makes that the last one used, so a dialog that
            // merely remembered it would be caught.
            ASSERT_TRUE(elsewhere.execute());

            bool shownHere = false;
            setModalDriver([&shownHere](QWidget& window) {
                auto* dialog = qobject_cast<QFileDialog*>(&window);
                struct stat shown {
                }, here{};
                // Compares device and inode numbers, which identify a folder whatever its name
                // looks like as text. If either stat fails, the result stays false.
                shownHere = ::stat(QFile::encodeName(dialog->directory().absolutePath()).constData(), &shown) == 0 &&
                            ::stat(".", &here) == 0 && shown.st_dev == here.st_dev && shown.st_ino == here.st_ino;
                // The open dialog has nothing more to show, so it is cancelled; the save dialog
                // goes on to take a bare name.
                if (dialog->acceptMode() == QFileDialog::AcceptOpen) return int(QDialog::Rejected);
                dialog->selectFile(QStringLiteral("pic.bmp"));  // typed, then Enter
                static_cast<QDialog*>(dialog)->accept();
                return dialog->result();
            });
            FileDialog dialog(&owner, kind, QStringLiteral("Dialog"));
            dialog.execute();
            EXPECT_TRUE(shownHere);
            // The open dialog was cancelled, so there is no chosen file to write.
            if (kind != FileDialog::Kind::SavePicture) continue;
            ASSERT_FALSE(dialog.fileName.isEmpty());
            saveReplacing(dialog.fileName, "new");
            // Qt cannot name the file; the system can.
            QFile saved;
            // QFile takes over the descriptor and closes it, as AutoCloseHandle asks.
            ASSERT_TRUE(saved.open(::open(folder + "/pic.bmp", O_RDONLY), QIODevice::ReadOnly, QFile::AutoCloseHandle));
            EXPECT_EQ(saved.readAll(), "new");
        }
    }
    QFile above(dir.filePath(QStringLiteral("pic.bmp")));
    ASSERT_TRUE(above.open(QIODevice::ReadOnly));
    // Still the text copied at the start, so the saves went to the inner folders and not to this
    // one.
    EXPECT_EQ(above.readAll(), "1;2\n");
}

TEST_F(DialogTest, PictureDialogPreviewsTheHighlightedPictureAndItsSize) {
    QImage wide(505, 481, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(dir.filePath(QStringLiteral("wide.bmp")), "BMP"));
    QImage small(20, 10, QImage::Format_RGB32);
    small.fill(Qt::blue);
    ASSERT_TRUE(small.save(dir.filePath(QStringLiteral("small.bmp")), "BMP"));
    // Opening a named pipe for reading waits for a writer, so a preview that tried it would hang
    // the test.
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.bmp"))).constData(), 0600), 0);

    struct Case {
        const char* highlighted;
        QSize shown;  // 0 x 0: no picture
        const char* caption;
    };
    // The wide picture is reduced to a width of 160: 481 * 160 / 505 is about 152.4, shown as 152.
    // The small one keeps its size, and the captions give the original sizes. The rows run in this
    // order in one dialog, so the text file must also clear the preview left by the picture before
    // it.
    const Case cases[] = {
        {"wide.bmp", {160, 152}, "505 \u00D7 481"},
        {"small.bmp", {20, 10}, "20 \u00D7 10"},
        {"exercise.txt", {0, 0}, ""},
        {"missing.bmp", {0, 0}, ""},
        {"pipe.bmp", {0, 0}, ""},  // never read: nothing would ever come
        {"", {0, 0}, ""},          // the folder itself
    };
    FileDialog dialog(&owner, FileDialog::Kind::SavePicture, QStringLiteral("SavePictureDialog1"));
    dialog.fileName = dir.filePath(QStringLiteral("small.bmp"));
    QSize firstShown;
    setModalDriver([&](QWidget& window) {
        auto* file = qobject_cast<QFileDialog*>(&window);
        auto* picture = window.findChild<QLabel*>(QStringLiteral("PicturePreviewImage"));
        auto* caption = window.findChild<QLabel*>(QStringLiteral("PicturePreviewSize"));
        EXPECT_TRUE(file && picture && caption);
        if (!file || !picture || !caption) return int(QDialog::Rejected);
        // Taken before any highlight is signalled, so it can only come from the file name set
        // before execute().
        firstShown = picture->pixmap().size();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.highlighted);
            // Emitting the signal stands in for the user moving the highlight, so no file list has
            // to be loaded or clicked.
            emit file->currentChanged(dir.filePath(QString::fromLatin1(c.highlighted)));
            EXPECT_EQ(picture->pixmap().size(), c.shown);
            EXPECT_EQ(caption->text(), QString::fromUtf8(c.caption));
            if (!c.shown.isEmpty()) {
                // The size alone would not show which picture was drawn. The wide one is red and
                // the small one blue, so the pixel must be strongly red only when the width is
                // over 20.
                EXPECT_EQ(picture->pixmap().toImage().pixelColor(5, 5).red() > 200, c.shown.width() > 20);
            }
        }
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(dialog.execute());
    EXPECT_EQ(firstShown, QSize(20, 10));  // the file offered at the start is shown at once
}

TEST(QtTextsTest, QtsOwnWindowsSpeakRussian) {
    struct Text {
        const char* context;
        const char* source;
        const char* russian;
    };
    const Text kTexts[] = {
        {"QPlatformTheme", "Cancel", "Отмена"},
        {"QPlatformTheme", "Open", "Открыть"},
        {"QFileDialog", "File &name:", "&Имя файла:"},
        {"QAbstractFileIconProvider", "Folder", "Папка"},  // missing from Qt's own catalogue
    };
    // translate() returns the source text when it finds no translation, so a missing entry shows
    // up as English.
    for (const Text& t : kTexts)
        EXPECT_EQ(QCoreApplication::translate(t.context, t.source), QString::fromUtf8(t.russian)) << t.source;
}

TEST(FileDialogFilterTest, ConvertsDescriptionAndPatternPairs) {
    struct Case {
        const char* filter;
        QStringList expected;
    };
    // Descriptions and patterns alternate between the bars. Semicolons become spaces, and the
    // patterns are added in brackets unless the description already shows them, as "Text file
    // (*.txt)" does. An empty filter gives an empty list.
    const Case cases[] = {
        {"Text file (*.txt)|*.txt", {QStringLiteral("Text file (*.txt)")}},
        {"Bitmaps|*.bmp;*.dib", {QStringLiteral("Bitmaps (*.bmp *.dib)")}},
        {"Text file (*.txt)|*.txt|All files (*.*)|*.*",
         {QStringLiteral("Text file (*.txt)"), QStringLiteral("All files (*.*)")}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(FileDialog::qtFilters(QString::fromLatin1(c.filter)), c.expected) << c.filter;
}

TEST(InformationBoxTest, ShowsTheTextWithOneOkButtonUnderTheApplicationTitle) {
    // The title is shared by the whole program, so it is saved here and restored after the box has
    // closed.
    const QString title = Application::title();
    Application::setTitle(QStringLiteral("Плоскость"));
    QString shownTitle, shownText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat format = Qt::AutoText;
    setModalDriver([&](QWidget& window) {
        auto* box = qobject_cast<QMessageBox*>(&window);
        if (!box) return 0;
        shownTitle = box->windowTitle();
        shownText = box->text();
        format = box->textFormat();
        icon = box->icon();
        buttons = box->standardButtons();
        return int(QMessageBox::Ok);
    });
    // A path with markup in it is shown as it is written.
    const QString text = QStringLiteral("Папка «<b>/mnt/класс</b><img src=\"/tmp/x.png\">» не найдена");
    showInformation(nullptr, text);
    // This test has no fixture to remove the driver, and the driver refers to local variables that
    // end with the test.
    setModalDriver({});
    Application::setTitle(title);

    EXPECT_EQ(shownTitle, QStringLiteral("Плоскость"));
    EXPECT_EQ(shownText, text);
    // With automatic detection Qt could take the tags in this path for markup and drop them from
    // the display.
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(icon, QMessageBox::Information);
    // Compares the whole set of buttons, so an extra one beside OK fails too.
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

}  // namespace
}  // namespace surface
