/*
 * Finds the reason a line is rejected, or where its misplaced "#" belongs, and offers a corrected
 * line when one can be built. whyStudioRejects tries its causes in a fixed order and answers with
 * the first that fits, so a later test may assume the earlier ones failed. A correction is shown
 * only if the studio's own parser accepts it and its spelling is plain.
 */
#include "coordcheck/exercise_advice.h"

#include <QRegularExpression>

#include "gridstudio/exercise_line.h"
#include "surface/odd_characters.h"
#include "surface/visible_text.h"

namespace coordcheck {
namespace {

bool validPlain(const QString& line) {
    // Latin-1 cannot hold every character, so the text is converted back and compared: a line that
    // lost anything on the way is not plain.
    const QByteArray bytes = line.toLatin1();
    gridstudio::ExerciseTarget target;
    return line == QString::fromLatin1(bytes) && spellsItsPoint(bytes) && gridstudio::ParseExerciseText(bytes, target);
}

// The reason, with the line as it should be when mending that reason alone makes it
// a plain valid line.
QString withMended(const QString& why, const QString& mended) {
    return validPlain(mended) ? QStringLiteral("%1. Должно быть: %2").arg(why, mended) : why;
}

QString withoutBlanks(QString line) {
    line.remove(u' ');
    line.remove(u'\t');
    return line;
}

}  // namespace

bool spellsItsPoint(const QByteArray& line) {
    static const QRegularExpression plain(QStringLiteral("^[+-]?[0-9]+;[+-]?[0-9]+#?$"));
    return plain.match(QString::fromLatin1(line)).hasMatch();
}

QString whyStudioRejects(const QByteArray& bytes) {
    if (const std::optional<QString> cut = surface::cutOffCharacter(bytes)) return *cut;
    const QString line = surface::textOfLine(bytes);
    if (const auto odd = surface::firstOddCharacter(line))
        return withMended(QStringLiteral("в строке %1").arg(odd->name),
                          withoutBlanks(surface::withMeantCharacters(line)));
    if (line.contains(u' ')) {
        const QString where = line.startsWith(u' ') ? QStringLiteral("в начале строки пробел")
                              : line.endsWith(u' ') ? QStringLiteral("в конце строки пробел")
                                                    : QStringLiteral("в строке пробел");
        return withMended(where + QStringLiteral(": студия не допускает пробелов нигде в строке"), withoutBlanks(line));
    }
    const bool brackets = line.contains(u'(') || line.contains(u')');
    // "(3,4)" stops here without a correction, while "(3;4)" has its ";" and goes on to the
    // bracket case, which offers "3;4".
    if (!line.contains(u';') && (brackets || line.contains(u',')))
        return QStringLiteral(
            "строка записана как точка уровня игры, (x,y), а студия читает точки вида x;y: "
            "проверьте, для какой программы этот файл");
    if (brackets) {
        QString bare = line;
        bare.remove(u'(');
        bare.remove(u')');
        return withMended(QStringLiteral("в строке скобки: студия читает точку без них"), bare);
    }
    if (!line.contains(u';')) return QStringLiteral("между числами нет «;»");
    return QStringLiteral("в строке есть знаки, кроме цифр, «+», «-», «;» и «#» в конце");
}

std::optional<QByteArray> withMarkAtTheEnd(const QByteArray& line) {
    if (!line.startsWith('#')) return std::nullopt;
    QByteArray moved = line;
    while (moved.startsWith('#')) moved.remove(0, 1);
    // "#3;4" and "##3;4#" both become "3;4#"; "#3;4;5" gives nothing, because moving the mark does
    // not make it plain.
    if (!moved.endsWith('#')) moved.append('#');
    if (!spellsItsPoint(moved)) return std::nullopt;
    return moved;
}

}  // namespace coordcheck
