/*
 * Decides in which folders the game and the studio keep their files at this desk. The user's own
 * data folder is the starting choice, and subfolders of a class folder named in the settings
 * replace it where they pass the checks. Whatever stops the class folder from being used leaves
 * the own folders in place and, if a setting or folder is at fault, adds a notice for the user.
 */
#include "classdesk/desk_places.h"

#include <unistd.h>
#include <QDir>
#include <QFileInfo>

#include "surface/plane_settings.h"

namespace classdesk {
namespace {

QString ownDataFolder(QStringList& notices) {
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // Only a full path counts. A value such as "data" adds a notice and falls through to the home
    // folder, while an unset or empty variable does so silently.
    if (dataHome.startsWith(u'/')) return dataHome;
    if (!dataHome.isEmpty())
        notices << QStringLiteral("Переменная XDG_DATA_HOME задаёт не полный путь «%1», поэтому она не учитывается.")
                       .arg(dataHome);
    return QDir::homePath() + QStringLiteral("/.local/share");
}

// The class's subfolder of a program, as the start script takes it: a missing one
// is the class's still (the teacher's first start makes it); a link, or a folder of
// somebody who is neither this user nor the class folder's owner, is refused.
bool usableSubfolder(const QString& classFolder, const QString& sub, QStringList& notices) {
    const QFileInfo info(sub);
    // This must come before the test for existence, which follows links: a link to a missing
    // target would otherwise pass as a folder not made yet.
    if (info.isSymLink()) {
        notices << QStringLiteral(
                       "Папка класса «%1» — это ссылка на другую папку, а не сама папка. Программа в ней "
                       "не откроется, чтобы не писать в чужие файлы.")
                       .arg(sub);
        return false;
    }
    if (!info.exists()) return true;
    if (!info.isDir()) {
        notices << QStringLiteral("Папка класса «%1» не найдена: возможно, сетевая папка не подключена.").arg(sub);
        return false;
    }
    // Either owner will do, so a pupil may use a subfolder that belongs to the owner of the class
    // folder.
    if (info.ownerId() != ::getuid() && info.ownerId() != QFileInfo(classFolder).ownerId()) {
        notices << QStringLiteral(
                       "Папка класса «%1» принадлежит пользователю «%2», а не вам и не владельцу папки "
                       "класса. Программа в ней не откроется, чтобы не писать в чужие файлы.")
                       .arg(sub, info.owner());
        return false;
    }
    return true;
}

}  // namespace

DeskPlaces findDeskPlaces(const QString& installSettings) {
    DeskPlaces places;
    const surface::ConfiguredFolder setting = surface::configuredClassFolder(surface::settingsFolders(installSettings));
    for (const QString& conf : setting.unreadableConfs)
        places.notices << QStringLiteral(
                              "Файл настроек «%1» не удаётся прочитать, поэтому то, что в нём записано, "
                              "не учитывается.")
                              .arg(conf);
    // Both own folders are filled in before the first return, so every early exit below still
    // hands back usable paths.
    const QString own = ownDataFolder(places.notices);
    places.gameFolder = own + QStringLiteral("/pointquest");
    places.studioFolder = own + QStringLiteral("/gridstudio");
    // No class folder in the settings is an ordinary case and adds no notice.
    if (!setting.named()) return places;
    const QString& folder = setting.folder;
    if (!setting.isFullPath()) {
        places.notices << QStringLiteral(
                              "В файле настроек «%1» папка класса записана не полным путём: «%2». Путь "
                              "должен начинаться с «/», поэтому папка класса не используется.")
                              .arg(setting.conf, folder);
        return places;
    }
    if (!QFileInfo(folder).isDir()) {
        places.notices
            << QStringLiteral("Папка класса «%1» не найдена: возможно, сетевая папка не подключена.").arg(folder);
        return places;
    }
    // Set once the path is full and leads to a folder, and kept even if both subfolders are then
    // refused.
    places.classFolder = folder;
    // Each program is judged alone: if this subfolder is a link, the game stays in the user's own
    // folder while the studio can still move to the class's.
    if (const QString game = folder + QStringLiteral("/pointquest"); usableSubfolder(folder, game, places.notices))
        places.gameFolder = game;
    if (const QString studio = folder + QStringLiteral("/gridstudio"); usableSubfolder(folder, studio, places.notices))
        places.studioFolder = studio;
    return places;
}

}  // namespace classdesk
