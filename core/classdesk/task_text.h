#pragma once
// A level's or an exercise's text as the desk lets a teacher mend it: read as the
// programs read it (any line end, UTF-8 or UTF-16 with its mark), and written back
// as the shipped files are, ASCII with CR LF after every line, which every reader of
// both programs and every editor a teacher has reads alike.
#include <QByteArray>
#include <QString>

namespace classdesk {

struct EditableText {
    QString text;     // the lines as the program reads them, joined by '\n'
    QString refusal;  // why the file is not mended here (in Russian); empty when it may be
};

// A missing file is an empty text: saving it makes the file.
EditableText readEditableText(const QString& path);

struct BytesToSave {
    QByteArray bytes;
    QString refusal;  // why the text cannot be saved for the programs; empty when it can
};

BytesToSave bytesToSave(const QString& text);

}  // namespace classdesk
