/*
 * Lists the levels from their fixed names without looking at the disk, then the exercises found in
 * the exercises folder.
 */
#include "classdesk/task_files.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace classdesk {

std::vector<TaskFile> taskFiles(const DeskPlaces& places) {
    std::vector<TaskFile> files;
    for (int n = 1; n <= kLevelCount; ++n)
        files.push_back({coordcheck::FileKind::Level, QStringLiteral("%1/%2.txt").arg(places.gameFolder).arg(n),
                         QStringLiteral("Уровень %1").arg(n)});
    // Pipes and devices are listed too: the checker says why they are no exercise.
    QStringList names = QDir(places.exercisesFolder()).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::System);
    // Numeric mode puts "Задание 2" before "Задание 10", which plain text order would not. The
    // locale is fixed, so the computer's own language does not change the order.
    QCollator collator{QLocale(QLocale::Russian)};
    collator.setNumericMode(true);
    std::sort(names.begin(), names.end(), collator);
    for (const QString& name : names)
        files.push_back({coordcheck::FileKind::Exercise, places.exercisesFolder() + u'/' + name,
                         QFileInfo(name).completeBaseName()});
    return files;
}

}  // namespace classdesk
