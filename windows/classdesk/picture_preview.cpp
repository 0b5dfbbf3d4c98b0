/*
 * Has the separate checker program draw a level or an exercise into a file, and passes the image
 * to the drawn_ callback. draw() stops an unfinished run before starting another, so one picture
 * is in the making at a time. An empty image means failure, and it can arrive while draw() is
 * still running.
 */
#include "classdesk/picture_preview.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>
#include <utility>

namespace classdesk {
namespace {

// Installed beside the desk; in the build tree in the checker's own folder.
QString checkerProgram() {
    // With folders given, findExecutable() does not search PATH; the result is empty if neither
    // has the program.
    const QString here = QCoreApplication::applicationDirPath();
    return QStandardPaths::findExecutable(QStringLiteral("coordcheck"),
                                          {here, here + QStringLiteral("/../coordcheck")});
}

}  // namespace

PicturePreview::PicturePreview(std::function<void(const QImage&)> drawn) : drawn_(std::move(drawn)) {
    checker_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    checker_.setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(&checker_, &QProcess::finished, [this](int, QProcess::ExitStatus status) {
        const QString picture = out_.filePath(QStringLiteral("picture.png"));
        // A missing or unreadable picture also gives an empty image.
        drawn_(status == QProcess::NormalExit ? QImage(picture) : QImage());
        QFile::remove(picture);
    });
    QObject::connect(&checker_, &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
        // finished does not follow a failed start. It does follow a crash, so answering that here
        // would call drawn_ twice.
        if (error == QProcess::FailedToStart) drawn_({});
    });
}

// The handlers use members of this object, so a running checker is silenced first.
PicturePreview::~PicturePreview() { stop(); }

void PicturePreview::stop() {
    if (checker_.state() == QProcess::NotRunning) return;
    // Keeps the killed run from reporting to drawn_.
    const QSignalBlocker quiet(checker_);
    checker_.kill();
    checker_.waitForFinished();
}

void PicturePreview::draw(const QString& path, coordcheck::FileKind kind) {
    stop();
    const QString program = checkerProgram();
    if (program.isEmpty() || !out_.isValid()) {
        drawn_({});
        return;
    }
    // A killed run may have left its picture behind, and it must not pass for the new one.
    QFile::remove(out_.filePath(QStringLiteral("picture.png")));
    // Offscreen whatever the desk's own screen: no window of the programs shows.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    checker_.setProcessEnvironment(environment);
    // After «--» a path that begins with a dash is still taken as a file.
    checker_.start(
        program,
        {kind == coordcheck::FileKind::Level ? QStringLiteral("--level") : QStringLiteral("--exercise"),
         QStringLiteral("--preview"), out_.filePath(QStringLiteral("picture.png")), QStringLiteral("--"), path});
}

}  // namespace classdesk
