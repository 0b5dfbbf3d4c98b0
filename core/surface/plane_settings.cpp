/*
 * Finds the coordplane.conf that gives a setting and reads the value from it. settingsFolders
 * turns the environment into an ordered list of folders, configuredFolder tries the conf in each,
 * and settingValue picks the line. The first value found ends the search; confs that could not be
 * read on the way are collected in the result.
 */
#include "surface/plane_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "surface/regular_file.h"

namespace surface {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray withoutLeadingBlanks(QByteArray line) {
    qsizetype i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    return line.mid(i);
}

// No conf is near this size; a bigger file is read this far, never held whole.
constexpr qint64 kConfLimit = 1024 * 1024;

bool isFull(const QString& path) { return path.startsWith(u'/'); }

}  // namespace

QStringList settingsFolders(const QString& installSettings) {
    QStringList folders;
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    // One folder is added here whatever the environment holds, so the list is never empty;
    // userSettingsFile relies on that when it takes the first entry.
    folders << (isFull(configHome) ? configHome : QDir::homePath() + QStringLiteral("/.config"));
    const QString configDirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    for (const QString& folder : (configDirs.isEmpty() ? QStringLiteral("/etc/xdg") : configDirs).split(u':'))
        if (isFull(folder)) folders << folder;
    if (isFull(installSettings)) folders << installSettings;
    return folders;
}

std::optional<QByteArray> settingValue(const QByteArray& conf, const QByteArray& name) {
    for (QByteArray line : conf.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        line = withoutLeadingBlanks(line);
        if (!line.startsWith(name)) continue;
        line = withoutLeadingBlanks(line.mid(name.size()));
        // The name must match whole: in class_folder2=/x what follows class_folder is 2=/x, so the
        // line is passed over.
        if (!line.startsWith('=')) continue;
        line = withoutLeadingBlanks(line.mid(1));
        // An empty value counts as none, so a later line or a later conf may still give one.
        if (!line.isEmpty()) return line;
    }
    return std::nullopt;
}

ConfiguredFolder configuredFolder(const QStringList& folders, const QByteArray& name) {
    ConfiguredFolder found;
    for (const QString& folder : folders) {
        const QString conf = folder + QStringLiteral("/coordplane.conf");
        const QFileInfo info(conf);
        // exists() follows links, so a dangling one is caught by isSymLink() and reported as
        // unreadable, not passed over as absent.
        if (!info.exists() && !info.isSymLink()) continue;
        // Only a regular file is read: a named pipe would never end.
        const OpenedFile opened = openRegularFileForReading(conf);
        QFile file;
        if (opened.fd < 0 || !file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            found.unreadableConfs << conf;
            continue;
        }
        const QByteArray bytes = file.read(kConfLimit);
        // read() gives empty bytes on failure too; error() tells that from an empty conf.
        if (file.error() != QFileDevice::NoError) {
            found.unreadableConfs << conf;
            continue;
        }
        if (const std::optional<QByteArray> value = settingValue(bytes, name)) {
            found.conf = conf;
            found.folder = QFile::decodeName(*value);
            return found;
        }
    }
    return found;
}

}  // namespace surface
