// The journal's line, written and read back: the columns and their order, fields that
// would break a line, the local time with its offset, and the lines a reader refuses.
#include <gtest/gtest.h>

#include <QTimeZone>
#include <cstdlib>
#include <ctime>

#include "surface/journal_format.h"

namespace surface {
namespace {

// Local time as the pupil's machine has it, for one test.
class LocalZone {
public:
    // Both members are read before TZ is changed. qgetenv gives an empty array for an unset
    // variable as well as for an empty one, so had_ is kept to tell the two apart when restoring.
    explicit LocalZone(const char* tz) : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", tz);
        // Changing the environment alone need not reach the C library's zone data; tzset makes it
        // read TZ again.
        tzset();
    }
    // Puts TZ back at the end of the scope, also when an ASSERT returns early, so that no later
    // test runs in this zone. A variable that was unset is removed, not left empty.
    ~LocalZone() {
        if (had_) {
            qputenv("TZ", old_);
        } else {
            qunsetenv("TZ");
        }
        tzset();
    }

private:
    QByteArray old_;
    bool had_;
};

// A record valid in every field, which the tests below use as it is or spoil in places. Its time
// is given in UTC, so the local time expected in a line follows from the zone alone.
JournalRecord sample() {
    JournalRecord r;
    r.when = QDateTime(QDate(2026, 12, 22), QTime(6, 15, 7), Qt::UTC);
    r.login = "ivanov";
    r.fullName = "Иван Иванов";
    r.computer = "class-07";
    r.program = "gridstudio";
    r.task = "дом.txt";
    r.fingerprint = journalFingerprint("(1;2)\n");
    r.points = 12;
    r.misses = 2;
    r.seconds = 95;
    r.finished = true;
    return r;
}

TEST(JournalFormat, HeaderNamesTheElevenColumnsInOrder) {
    EXPECT_EQ(journalHeaderLine(),
              "Дата и время\tУченик\tИмя\tКомпьютер\tПрограмма\tЗадание\tОтпечаток\tТочек\tПромахов\tСекунд\tЗакончено"
              "\n");
    // The reading functions take a line without its LF, so it is cut off first.
    const QByteArray header = journalHeaderLine().chopped(1);
    EXPECT_TRUE(isJournalHeader(header));
    // A byte order mark in front and a CR behind still leave it a header.
    EXPECT_TRUE(isJournalHeader("\xEF\xBB\xBF" + header + "\r"));
    EXPECT_FALSE(isJournalHeader(header + "\tЛишний"));
    // The header has as many fields as a record, so counting columns would not be enough to refuse
    // it.
    EXPECT_FALSE(readJournalLine(header));
}

TEST(JournalFormat, ALineIsWrittenInLocalTimeWithItsOffsetAndReadBack) {
    // POSIX TZ strings count hours west of Greenwich, so their sign is opposite to the written
    // offset: "MSK-3" gives +03:00. With "XXX+7", 06:15:07 UTC less seven hours is 23:15:07 of the
    // day before, hence day 21.
    struct Case {
        const char* tz;
        const char* when;
        int day;
    } cases[] = {
        {"MSK-3", "2026-12-22T09:15:07+03:00", 22},
        {"NST+3:30", "2026-12-22T02:45:07-03:30", 22},
        {"UTC0", "2026-12-22T06:15:07+00:00", 22},
        {"XXX+7", "2026-12-21T23:15:07-07:00", 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tz);
        // Must stand before journalLine, which takes the zone in force when called; it ends with
        // each pass, before the next case sets its own.
        LocalZone zone(c.tz);
        const QByteArray line = journalLine(sample());
        EXPECT_EQ(line, QByteArray(c.when) + "\tivanov\tИван Иванов\tclass-07\tgridstudio\tдом.txt\t" +
                            journalFingerprint("(1;2)\n").toLatin1() + "\t12\t2\t95\tда\n");
        // The fields point into the line read: it must outlive them.
        const QByteArray withoutEnd = line.chopped(1);
        const auto read = readJournalLine(withoutEnd);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->day, QDate(2026, 12, c.day));
        EXPECT_EQ(read->when, c.when);
        EXPECT_EQ(QString::fromUtf8(read->fullName), "Иван Иванов");
        EXPECT_EQ(QString::fromUtf8(read->task), "дом.txt");
        EXPECT_EQ(read->points, 12);
        EXPECT_EQ(read->misses, 2);
        EXPECT_EQ(read->seconds, 95);
        EXPECT_TRUE(read->finished);
    }
}

