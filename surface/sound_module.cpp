// Qt's sound machinery, kept in a module of its own that the media player loads at
// the first sound: the multimedia libraries and their dozens of dependencies would
// otherwise be loaded at every start, most of a pupil's sessions never playing a
// sound before the first answer.
#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QString>
#include <QUrl>

namespace {
// Owned by the application object, so that it goes before the application does.
QPointer<QSoundEffect>& effect() {
    static QPointer<QSoundEffect> e;
    return e;
}
}  // namespace

extern "C" Q_DECL_EXPORT void surfaceSoundPlay(const QString& path) {
    if (!effect()) effect() = new QSoundEffect(QCoreApplication::instance());
    effect()->setSource(QUrl::fromLocalFile(path));
    effect()->play();
}

extern "C" Q_DECL_EXPORT void surfaceSoundStop() {
    if (effect()) effect()->stop();
}
