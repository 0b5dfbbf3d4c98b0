#pragma once
// Controls the game's windows make alike.
#include <QRect>
#include <QStringList>

#include "surface/controls.h"

namespace pointquest {

// A fixed-size label with centred text.
surface::Label* makeLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text);

// An editable text of centred blue "Arial" lines on white, wrapped at the box's
// width.
surface::Memo* makeMemo(QWidget* parent, const QString& name, const QRect& place, const QStringList& lines);

}  // namespace pointquest
