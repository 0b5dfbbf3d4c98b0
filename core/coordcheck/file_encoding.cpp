/*
 * Judges a file by its raw bytes: kindByContent lets the lines vote between level and exercise,
 * and encodingProblem picks out encodings that would be read byte by byte. Neither decodes the
 * text; both work on whatever bytes the caller passes, which may be just the start of a file.
 */
#include "coordcheck/file_encoding.h"

#include <QList>

#include "surface/text_encoding.h"

namespace coordcheck {

std::optional<FileKind> kindByContent(const QByteArray& bytes) {
    int levelLines = 0, exerciseLines = 0;
    // Turning CR into LF covers all line endings at once; the empty lines this makes out of CR LF
    // vote for neither kind.
    for (const QByteArray& line : QByteArray(bytes).replace('\r', '\n').split('\n')) {
        // "(3;4)" and "5#" count for an exercise, "3,4" and "#3,4" for a level.
        if (line.contains(';') || (line.contains('#') && !line.contains(',')))
            ++exerciseLines;
        else if (line.contains('(') || line.contains(')') || line.contains(','))
            ++levelLines;
    }
    if (levelLines > exerciseLines) return FileKind::Level;
    if (exerciseLines > levelLines) return FileKind::Exercise;
    return std::nullopt;
}

std::optional<Problem> encodingProblem(const QByteArray& bytes, FileKind kind) {
    const std::string_view raw(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    const QString program = kind == FileKind::Level ? QStringLiteral("игра") : QStringLiteral("студия");
    // With its mark or without: the programs read neither.
    if (surface::looksLikeUtf32(raw))
        return Problem{ProblemKind::Utf32, 1,
                       QStringLiteral("файл, похоже, записан в кодировке UTF-32, четыре байта на каждый знак: %1 "
                                      "прочитает его по одному байту и не поймёт в нём ни одной строки. Сохраните "
                                      "файл в кодировке UTF-8 (в «Блокноте» — «Файл», «Сохранить как», "
                                      "кодировка «UTF-8»)")
                           .arg(program)};
    // Has to come after the UTF-32 test: the little-endian UTF-32 mark FF FE 00 00 begins with the
    // UTF-16 mark FF FE and could pass for it here.
    if (surface::isReadThrough(surface::byteOrderMarkOf(raw))) return std::nullopt;
    if (!surface::looksLikeUtf16(raw)) return std::nullopt;
    return Problem{ProblemKind::Utf16, 1,
                   QStringLiteral("файл, похоже, записан в кодировке UTF-16 без метки BOM в начале: %1 прочитает "
                                  "его по одному байту и не поймёт в нём ни одной строки. Сохраните файл в "
                                  "кодировке UTF-8 (в «Блокноте» — «Файл», «Сохранить как», кодировка «UTF-8»)")
                       .arg(program)};
}

}  // namespace coordcheck
