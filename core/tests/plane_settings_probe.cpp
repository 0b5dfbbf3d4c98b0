// Prints what the programs' reader of coordplane.conf finds for one name, as JSON,
// for the test that holds it to the start script's reading.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

#include "surface/plane_settings.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: plane_settings_probe NAME INSTALL_SETTINGS_FOLDER\n", stderr);
        return 2;
    }
    const surface::ConfiguredFolder found =
        surface::configuredFolder(surface::settingsFolders(arguments[2]), arguments[1].toUtf8());
    const QJsonObject out{{"conf", found.conf},
                          {"folder", found.folder},
                          {"unreadable", QJsonArray::fromStringList(found.unreadableConfs)}};
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).append('\n').constData(), stdout);
    return 0;
}
