#pragma once
// Whether a folder can be the class folder: who besides the teacher may change what
// is in it. A pupil who may write there can replace a level or an exercise, or put
// a link in place of a file or a folder, and every pupil's program then opens what
// the pupil left there; the programs trust the class folder as the teacher's.
#include <QString>
#include <QStringList>

namespace classdesk {

struct FolderRights {
    bool usable = false;           // a folder, given by its full path
    bool teacherMayWrite = false;  // the levels and exercises can be changed from the desk
    bool othersMayWrite = false;   // anyone but the teacher and the administrator
    // What was found, a sentence each, in Russian: who may write where and why
    // that is unsafe, or why the folder cannot be used.
    QStringList findings;
};

// Judges the folder and the programs' subfolders in it that exist (pointquest,
// gridstudio and its exercises), for the user who runs the desk.
FolderRights judgeClassFolder(const QString& folder);

// The line an administrator puts in /etc/xdg/coordplane.conf for every machine.
QString administratorLine(const QString& folder);

}  // namespace classdesk
