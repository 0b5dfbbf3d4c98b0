/*
 * Holds the folders last found and signals a change only when a reload finds different ones.
 */
#include "classdesk/desk_folders.h"

#include <utility>

namespace classdesk {

// installSettings_ is declared before places_, so it is set when findDeskPlaces reads it.
DeskFolders::DeskFolders(QString installSettings, QObject* parent)
    : QObject(parent), installSettings_(std::move(installSettings)), places_(findDeskPlaces(installSettings_)) {}

void DeskFolders::reload() {
    DeskPlaces now = findDeskPlaces(installSettings_);
    if (now == places_) return;
    places_ = std::move(now);
    emit foldersChanged();
}

}  // namespace classdesk
