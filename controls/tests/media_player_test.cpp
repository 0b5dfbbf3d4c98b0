// The media player: close never fails, open refuses what cannot be played, play
// needs an open file and does not wait for the sound.
#include <gtest/gtest.h>

#include <QDataStream>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "surface/errors.h"
#include "surface/media_player.h"

namespace surface {
namespace {

// A wave file of silence, two seconds unless asked; format 1 is PCM.
QByteArray waveBytes(quint16 format = 1, int seconds = 2) {
    const quint16 channels = 1, bits = 8;
    const quint32 rate = 8000;
    // Samples of 8 bits are unsigned in a wave file, so silence is the middle value 0x80, not
    // zero.
    const QByteArray samples(rate * seconds, char(0x80));
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // RIFF numbers are little-endian, while QDataStream writes big-endian by default.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The size leaves out the first 8 bytes of the file: two seconds give 16000 samples and a
    // value of 16036.
    out << quint32(36 + samples.size());
    out.writeRawData("WAVEfmt ", 8);
    // The stream writes each value at the width of its type, and arithmetic on quint16 yields int,
    // so the casts are what keep this block at the 16 bytes it announces.
    out << quint32(16) << format << channels << rate << quint32(rate * channels * bits / 8)
        << quint16(channels * bits / 8) << bits;
    out.writeRawData("data", 4);
    out << quint32(samples.size());
    out.writeRawData(samples.constData(), samples.size());
    return bytes;
}

class MediaPlayerTest : public ::testing::Test {
protected:
    // The file is closed when f goes out of scope, so the bytes are on disk before the caller
    // hands the path to a player.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    // Declared before the player, so it is destroyed after it and the folder is removed once the
    // player is gone.
    QTemporaryDir dir;
    MediaPlayer player;
};

TEST_F(MediaPlayerTest, CloseNeverFailsAlsoWithNothingOpen) {
    EXPECT_NO_THROW(player.close());
    player.fileName = write(QStringLiteral("yes.wav"), waveBytes());
    player.open();
    EXPECT_NO_THROW(player.close());
    EXPECT_NO_THROW(player.close());
    EXPECT_FALSE(player.isOpen());
}

TEST_F(MediaPlayerTest, OpenTakesARelativeNameInTheCurrentDirectory) {
    const QString path = write(QStringLiteral("yes.wav"), waveBytes());
    const QString before = QDir::currentPath();
    // The current directory belongs to the whole process, so it is restored right after the open.
    // The path check then also shows that the player holds an absolute path, which no longer
    // depends on that directory.
    QDir::setCurrent(dir.path());
    player.fileName = QStringLiteral("yes.wav");
    EXPECT_NO_THROW(player.open());
    QDir::setCurrent(before);
    EXPECT_TRUE(player.isOpen());
    EXPECT_EQ(player.openPath(), QFileInfo(path).absoluteFilePath());
}

TEST_F(MediaPlayerTest, OpenFailsForAFileThatCannotBePlayed) {
    // Twelve bytes hold just the RIFF tag, the size and the WAVE tag, with no format or data
    // block.
    QByteArray headerOnly = waveBytes().left(12);
    QByteArray video = waveBytes();
    // Bytes 8 to 11 are the WAVE tag; everything else stays a valid file, so the tag alone must
    // cause the refusal.
    video.replace(8, 4, "AVI ");
    const struct {
        const char* what;
        QString path;
    } cases[] = {
        {"missing file", dir.filePath(QStringLiteral("missing.wav"))},
        {"text file", write(QStringLiteral("notes.wav"), "(1;2)\n(3;4)\n")},
        {"other RIFF file", write(QStringLiteral("clip.wav"), video)},
        {"wave header without sound", write(QStringLiteral("short.wav"), headerOnly)},
        {"compressed wave", write(QStringLiteral("mp3.wav"), waveBytes(0x55))},
        {"folder", dir.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new player for each case keeps one case's state from hiding another's.
        MediaPlayer fresh;
        fresh.fileName = c.path;
        EXPECT_THROW(fresh.open(), Error);
        EXPECT_FALSE(fresh.isOpen());
    }
}

TEST_F(MediaPlayerTest, PlayFailsWhenNothingIsOpen) {
    EXPECT_THROW(player.play(), Error);
    player.fileName = write(QStringLiteral("no.wav"), waveBytes());
    player.open();
    // Closing must take the file away again, even though fileName is still set.
    player.close();
    EXPECT_THROW(player.play(), Error);
    EXPECT_EQ(player.playCount(), 0);
}

TEST_F(MediaPlayerTest, PlayReturnsWhileTheSoundGoesOn) {
    // A minute of sound: a player that waited for its end could not return sooner,
    // however busy the machine.
    const int seconds = 60;
    player.fileName = write(QStringLiteral("long.wav"), waveBytes(1, seconds));
    player.open();
    QElapsedTimer clock;
    clock.start();
    EXPECT_NO_THROW(player.play());
    EXPECT_NO_THROW(player.play());  // the next sound replaces the one still playing
    EXPECT_LT(clock.elapsed(), seconds * 1000);
    EXPECT_NO_THROW(player.close());
}

}  // namespace
}  // namespace surface
