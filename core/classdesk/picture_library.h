#pragma once
// The pictures a teacher may put on a level of the game: the game's ten shipped
// levels, the desk's own library, and the levels the teacher drew in the studio.
// Each is a plain level file that the game reads as it is.
#include <QString>
#include <QStringList>
#include <vector>

namespace classdesk {

enum class PictureSource { ShippedLevel, Library, TeacherDrawing };

struct LibraryPicture {
    QString path;
    QString name;
    int points = 0;     // the points the pupil marks
    QString practises;  // what the picture practises; empty for a teacher's drawing
    PictureSource source = PictureSource::Library;
};

// An index lists one picture a line, "FILE<TAB>POINTS<TAB>NAME<TAB>PRACTISES" in
// UTF-8, FILE in folder; empty lines and lines starting with "#" are passed over.
struct PictureIndex {
    std::vector<LibraryPicture> pictures;
    // The lines that could not be read, and why; the rest is listed all the same.
    QStringList problems;
};
PictureIndex readPictureIndex(const QString& indexPath, const QString& folder, PictureSource source);

// The levels saved from the studio in the folders given (the studio's folder, its
// exercises, the game's folder), by name: every ".txt" that reads as a level. The
// game's own 1.txt … 10.txt and the copies kept of them are left out, as they are
// the levels themselves.
std::vector<LibraryPicture> teacherDrawings(const QStringList& folders);

}  // namespace classdesk
