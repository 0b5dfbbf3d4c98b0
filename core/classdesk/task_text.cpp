/*
 * Turns a task file into text for editing and edited text back into bytes. readEditableText reads
 * line by line and joins the lines with '\n'; bytesToSave splits at the same sign and ends each
 * line with CR LF. Either gives a refusal in place of content, never both, so a caller must look
 * at the refusal first: an empty text or empty bytes alone is a valid result.
 */
#include "classdesk/task_text.h"

#include <unistd.h>
#include <QStringList>

#include "surface/odd_characters.h"
#include "surface/regular_file.h"
#include "surface/text_lines.h"
#include "surface/visible_text.h"

namespace classdesk {
namespace {

// Far more than any level (100 lines) or exercise a teacher writes; a bigger file is
// no teacher's text, and is checked but not put in the pane.
constexpr qint64 kMostEditedBytes = 1024 * 1024;
constexpr int kMostEditedLines = 10000;

// Missing does not come here from readEditableText, which handles it beforehand; troubles without
// a case of their own get the general sentence.
QString whyUnreadable(surface::FileTrouble trouble) {
    switch (trouble) {
        case surface::FileTrouble::Folder: return QStringLiteral("Это папка, а не файл.");
        case surface::FileTrouble::NotAFile:
            return QStringLiteral("Это не обычный файл, а канал или устройство: ни игра, ни студия его не читают.");
        default: return QStringLiteral("Файл не удалось прочитать.");
    }
}

}  // namespace

EditableText readEditableText(const QString& path) {
    const surface::OpenedFile opened = surface::openRegularFileForReading(path);
    // Tested before the descriptor, or a file yet to be made would be refused as unreadable.
    if (opened.trouble == surface::FileTrouble::Missing) return {};
    if (opened.fd < 0) return {{}, whyUnreadable(opened.trouble)};
    surface::DescriptorSource source(opened.fd);
    surface::TextLineReader reader(source, {}, kMostEditedBytes);
    QStringList lines;
    QByteArray line;
    QString refusal;
    // A refusal ends the loop instead of returning at once, so the descriptor is closed in one
    // place below.
    while (refusal.isEmpty() && !reader.atEnd()) {
        // A true result means the line is too long. The line is not in the list yet, hence the
        // size plus one in the message.
        if (reader.readLine(line))
            refusal = QStringLiteral(
                          "В строке %1 больше %2 знаков: такую строку программы не читают. Файл здесь не "
                          "правится, исправьте его в текстовом редакторе.")
                          .arg(lines.size() + 1)
                          .arg(surface::TextLineReader::kLongestLine);
        else if (lines.size() == kMostEditedLines)
            refusal = QStringLiteral("В файле больше %1 строк: это не уровень и не задание. Файл здесь не правится.")
                          .arg(kMostEditedLines);
        lines << surface::textOfLine(line);
    }
    // The first reason found is kept. A read that failed part way must be refused, as saving the
    // part that was read would lose the rest.
    if (refusal.isEmpty() && reader.failed()) refusal = whyUnreadable(surface::FileTrouble::Unreadable);
    // Reaching the byte limit leaves the text cut short, and saving it would drop the tail of the
    // file.
    if (refusal.isEmpty() && reader.stoppedShort())
        refusal = QStringLiteral("Файл больше 1 МБ: это не уровень и не задание. Файл здесь не правится.");
    ::close(opened.fd);
    if (!refusal.isEmpty()) return {{}, refusal};
    return {lines.join(u'\n'), {}};
}

// "1,2\n3,4" becomes "1,2", CR LF, "3,4", CR LF. An empty text gives an empty file without a line
// end.
BytesToSave bytesToSave(const QString& text) {
    if (text.isEmpty()) return {};
    const QStringList lines = text.split(u'\n');
    QByteArray bytes;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString& line = lines[n];
        for (qsizetype at = 0; at < line.size(); ++at) {
            // Every ASCII sign passes, letters included; whether the line makes sense as a task is
            // not judged here. The first sign beyond ASCII stops the save.
            if (line[at].unicode() < 0x80) continue;
            const std::optional<surface::OddCharacter> odd = surface::oddCharacter(line, at);
            // A sign that oddCharacter has no name for is quoted in the message itself.
            const QString name =
                odd ? odd->name : QStringLiteral("знак %1").arg(surface::quotedVisibly(line.mid(at, 1)));
            QString refusal = QStringLiteral(
                                  "Файл не сохранён: в строке %1 %2. Игра и студия читают только знаки "
                                  "английской раскладки: цифры, скобки, запятую, точку с запятой, минус "
                                  "и #.")
                                  .arg(n + 1)
                                  .arg(name);
            if (odd && !odd->meant.isNull()) refusal += QStringLiteral(" Напишите вместо него «%1».").arg(odd->meant);
            return {{}, refusal};
        }
        // Only signs below 0x80 are left in the line by now, so toLatin1 loses nothing.
        bytes += line.toLatin1() + "\r\n";
    }
    return {bytes, {}};
}

}  // namespace classdesk
