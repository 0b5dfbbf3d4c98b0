/*
 * Turns one finished run into a line of tab-separated UTF-8 text and reads such a line back, field
 * by field. Writing replaces control characters in the texts, so tabs and line ends stay free to
 * mark columns and lines. Reading checks the number of columns first and then each kind of value,
 * and gives nothing at all for a line that fails one check. Both directions share the column order
 * of the header, the two words for yes and no, and the length of the fingerprint. Lines to be read
 * must come without their LF, though a CR before it may remain.
 */
#include "surface/journal_format.h"

#include <QCryptographicHash>
#include <algorithm>
#include <array>
#include <cstring>

namespace surface {
namespace {

constexpr const char* kHeader[kJournalColumns] = {
    "Дата и время", "Ученик", "Имя",      "Компьютер", "Программа", "Задание",
    "Отпечаток",    "Точек",  "Промахов", "Секунд",    "Закончено",
};
constexpr QByteArrayView kYes = "да";
constexpr QByteArrayView kNo = "нет";
constexpr int kFingerprintDigits = 12;
constexpr int kMostFigureDigits = 9;  // fits an int, and no run lasts 30 years

// A tab in a full name would shift the columns after it and an LF would split the line, so each
// control character becomes one space.
QByteArray field(const QString& text) {
    QString clean = text;
    for (QChar& c : clean) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
    }
    return clean.toUtf8();
}

QByteArray figure(int value) { return QByteArray::number(std::max(value, 0)); }

// "+03:00" for an offset of three hours east of UTC.
QByteArray offsetText(int offsetSeconds) {
    // The sign is taken before the division, which works on the absolute value: -12600 seconds
    // give 210 minutes and "-03:30".
    const char sign = offsetSeconds < 0 ? '-' : '+';
    const int minutes = std::abs(offsetSeconds) / 60;
    char text[8];
    std::snprintf(text, sizeof text, "%c%02d:%02d", sign, minutes / 60 % 100, minutes % 60);
    return text;
}

// Does not check the length: the caller must have made sure that text reaches at + count.
bool digitsAt(QByteArrayView text, qsizetype at, int count, int& value) {
    value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// "2026-12-22T09:15:00+03:00" (or with Z for UTC): the day, when it is all valid.
std::optional<QDate> readWhen(QByteArrayView text) {
    // The two accepted lengths, 20 and 25, are settled here, so that the fixed positions read
    // below all exist.
    const bool utc = text.size() == 20 && text[19] == 'Z';
    if (!utc && text.size() != 25) return std::nullopt;
    int y, mo, d, h, mi, s;
    if (!digitsAt(text, 0, 4, y) || text[4] != '-' || !digitsAt(text, 5, 2, mo) || text[7] != '-' ||
        !digitsAt(text, 8, 2, d) || text[10] != 'T' || !digitsAt(text, 11, 2, h) || text[13] != ':' ||
        !digitsAt(text, 14, 2, mi) || text[16] != ':' || !digitsAt(text, 17, 2, s)) {
        return std::nullopt;
    }
    if (h > 23 || mi > 59 || s > 59) return std::nullopt;
    if (!utc) {
        int oh, om;
        if ((text[19] != '+' && text[19] != '-') || !digitsAt(text, 20, 2, oh) || text[22] != ':' ||
            !digitsAt(text, 23, 2, om) || oh > 23 || om > 59) {
            return std::nullopt;
        }
    }
    // The day is the one written, not converted to another zone: 00:30 on the 22nd at +03:00 stays
    // the 22nd, though it is the 21st in UTC.
    const QDate day(y, mo, d);
    if (!day.isValid()) return std::nullopt;
    return day;
}

bool readFigure(QByteArrayView text, int& value) {
    // The length is checked before the digits are added up, so value cannot overflow; a sign or a
    // space is refused as no digit.
    return !text.isEmpty() && text.size() <= kMostFigureDigits && digitsAt(text, 0, int(text.size()), value);
}

bool isFingerprint(QByteArrayView text) {
    return text.size() == kFingerprintDigits && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
           });
}

QByteArrayView withoutCr(QByteArrayView line) { return line.endsWith('\r') ? line.chopped(1) : line; }

}  // namespace

QByteArray journalHeaderLine() {
    QByteArray line;
    for (int i = 0; i < kJournalColumns; ++i) {
        if (i > 0) line += '\t';
        line += kHeader[i];
    }
    return line + '\n';
}

QByteArray journalLine(const JournalRecord& record) {
    const QDateTime local = record.when.toLocalTime();
    // The order must match kHeader and the indexes in readJournalLine.
    const QByteArray fields[kJournalColumns] = {
        local.toString(u"yyyy-MM-ddTHH:mm:ss").toLatin1() + offsetText(local.offsetFromUtc()),
        field(record.login),
        field(record.fullName),
        field(record.computer),
        field(record.program),
        field(record.task),
        field(record.fingerprint),
        figure(record.points),
        figure(record.misses),
        figure(record.seconds),
        (record.finished ? kYes : kNo).toByteArray(),
    };
    QByteArray line;
    for (int i = 0; i < kJournalColumns; ++i) {
        if (i > 0) line += '\t';
        line += fields[i];
    }
    return line + '\n';
}

QString journalFingerprint(QByteArrayView fileBytes) {
    const QByteArray hash = QCryptographicHash::hash(fileBytes, QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(hash.left(kFingerprintDigits));
}

std::optional<JournalFields> readJournalLine(QByteArrayView line) {
    line = withoutCr(line);
    std::array<QByteArrayView, kJournalColumns> parts;
    qsizetype from = 0;
    for (int i = 0; i < kJournalColumns; ++i) {
        const void* tab = std::memchr(line.data() + from, '\t', size_t(line.size() - from));
        const qsizetype to = tab ? static_cast<const char*>(tab) - line.data() : line.size();
        // A tab must follow each column but the last, and none may follow that one.
        if ((tab != nullptr) != (i + 1 < kJournalColumns)) return std::nullopt;  // too few or too many
        parts[i] = line.sliced(from, to - from);
        from = to + 1;
    }
    JournalFields f;
    const std::optional<QDate> day = readWhen(parts[0]);
    if (!day) return std::nullopt;
    f.day = *day;
    f.when = parts[0];
    f.login = parts[1];
    f.fullName = parts[2];
    f.computer = parts[3];
    f.program = parts[4];
    f.task = parts[5];
    f.fingerprint = parts[6];
    if (f.login.isEmpty() || f.program.isEmpty() || f.task.isEmpty() || !isFingerprint(f.fingerprint)) {
        return std::nullopt;
    }
    if (!readFigure(parts[7], f.points) || !readFigure(parts[8], f.misses) || !readFigure(parts[9], f.seconds)) {
        return std::nullopt;
    }
    if (parts[10] == kYes) {
        f.finished = true;
    } else if (parts[10] != kNo) {
        return std::nullopt;
    }
    return f;
}

bool isJournalHeader(QByteArrayView line) {
    // Compared without its LF, as lines are handed in.
    static const QByteArray header = journalHeaderLine().chopped(1);
    line = withoutCr(line);
    // Some editors put a UTF-8 byte order mark at the start of a file, where the header stands.
    if (line.startsWith("\xEF\xBB\xBF")) line = line.sliced(3);
    return line == header;
}

}  // namespace surface
