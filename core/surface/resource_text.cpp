/*
 * Loads a whole resource into memory and splits it at LF.
 */
#include "surface/resource_text.h"

#include <QFile>

namespace surface {

QStringList resourceLines(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QString text = QString::fromUtf8(file.readAll());
    // Only one LF goes: "a\n\n" still gives "a" and an empty line.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    return text.split(QLatin1Char('\n'));
}

}  // namespace surface
