#pragma once
// What the programs take from the application object: its title, the set-up that
// makes pixel layouts look the same on every desktop, and the numbered screen
// cursors.
#include <QCursor>
#include <QImage>
#include <QString>

namespace surface {

// The command line as Qt is given it: the program's name alone. The programs read
// no command line, and Qt's own options (-reverse, -stylesheet FILE, ...) would
// otherwise change how they look.
struct ProgramNameOnly {
    explicit ProgramNameOnly(char** argv) : values{argv ? argv[0] : nullptr, nullptr} {}
    int argc = 1;
    char* values[2];
};

class Application {
public:
    // Before the QApplication exists: the zoom (the screen's scale or
    // QT_SCALE_FACTOR) is rounded to a whole number, 1 on a normal screen, and the
    // desktop's theme module is left out.
    static void prepareEnvironment();
    // After the QApplication exists: style, the whole palette, the stand-ins for the
    // font families the layouts name, and what assistive tools are told.
    static void setUp();
    // The program's name: its windows' class, which its desktop entry names.
    static void setProgramName(const QString& program);

    static void setTitle(const QString& title);
    static QString title();
};

// The screen's cursor table: number 0 is the arrow.
class Screen {
public:
    static void setCursor(int number, const QCursor& cursor);
    static QCursor cursor(int number);
};

// A cursor picture from the program's resources with its hot spot.
QCursor loadCursor(const QString& resource, int hotX, int hotY);

// A picture that the build rendered into the resources as ready pixels; a null
// image when there is none.
QImage readyPicture(const QString& resource);

}  // namespace surface
