#pragma once
// Putting a picture on one of the game's ten levels. The file it replaces is never
// lost: it is first copied beside it, under a dated name the game never reads as a
// level, and only then replaced, by the programs' safe save.
#include <QDateTime>
#include <QString>
#include <vector>

namespace classdesk {

constexpr int kLevels = 10;

// "3.txt" for level 3, as the game names its level files.
QString levelFileName(int level);

struct KeptCopy {
    QString path;
    int level = 0;
    QDateTime when;  // when the level it holds was replaced
};

// "3 (2026-12-22 00-40-12).txt": a name that sorts by date and opens in any editor.
QString keptCopyName(int level, const QDateTime& when, int clash = 1);

// The level a name of the game's folder belongs to: the level file itself or a
// copy kept of it; 0 for any other name.
int levelOfName(const QString& name);

// The copies kept of a level in the game's folder, the newest first.
std::vector<KeptCopy> keptCopies(const QString& gameFolder, int level);

struct Placement {
    bool changed = false;  // false when the level held the picture already
    QString keptCopy;      // the copy of the replaced file; empty when there was none
};

// Puts the picture's bytes on level (1..10) in gameFolder. A level file that is a
// link, no regular file, or another user's is refused, as the picture would go to
// a file the teacher did not mean. Throws surface::Error with the teacher's
// message; then the level is as it was, and a copy made before the failure stays.
Placement putOnLevel(const QString& gameFolder, int level, const QString& picturePath,
                     const QDateTime& now = QDateTime::currentDateTime());

}  // namespace classdesk
