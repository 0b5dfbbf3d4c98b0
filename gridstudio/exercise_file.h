#pragma once
// Reading a teacher's exercise file line by line, as the studio has always read it:
// a line ends at a carriage return, a line feed right after the carriage return
// belongs to the line end, a bare line feed is an ordinary character of the line,
// Ctrl-Z ends the file, and the last line needs no line end.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

namespace gridstudio {

// Splits bytes the same way, for code that has the whole file at hand.
class ExerciseLineReader {
public:
    explicit ExerciseLineReader(QIODevice& device) : device_(device) {}
    // True at the end of the file or right before a Ctrl-Z.
    bool atEnd();
    // The next line without its line end. Throws surface::Error when reading fails.
    QByteArray readLine();

private:
    bool peek(char& c);
    QIODevice& device_;
};

// The open exercise file of the studio.
class ExerciseFileReader {
public:
    // Throws surface::Error when the file cannot be opened for reading.
    void open(const QString& path);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    bool atEnd();
    QByteArray readLine();

private:
    std::unique_ptr<QFile> file_;
    std::unique_ptr<ExerciseLineReader> lines_;
};

}  // namespace gridstudio
