/*
 * Changes one setting in the user's conf and keeps the other lines byte for byte. writeUserSetting
 * reads the present conf, passes it through withSetting and hands the whole result to
 * replaceRegularFile. A conf that cannot be read in full makes it throw before that last call.
 */
#include "surface/plane_settings_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "surface/error.h"
#include "surface/file_replacement.h"
#include "surface/plane_settings.h"
#include "surface/regular_file.h"

namespace surface {
namespace {

// The reader reads no more of a conf than this; a longer one is not rewritten, as
// its end would be lost.
constexpr qint64 kConfLimit = 1024 * 1024;

}  // namespace

QByteArray withSetting(const QByteArray& conf, const QByteArray& name, const QByteArray& value) {
    const QByteArray setting = name + '=' + value;
    QList<QByteArray> lines = conf.split('\n');
    for (QByteArray& line : lines) {
        const bool crlf = line.endsWith('\r');
        // The reader's own function is asked about one line at a time, so the line replaced is the
        // one it would take. A line with the name but an empty value is left alone.
        if (!settingValue(line, name)) continue;
        line = crlf ? setting + '\r' : setting;
        return lines.join('\n');
    }
    const QByteArray end = conf.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QByteArray written = conf;
    // A last line without its end is closed first: adding b=2 to a=1 must not give a=1b=2.
    if (!written.isEmpty() && !written.endsWith('\n')) written += end;
    return written + setting + end;
}

QString userSettingsFile() { return settingsFolders(QString()).constFirst() + QStringLiteral("/coordplane.conf"); }

void writeUserSetting(const QByteArray& name, const QString& value) {
    // A line end in the value would start another line, which the reader could take for a setting
    // of its own.
    if (value.contains(u'\n') || value.contains(u'\r'))
        throw Error(QStringLiteral("«%1» нельзя записать в настройки: в нём есть перевод строки.").arg(value));
    const QString path = userSettingsFile();
    const QFileInfo info(path);
    QByteArray conf;
    if (info.exists() || info.isSymLink()) {
        const OpenedFile opened = openRegularFileForReading(path);
        QFile file;
        if (opened.fd < 0 || !file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            throw Error(QStringLiteral("Файл настроек «%1» не удаётся прочитать, поэтому он не изменён.").arg(path));
        // One byte beyond the limit is asked for, so that a conf of exactly 1 MiB passes and a
        // longer one shows itself.
        conf = file.read(kConfLimit + 1);
        if (file.error() != QFileDevice::NoError || conf.size() > kConfLimit)
            throw Error(QStringLiteral("Файл настроек «%1» не удаётся прочитать, поэтому он не изменён.").arg(path));
    } else if (!QDir().mkpath(info.path())) {
        throw Error(QStringLiteral("Папку настроек «%1» не удалось создать.").arg(info.path()));
    }
    // encodeName is the counterpart of the decodeName in configuredFolder, so a folder's name
    // comes back as it was given.
    if (!replaceRegularFile(path, withSetting(conf, name, QFile::encodeName(value))))
        throw Error(QStringLiteral("Файл настроек «%1» не удалось записать; он остался прежним.").arg(path));
}

}  // namespace surface
