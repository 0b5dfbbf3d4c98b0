// Qt's sound machinery, kept in a module of its own that the media player loads at
// the first sound: the multimedia libraries and their dozens of dependencies would
// otherwise be loaded at every start, most of a pupil's sessions never playing a
// sound before the first answer.
#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSoundEffect>
#include <QString>
#include <QTimer>
#include <QUrl>

namespace {
// Owned by the application object, so that it goes before the application does.
QPointer<QSoundEffect>& effect() {
    static QPointer<QSoundEffect> e;
    return e;
}

// Qt loads a sound on a thread of its own that reads the application's translators
// and network set-up; a program closed while that load runs would tear them down
// under it. So the application waits, a moment at most, for the load to end.
void waitForLoadingToEnd() {
    QSoundEffect* sound = effect();
    if (!sound || sound->status() != QSoundEffect::Loading) return;
    QEventLoop loop;
    QObject::connect(sound, &QSoundEffect::statusChanged, &loop, [&loop, sound] {
        if (sound->status() != QSoundEffect::Loading) loop.quit();
    });
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
}
}  // namespace

extern "C" Q_DECL_EXPORT void surfaceSoundPlay(const QString& path) {
    if (!effect()) {
        effect() = new QSoundEffect(QCoreApplication::instance());
        qAddPostRoutine(waitForLoadingToEnd);
    }
    effect()->setSource(QUrl::fromLocalFile(path));
    effect()->play();
}

extern "C" Q_DECL_EXPORT void surfaceSoundStop() {
    if (effect()) effect()->stop();
}
