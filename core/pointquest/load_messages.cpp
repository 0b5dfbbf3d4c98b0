#include "pointquest/load_messages.h"

#include "pointquest/entry_table.h"
#include "pointquest/level_line_fault.h"
#include "surface/visible_text.h"

namespace pointquest {

QString missingFileMessage(const QString& fileName) {
    return QStringLiteral(
               "Не удалось открыть файл уровня «%1».\n"
               "Проверьте, что этот файл лежит в папке с программой.")
        .arg(fileName);
}

QString unreadableFileMessage(const QString& fileName, const QString& folder) {
    // Told apart from a missing file: the advice to look in the folder would send the
    // teacher after a file that is there.
    return QStringLiteral(
               "Не удалось открыть файл уровня «%1»: файл есть, но игра не может его прочитать.\n"
               "Игра искала его в папке «%2».\n"
               "Проверьте, что у вас есть право читать этот файл и что диск или сетевая папка, где он "
               "лежит, работает.")
        .arg(fileName, folder);
}

QString badLineMessage(const QString& fileName, int lineNumber, QByteArrayView line) {
    // One call fills every place holder, so a "%" in the teacher's line stays as it is.
    // The line is quoted so that blanks before or after it can be seen, and a line too
    // long for a message box is shown by its start; its number finds it.
    const LevelLineFault fault = levelLineFault(line);
    const QString rule = fault.studioNotation ? QString()
                                              : QStringLiteral(
                                                    "\n\nТочку записывают на отдельной строке в скобках:\n"
                                                    "два целых числа через запятую, без пробелов\n"
                                                    "после чисел, например: (3,4)");
    return QStringLiteral(
               "Ошибка в файле уровня «%1».\n"
               "Строка %2: %3\n"
               "Игра не может её прочитать: %4.%5")
        .arg(fileName, QString::number(lineNumber), surface::quotedVisibly(surface::textOfLine(line)), fault.why, rule);
}

QString tooManyLinesMessage(const QString& fileName, int lineCount, bool more) {
    const QString total =
        more ? QStringLiteral("больше %1, дальше игра не читала").arg(lineCount) : QString::number(lineCount);
    QString message = QStringLiteral(
                          "В файле уровня «%1» больше %3 строк (всего %2).\n"
                          "В игре будут только первые %3 строк.")
                          .arg(fileName, total, QString::number(kMaxEntries));
    if (lineCount > kMaxListedLines)
        message += QStringLiteral("\nВ списке показаны первые %1 строк.").arg(kMaxListedLines);
    return message;
}

}  // namespace pointquest
