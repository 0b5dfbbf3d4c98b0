#include "surface/media_player.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QtEndian>

#include <unistd.h>

#include "surface/errors.h"
#include "surface/regular_file.h"

namespace surface {

namespace {

// The sound module's two entry points, resolved at the first sound that is played.
struct SoundModule {
    void (*play)(const QString&) = nullptr;
    void (*stop)() = nullptr;
    bool tried = false;
};

SoundModule& soundModule() {
    static SoundModule module;
    return module;
}

// The module is looked for beside an installed program, then where the build puts it.
SoundModule* loadSoundModule() {
    SoundModule& m = soundModule();
    if (!m.tried) {
        m.tried = true;
        const QStringList candidates{QCoreApplication::applicationDirPath() +
                                         QStringLiteral("/" SURFACE_SOUND_DIR_FROM_PROGRAMS "/surface_sound"),
                                     QStringLiteral(SURFACE_SOUND_BUILD_DIR "/surface_sound")};
        for (const QString& path : candidates) {
            QLibrary library(path);
            m.play = reinterpret_cast<void (*)(const QString&)>(library.resolve("surfaceSoundPlay"));
            m.stop = reinterpret_cast<void (*)()>(library.resolve("surfaceSoundStop"));
            if (m.play && m.stop) break;
            m.play = nullptr;
            m.stop = nullptr;
        }
    }
    return m.play ? &m : nullptr;
}

}  // namespace

bool isPlayableWave(const QString& path) {
    // A sound named by a pipe would stop the program at the first judged click.
    const OpenedFile opened = openRegularFileForReading(path);
    if (opened.fd < 0) return false;
    QFile f;
    if (!f.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return false;
    }
    const QByteArray head = f.read(12);
    if (head.size() != 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return false;
    // Qt plays PCM samples only, and there must be samples: walk the chunks up to
    // the data chunk, reading the sample format on the way.
    bool pcm = false;
    for (QByteArray chunk = f.read(8); chunk.size() == 8; chunk = f.read(8)) {
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        if (chunk.startsWith("data")) return pcm;
        if (chunk.startsWith("fmt ")) {
            const QByteArray format = f.peek(2);
            pcm = size >= 16 && format.size() == 2 && qFromLittleEndian<quint16>(format.constData()) == 1;
        }
        if (!f.seek(f.pos() + size + (size & 1))) return false;
    }
    return false;
}

void MediaPlayer::close() {
    if (soundModule().stop) soundModule().stop();
    openPath_.clear();
}

void MediaPlayer::open() {
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (!isPlayableWave(path)) throw Error(QStringLiteral("Cannot open sound file %1").arg(fileName));
    openPath_ = path;
}

void MediaPlayer::play() {
    if (openPath_.isEmpty()) throw Error(QStringLiteral("No sound file is open"));
    SoundModule* sound = loadSoundModule();
    if (!sound) throw Error(QStringLiteral("Sounds cannot be played here"));
    sound->play(openPath_);
    ++plays_;
}

}  // namespace surface
