/*
 * Builds the list of pictures to choose from, in two ways. readPictureIndex takes names and point
 * counts from an index and does not open the pictures it lists; teacherDrawings opens each
 * candidate file and lets coordcheck decide whether it is a level and count its points. Both read
 * through readStart, which bounds how much of a file is taken.
 */
#include "classdesk/picture_library.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "classdesk/level_placement.h"
#include "coordcheck/file_encoding.h"
#include "coordcheck/level_check.h"
#include "surface/regular_file.h"

namespace classdesk {
namespace {

// An index or a level is a few kilobytes; what is bigger is read this far only.
constexpr qint64 kIndexLimit = 1024 * 1024;
// The same size as the largest picture putOnLevel accepts, so a drawing that can be put on a level
// is read whole here.
constexpr qint64 kHeadSize = 64 * 1024;

// Gives at most the first bytes asked for, without telling that more followed. An empty file gives
// an empty array; nullopt means it could not be opened or read.
std::optional<QByteArray> readStart(const QString& path, qint64 most) {
    const surface::OpenedFile opened = surface::openRegularFileForReading(path);
    QFile file;
    if (opened.fd < 0 || !file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return std::nullopt;
    QByteArray bytes = file.read(most);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

// A file name of the index's own folder, never a way out of it.
bool isPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && name != QLatin1String(".") && name != QLatin1String("..");
}

}  // namespace

PictureIndex readPictureIndex(const QString& indexPath, const QString& folder, PictureSource source) {
    PictureIndex index;
    const std::optional<QByteArray> bytes = readStart(indexPath, kIndexLimit);
    if (!bytes) {
        index.problems << QStringLiteral("Список рисунков «%1» не удаётся прочитать.").arg(indexPath);
        return index;
    }
    const QList<QByteArray> lines = bytes->split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Dropping the carriage return lets an index with CR LF line ends keep a clean last field.
        const QString line = QString::fromUtf8(lines[i]).remove(u'\r');
        if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
        const QStringList fields = line.split(u'\t');
        bool numbered = false;
        // "cat.txt<TAB>12<TAB>Cat<TAB>quarters" gives 12. With more or fewer than four fields
        // numbered stays false, so the line is reported below.
        const int points = fields.size() == 4 ? fields[1].toInt(&numbered) : 0;
        if (!numbered || points <= 0 || !isPlainName(fields[0]) || fields[2].isEmpty()) {
            // Comments and empty lines are counted too, so the number is the one a text editor
            // shows.
            index.problems << QStringLiteral("%1:%2: строка не в виде «файл, точки, название, что отрабатывает».")
                                  .arg(indexPath, QString::number(i + 1));
            continue;
        }
        index.pictures.push_back({QDir(folder).filePath(fields[0]), fields[2], points, fields[3], source});
    }
    return index;
}

// Keeps the order of the folders, by file name within each. Files that cannot be read are passed
// over silently, unlike bad lines of an index.
std::vector<LibraryPicture> teacherDrawings(const QStringList& folders) {
    std::vector<LibraryPicture> drawings;
    for (const QString& folder : folders) {
        const QFileInfoList files =
            QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo& file : files) {
            // The game's levels and the copies kept of them are levels already.
            if (levelOfName(file.fileName()) != 0) continue;
            const std::optional<QByteArray> head = readStart(file.filePath(), kHeadSize);
            // Exercises are ".txt" files as well, so the content decides, not the name.
            if (!head || coordcheck::kindByContent(*head) != coordcheck::FileKind::Level) continue;
            const std::optional<coordcheck::FileReport> report = coordcheck::checkLevel(file.filePath(), *head);
            // A level without points gives the pupil nothing to mark, and is not offered.
            if (!report || report->points == 0) continue;
            drawings.push_back(
                {file.filePath(), file.completeBaseName(), report->points, QString(), PictureSource::TeacherDrawing});
        }
    }
    return drawings;
}

}  // namespace classdesk
