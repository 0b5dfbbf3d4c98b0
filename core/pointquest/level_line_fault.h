#pragma once
// Why a level line does not convert, in a teacher's words: the game's load message
// and the teachers' checker both say it, from this one place.
#include <QByteArrayView>
#include <QString>

namespace pointquest {

struct LevelLineFault {
    QString why;  // a sentence without its final full stop
    // The line is written as the studio writes its points, x;y: it may belong to an
    // exercise, so no one should be told how to rewrite it as a level's.
    bool studioNotation = false;
};

// line is a line the game could not read (level_line.h), as its bytes stand.
LevelLineFault levelLineFault(QByteArrayView line);

}  // namespace pointquest
