#pragma once
// What assistive tools (screen readers over the accessibility bus) are told about
// the controls: the roles Qt cannot tell by itself for our own controls, the names
// of the colour grid's cells, and the texts that change on the screen.
#include <QString>
#include <QWidget>
#include <initializer_list>

namespace surface {

// Installs the accessible interfaces of our controls: windows as frames or dialogs
// (modal while shown modally), the tool-bar holder as a tool bar, the items of a
// radio group as radio buttons, pictures as pictures and the grids a pupil clicks as
// canvases, and the colour grid with one named cell per colour.
void installAccessibility();

// The Russian name of each of the 16 basic colours, in the colour grid's order.
QString colorName(int index);

// Says a text to assistive tools, as a notification of the window of `from` that
// a screen reader reads aloud; the texts said in one turn of the event loop are
// read together.
void announce(const QString& text, QWidget* from);

// Tells assistive tools that the choice of these cells of a colour grid changed.
void tellColorCellsChanged(QWidget& grid, std::initializer_list<int> cells);

}  // namespace surface
