/*
 * Looks at a file's raw bytes, without decoding them, to tell which program the file belongs to
 * and whether its encoding will confuse that program. The two functions share no state and can be
 * called in either order.
 */
#include "coordcheck/file_encoding.h"

#include <QList>

namespace coordcheck {

std::optional<FileKind> kindByContent(const QByteArray& bytes) {
    int levelLines = 0, exerciseLines = 0;
    // Turning CR into LF makes all three line ends split alike; a CR LF then yields an extra empty
    // line, which counts for neither kind.
    for (const QByteArray& line : QByteArray(bytes).replace('\r', '\n').split('\n')) {
        if (line.contains('(') || line.contains(')'))
            ++levelLines;
        else if (line.contains(';') || line.contains('#'))
            ++exerciseLines;
        else if (line.contains(','))
            ++levelLines;
    }
    if (levelLines > exerciseLines) return FileKind::Level;
    if (exerciseLines > levelLines) return FileKind::Exercise;
    return std::nullopt;
}

// Returns one problem at most. The two-byte test comes first, so a file with a UTF-8 mark and a
// zero byte counts as UTF-16, the kind at which checkExercise stops.
std::optional<Problem> encodingProblem(const QByteArray& bytes, FileKind kind) {
    const QString program = kind == FileKind::Level ? QStringLiteral("игра") : QStringLiteral("студия");
    const QString remedy = QStringLiteral("Сохраните файл в кодировке UTF-8 без BOM или ANSI.");
    // Text of Latin letters and digits in two bytes a character has a zero byte in
    // every character; no file of the programs has one otherwise.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0'))
        return Problem{ProblemKind::Utf16, 1,
                       QStringLiteral("файл записан в кодировке UTF-16 (в «Блокноте» она зовётся «Юникод»): "
                                      "%1 читает файл по одному байту и не поймёт в нём ни одной строки. %2")
                           .arg(program, remedy)};
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return Problem{ProblemKind::ByteOrderMark, 1,
                       QStringLiteral("файл начинается с невидимой метки BOM (кодировка «UTF-8 с BOM»): "
                                      "%1 прочитает её как начало первой строки. %2")
                           .arg(program, remedy)};
    return std::nullopt;
}

}  // namespace coordcheck
