#pragma once
// Writing the user's own coordplane.conf, as the teachers' desk does when the
// teacher points at the class folder: one line is written, every other line (a
// comment, another setting, a line the reader passes over) stays as it was.
#include <QByteArray>
#include <QString>

namespace surface {

// The conf's bytes with name set to value: the line the reader takes for name
// (settingValue) is replaced, or, when there is none, a line is added at the end,
// with the line end the conf already uses.
QByteArray withSetting(const QByteArray& conf, const QByteArray& name, const QByteArray& value);

// The user's own conf, in $XDG_CONFIG_HOME (or ~/.config): read before the
// system's, so that what is written there counts.
QString userSettingsFile();

// Writes name=value into the user's own conf through the programs' safe save,
// making its folder when there is none. Throws surface::Error with the teacher's
// message when the value cannot be one line, or the conf cannot be read or written;
// the conf is then as it was.
void writeUserSetting(const QByteArray& name, const QString& value);

}  // namespace surface