TEST(JournalFormat, FieldsThatWouldBreakTheLineBecomeSpaces) {
    JournalRecord r = sample();
    // Each control character becomes one space and none is dropped: CR LF gives two, and ESC
    // before a blank gives two as well.
    r.task = "два\tслова\r\nи\x1b конец";
    r.fullName = "Пётр\nПетров";
    r.finished = false;
    r.misses = -4;  // no line the reader would refuse is ever written
    const QByteArray line = journalLine(r);
    EXPECT_EQ(line.count('\n'), 1);
    EXPECT_TRUE(line.endsWith("\n"));
    EXPECT_EQ(line.count('\t'), kJournalColumns - 1);
    EXPECT_FALSE(line.contains('\r'));
    const QByteArray withoutEnd = line.chopped(1);
    const auto read = readJournalLine(withoutEnd);
    ASSERT_TRUE(read);
    EXPECT_EQ(QString::fromUtf8(read->task), "два слова  и  конец");
    EXPECT_EQ(QString::fromUtf8(read->fullName), "Пётр Петров");
    EXPECT_EQ(read->misses, 0);
    EXPECT_FALSE(read->finished);
}

TEST(JournalFormat, TheFingerprintIsTheFirstTwelveHexDigitsOfSha256) {
    EXPECT_EQ(journalFingerprint("abc"), "ba7816bf8f01");
    EXPECT_EQ(journalFingerprint(""), "e3b0c44298fc");
}

TEST(JournalFormat, ALineThatIsNotWholeAndRightIsNoRecord) {
    LocalZone zone("MSK-3");
    const QByteArray good = journalLine(sample()).chopped(1);
    ASSERT_TRUE(readJournalLine(good));
    EXPECT_TRUE(readJournalLine(good + "\r")) << "a CR an editor left before the LF";

    const QList<QByteArray> fields = good.split('\t');
    // Columns count from 0. Each call changes its own copy of the good fields, so a case differs
    // from an accepted line in one column only.
    auto with = [&](int column, const QByteArray& value) {
        QList<QByteArray> changed = fields;
        changed[column] = value;
        return changed.join('\t');
    };
    // "cut short" loses three of the four UTF-8 bytes of "да", so all eleven fields are there but
    // the last is broken. 1234567890 would fit a 32-bit int, so it is the number of digits that is
    // refused, not an overflow.
    struct Case {
        const char* what;
        QByteArray line;
    } cases[] = {
        {"empty", ""},
        {"cut short", good.left(good.size() - 3)},
        {"a field short", fields.mid(0, 10).join('\t')},
        {"a field more", good + "\tx"},
        {"a day that is not", with(0, "2026-02-30T09:15:07+03:00")},
        {"an hour that is not", with(0, "2026-12-22T24:00:00+03:00")},
        {"no offset", with(0, "2026-12-22T09:15:07")},
        {"an offset without colon", with(0, "2026-12-22T09:15:07+0300")},
        {"no login", with(1, "")},
        {"no program", with(4, "")},
        {"no task", with(5, "")},
        {"a fingerprint too short", with(6, "ba7816bf8f0")},
        {"a fingerprint not hex", with(6, "ba7816bf8f0x")},
        {"points not a number", with(7, "двенадцать")},
        {"misses negative", with(8, "-2")},
        {"seconds with a blank", with(9, " 95")},
        {"seconds too many digits", with(9, "1234567890")},
        {"finished neither yes nor no", with(10, "yes")},
        {"finished with a blank", with(10, "да ")},
        {"finished in another encoding", with(10, "\xe4\xe0")},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(readJournalLine(c.line)) << c.what;
    }
}

}  // namespace
}  // namespace surface
