#include "surface/media_player.h"

#include <QFile>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include "surface/errors.h"

namespace surface {

MediaPlayer::MediaPlayer() = default;
MediaPlayer::~MediaPlayer() = default;

bool isPlayableWave(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QByteArray head = f.read(12);
    return head.size() == 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WAVE";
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
