#pragma once
// The programs' one setting file, coordplane.conf, read exactly as the menu
// entries' start script reads it, so that the teachers' desk opens the folders the
// pupils' programs run in. It is looked for in $XDG_CONFIG_HOME (or ~/.config),
// then in each folder of $XDG_CONFIG_DIRS (or /etc/xdg), then in the install
// prefix's etc/xdg; for each name, the first conf that gives it a value counts.
// A line is "name=value", blanks before the name and around "=" passed over and a
// CR before the line end dropped; the value is the rest of the line, used as it is.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace surface {

// The folders to look in, in order: only full paths, as a relative one would be
// taken from wherever the program was started. installSettings is the install
// prefix's etc/xdg.
QStringList settingsFolders(const QString& installSettings);

// The value of the first line of one conf's bytes that gives name a non-empty
// value; nothing when none does.
std::optional<QByteArray> settingValue(const QByteArray& conf, const QByteArray& name);

// A folder named in a conf, or none.
struct ConfiguredFolder {
    QString conf;    // the conf that names it; empty when none does
    QString folder;  // as written there
    // Confs looked at before it (or, when none names it, at all) that are there but
    // are no file that can be read: passed over, and the teacher is told.
    QStringList unreadableConfs;

    bool named() const { return !conf.isEmpty(); }
    // Only a full path is used: another would be taken from the current folder.
    bool isFullPath() const { return folder.startsWith(u'/'); }
};

ConfiguredFolder configuredFolder(const QStringList& folders, const QByteArray& name);

// The folder the class shares (class_folder) and the one the pupils' journal is
// written to (journal_folder).
inline ConfiguredFolder configuredClassFolder(const QStringList& folders) {
    return configuredFolder(folders, "class_folder");
}
inline ConfiguredFolder configuredJournalFolder(const QStringList& folders) {
    return configuredFolder(folders, "journal_folder");
}

}  // namespace surface
