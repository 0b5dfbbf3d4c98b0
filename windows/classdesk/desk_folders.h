#pragma once
// The folders every page of the desk works in, shared by them: the class folder of
// the settings (or the teacher's own folders), the game's and the studio's. A page
// that changes the setting calls reload(); a page that writes a file says so with
// fileWritten, so that the other pages show it as it now is.
#include <QObject>
#include <QString>

#include "classdesk/desk_places.h"

namespace classdesk {

class DeskFolders : public QObject {
    Q_OBJECT
public:
    // installSettings is the install prefix's etc/xdg, read after the system's.
    explicit DeskFolders(QString installSettings, QObject* parent = nullptr);

    const DeskPlaces& places() const { return places_; }
    QString classFolder() const { return places_.classFolder; }
    QString gameFolder() const { return places_.gameFolder; }
    QString exercisesFolder() const { return places_.exercisesFolder(); }
    QString installSettings() const { return installSettings_; }

    // Reads the settings again; foldersChanged() follows when a folder differs.
    void reload();

signals:
    void foldersChanged();
    // A page wrote this file (a level, an exercise, the setting).
    void fileWritten(const QString& path);

private:
    QString installSettings_;
    DeskPlaces places_;
};

}  // namespace classdesk
