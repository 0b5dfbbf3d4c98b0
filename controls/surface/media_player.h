#pragma once
// The media player of the feedback sounds. It never blocks: playing goes on in the
// background, and the sound machinery of Qt is only loaded by the first sound.
#include <QString>

namespace surface {

class MediaPlayer {
public:
    int Tag = 0;
    QString fileName;

    // Stops a sound still playing and forgets the open file; never fails.
    void close();
    // Opens fileName (relative names are taken in the current directory). Throws
    // surface::Error when the file is missing or is no playable wave file.
    void open();
    // Plays the open file in the background. Throws surface::Error when nothing is
    // open or the sound machinery cannot be loaded.
    void play();

    bool isOpen() const { return !openPath_.isEmpty(); }
    QString openPath() const { return openPath_; }
    int playCount() const { return plays_; }

private:
    QString openPath_;
    int plays_ = 0;
};

// Whether the file starts like a PCM wave file that can be played.
bool isPlayableWave(const QString& path);

}  // namespace surface
