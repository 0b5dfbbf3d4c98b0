#pragma once
// Where the teachers' desk finds the class's files: the folders the pupils'
// programs run in when started from the menu, found by the same rules as the start
// script's, or the teacher's own folders when no class folder is set or it cannot
// be used.
#include <QString>
#include <QStringList>

namespace classdesk {

struct DeskPlaces {
    QString classFolder;   // the class folder in use; empty when the teacher's own folders are
    QString gameFolder;    // the game's levels, 1.txt … 10.txt
    QString studioFolder;  // the studio's folder, with its exercises one folder down
    // Why a class folder named in the settings is not used, or a setting is not
    // read, in the words the start script uses for them.
    QStringList notices;

    QString exercisesFolder() const { return studioFolder + QStringLiteral("/exercises"); }
    bool operator==(const DeskPlaces&) const = default;
};

// installSettings is the install prefix's etc/xdg.
DeskPlaces findDeskPlaces(const QString& installSettings);

}  // namespace classdesk
