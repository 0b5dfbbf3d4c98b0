/*
 * Plays a wave file in two steps: open checks fileName and keeps its absolute path, and play gives
 * that path to a sound effect made at the first call. Without a kept path play throws; close stops
 * the sound and forgets the path.
 */
#include "surface/media_player.h"

#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>
#include <QtEndian>

#include "surface/errors.h"

namespace surface {

MediaPlayer::MediaPlayer() = default;
MediaPlayer::~MediaPlayer() = default;

bool isPlayableWave(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(12);
    if (head.size() != 12 || !head.startsWith("RIFF") || head.mid(8, 4) != "WAVE") return false;
    // Qt plays PCM samples only, and there must be samples: walk the chunks up to
    // the data chunk, reading the sample format on the way.
    bool pcm = false;
    for (QByteArray chunk = f.read(8); chunk.size() == 8; chunk = f.read(8)) {
        const quint32 size = qFromLittleEndian<quint32>(chunk.constData() + 4);
        // The format chunk must come before the samples, or the answer is no.
        if (chunk.startsWith("data")) return pcm;
        if (chunk.startsWith("fmt ")) {
            // Peeking leaves the position at the start of the chunk's body, from which the seek
            // below counts.
            const QByteArray format = f.peek(2);
            pcm = size >= 16 && format.size() == 2 && qFromLittleEndian<quint16>(format.constData()) == 1;
        }
        // Chunks are padded to an even length: a size of 5 skips 6 bytes.
        if (!f.seek(f.pos() + size + (size & 1))) return false;
    }
    return false;
}

void MediaPlayer::close() {
    if (effect_) effect_->stop();
    openPath_.clear();
}

void MediaPlayer::open() {
    const QString path = QFileInfo(fileName).absoluteFilePath();
    if (!isPlayableWave(path)) throw Error(QStringLiteral("Cannot open sound file %1").arg(fileName));
    openPath_ = path;
}

void MediaPlayer::play() {
    if (openPath_.isEmpty()) throw Error(QStringLiteral("No sound file is open"));
    if (!effect_) effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl::fromLocalFile(openPath_));
    effect_->play();
    ++plays_;
}

}  // namespace surface
