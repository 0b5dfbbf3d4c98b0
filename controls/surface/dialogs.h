#pragma once
// File dialogs and the information message box. Every one of them runs modally
// through surface::runModal.
#include <QString>
#include <QStringList>
#include <QWidget>

namespace surface {

class FileDialog {
public:
    // A picture save dialog shows the picture under the highlighted file and its size.
    enum class Kind { Open, SavePicture };
    FileDialog(QWidget* owner, Kind kind, const QString& name);

    int Tag = 0;
    // Filters as "Description|pattern|Description|pattern".
    QString filter;
    // The full path of the chosen file; offered again at the next run.
    QString fileName;
    // Added to a typed name without extension (without the dot), when set.
    QString defaultExt;
    // The filter shown first, counted from 1; after a run, the one the user chose,
    // which the next run shows first.
    int filterIndex = 1;
    // A default extension of its own for each filter, in the filters' order; an
    // empty or missing one leaves defaultExt in force for that filter.
    QStringList filterDefaultExts;

    // Shows the dialog; true when a file was chosen.
    bool execute();

    static QStringList qtFilters(const QString& filter);

private:
    QWidget* owner_;
    Kind kind_;
    QString name_;
};

// An information box with the text and one OK button, headed with the application title.
void showInformation(QWidget* parent, const QString& text);

// A question box with «Да» and «Нет», headed with the application title; true for
// «Да». «Нет» is the default, so that an Enter pressed once too often keeps things
// as they are.
bool askYesNo(QWidget* parent, const QString& text);

}  // namespace surface
