#pragma once
// The picture a pupil will get of a file, drawn by the checker (coordcheck
// --preview) in a process of its own. The checker plays the file in the game's or
// the studio's own windows: in the desk's process those would show on the
// teacher's screen and move the desk's current folder while they play, and a
// file that broke them would end the desk with its unsaved edits.
#include <QImage>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <functional>

#include "coordcheck/problem.h"

namespace classdesk {

class PicturePreview {
public:
    // drawn gets the picture, or a null image when none could be drawn.
    explicit PicturePreview(std::function<void(const QImage&)> drawn);
    ~PicturePreview();
    PicturePreview(const PicturePreview&) = delete;
    PicturePreview& operator=(const PicturePreview&) = delete;

    // Draws the file's picture; one still being drawn is given up.
    void draw(const QString& path, coordcheck::FileKind kind);
    // Gives up the one being drawn, so that its file may be written.
    void stop();

private:
    std::function<void(const QImage&)> drawn_;
    QTemporaryDir out_;
    QProcess checker_;
};

}  // namespace classdesk
