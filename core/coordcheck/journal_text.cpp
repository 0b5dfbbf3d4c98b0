/*
 * Turns a journal table and the record of its reading into Russian text. Tasks travel as a list of
 * indices into table.tasks(), which the caller chooses, and the terminal table and the CSV both
 * look up a cell by a pupil's index and one of these. Column labels are worked out for the whole
 * table even when a few tasks are shown, so a task keeps its label whatever is chosen. The labels
 * rely on the order and the variant numbers that JournalTable::finish() gives, so it must have run
 * first. The functions share no state.
 */
#include "coordcheck/journal_text.h"

#include <algorithm>
#include <numeric>

#include "coordcheck/russian_text.h"

namespace coordcheck {
namespace {

// A name longer than this is cut in the terminal's table; the CSV keeps it whole.
constexpr int kWidestPupil = 30;
constexpr int kColumnGap = 2;

// The empty name is ruled out by itself, since all_of is true of an empty range. A pointquest task
// with a name of four digits, or with a letter in it, is labelled and titled as an exercise.
bool isLevelNumber(const JournalTask& task) {
    return task.program == QLatin1String("pointquest") && !task.task.isEmpty() && task.task.size() <= 3 &&
           std::all_of(task.task.begin(), task.task.end(), [](QChar c) { return c.isDigit(); });
}

// The ellipsis takes one of the places: at width 30, a text of 35 characters becomes its first 29
// and "…", exactly 30 in all.
QString cut(const QString& text, int width) { return text.size() <= width ? text : text.left(width - 1) + QChar(u'…'); }

// Minutes are not carried into hours: 95 gives "1:35", 5 gives "0:05" and 3700 gives "61:40".
QString minutesAndSeconds(int seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString csvText(QString text) {
    // A spreadsheet takes a field that starts so for a formula: a file name could
    // then run one on the teacher's machine.
    if (!text.isEmpty() && QStringLiteral("=+-@").contains(text[0])) text.prepend(u'\'');
    // Tested after the apostrophe may have been put in front, so a field that got one is also
    // quoted: =a"b becomes '=a"b and then "'=a""b".
    const bool quote = text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r') ||
                       text.startsWith(u' ') || text.endsWith(u' ') || text.startsWith(u'\'');
    if (!quote) return text;
    // The inner quotes are doubled before the outer ones are added; the other way round the outer
    // ones would be doubled too.
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

// There is no default label, so a compiler can warn when a new JournalTrouble has no case here.
// Unreadable leaves the switch for the general answer below it.
QString whyUnread(JournalTrouble trouble) {
    switch (trouble) {
        case JournalTrouble::Missing: return QStringLiteral("такого файла или папки нет");
        case JournalTrouble::NotAFile: return QStringLiteral("это не обычный файл");
        case JournalTrouble::Link:
            return QStringLiteral("это ссылка, а программы пишут в журнал только обычные файлы; пропущена");
        case JournalTrouble::Unreadable: break;
    }
    return QStringLiteral("не удалось прочитать");
}

}  // namespace

std::vector<int> allJournalTasks(const JournalTable& table) {
    std::vector<int> tasks(table.tasks().size());
    std::iota(tasks.begin(), tasks.end(), 0);
    return tasks;
}

// Gives one label for each task of the table, in its order, so callers index the result by task
// index and not by position in their own choice. A level 3 with two files and then two exercises
// give У3, У3.2, Зад1, Зад2.
QStringList journalColumnLabels(const JournalTable& table) {
    QStringList labels;
    int others = 0;
    QString base;
    for (const JournalTask& task : table.tasks()) {
        // Only a first variant sets base and moves the count on; later variants reuse both. This
        // holds only while the variants of a task stand together with variant 1 in front.
        if (task.variant == 1)
            base = isLevelNumber(task) ? QStringLiteral("У") + task.task : QStringLiteral("Зад%1").arg(++others);
        labels << (task.variant == 1 ? base : QStringLiteral("%1.%2").arg(base).arg(task.variant));
    }
    return labels;
}

QString journalTaskTitle(const JournalTask& task) {
    // Both names go in through one arg call, which fills the places in a single pass, so a "%2"
    // inside a name stays as it is.
    QString title = (isLevelNumber(task) ? QStringLiteral("«%1», уровень %2") : QStringLiteral("«%1», задание «%2»"))
                        .arg(programTitle(task.program), task.task);
    if (task.variants > 1)
        title += QStringLiteral(", файл %1 из %2 (отпечаток %3, с %4)")
                     .arg(QString::number(task.variant), QString::number(task.variants), task.fingerprint,
                          task.firstDay.toString(u"dd.MM.yyyy"));
    return title;
}

QString journalPupilTitle(const JournalPupil& pupil) {
    return pupil.fullName.isEmpty() ? pupil.login : QStringLiteral("%1 (%2)").arg(pupil.fullName, pupil.login);
}

// runs is looked at first: a cell with no runs also has finished false and would otherwise read as
// started.
QString journalCellText(const JournalCell& cell) {
    if (cell.runs == 0) return QStringLiteral("-");
    if (!cell.finished) return QStringLiteral("нет");
    return QString::number(cell.misses) + u' ' + minutesAndSeconds(cell.seconds);
}

QString journalCellSpoken(const JournalCell& cell) {
    if (cell.runs == 0) return QStringLiteral("не начато");
    if (!cell.finished) return QStringLiteral("начато, не закончено");
    QString time = QStringLiteral("%1 с").arg(cell.seconds % 60);
    // Below a minute the minutes are left out: 40 gives «40 с», 95 gives «1 мин 35 с», 120 gives
    // «2 мин 0 с».
    if (cell.seconds >= 60) time.prepend(QStringLiteral("%1 мин ").arg(cell.seconds / 60));
    return QStringLiteral("закончено, %1, %2")
        .arg(counted(cell.misses, QStringLiteral("промах"), QStringLiteral("промаха"), QStringLiteral("промахов")),
             time);
}

// Measures first and lays out after: the pupils' titles, then each chosen column over all pupils,
// then as many columns to a block as the width takes. The entries of tasks must be valid indices
// into table.tasks(), as they are used unchecked.
QStringList journalTableLines(const JournalTable& table, const std::vector<int>& tasks, int width) {
    QStringList lines;
    if (table.isEmpty()) {
        lines << QStringLiteral("В журнале нет ни одной записи.");
        return lines;
    }
    const QStringList labels = journalColumnLabels(table);
    const int pupils = int(table.pupils().size());
    QStringList rowTitles;
    int titleWidth = int(QStringLiteral("Ученик").size());
    for (const JournalPupil& pupil : table.pupils()) {
        rowTitles << cut(journalPupilTitle(pupil), kWidestPupil);
        titleWidth = std::max(titleWidth, int(rowTitles.back().size()));
    }
    // Runs parallel to tasks, not to labels: columnWidth[i] belongs to the task tasks[i].
    std::vector<int> columnWidth;
    for (int task : tasks) {
        int widest = int(labels[task].size());
        for (int pupil = 0; pupil < pupils; ++pupil)
            widest = std::max(widest, int(journalCellText(table.cell(pupil, task)).size()));
        columnWidth.push_back(widest);
    }
    // Blocks of the tasks that fit beside the pupils' names; at least one each.
    for (size_t first = 0; first < tasks.size();) {
        size_t end = first;
        int used = titleWidth;
        // The first column is taken before the width is tested, so one wider than the terminal
        // still gets a block and the outer loop moves on. With titles 10 wide, columns 6 wide and
        // a width of 30, used goes 18, 26, and a third column would make 34, so two fit.
        do {
            used += kColumnGap + columnWidth[end];
            ++end;
        } while (end < tasks.size() && used + kColumnGap + columnWidth[end] <= width);
        // A blank line between blocks, none above the first.
        if (!lines.isEmpty()) lines << QString();
        QString header = QStringLiteral("Ученик").leftJustified(titleWidth);
        for (size_t i = first; i < end; ++i)
            header += QString(kColumnGap, u' ') + labels[tasks[i]].leftJustified(columnWidth[i]);
        // Trimming drops the padding after the last column.
        lines << header.trimmed();
        for (int pupil = 0; pupil < pupils; ++pupil) {
            QString row = rowTitles[pupil].leftJustified(titleWidth);
            for (size_t i = first; i < end; ++i)
                row += QString(kColumnGap, u' ') +
                       journalCellText(table.cell(pupil, tasks[i])).leftJustified(columnWidth[i]);
            lines << row.trimmed();
        }
        first = end;
    }
    // Lists the chosen tasks only, under the labels that head their columns.
    lines << QString() << QStringLiteral("Задания:");
    for (int task : tasks)
        lines << QStringLiteral("  %1 — %2").arg(labels[task], journalTaskTitle(table.tasks()[task]));
    lines << QString()
          << QStringLiteral("В клетке: «2 1:35» — задание закончено, в лучшей попытке 2 промаха и 1 мин 35 с;")
          << QStringLiteral("«нет» — начато, но ни разу не закончено; «-» — не начато.")
          << QStringLiteral("Лучшая попытка — законченная, с наименьшим числом промахов, из них быстрейшая.")
          << QStringLiteral("Уровень или задание, файл которого учитель изменил, — отдельный столбец («.2»).");
    return lines;
}

// The summary line is always there, even with nothing read; the counts of other days and of
// passed-over lines show only above zero.
QStringList journalReadingLines(const JournalReading& reading) {
    QStringList lines;
    for (const JournalUnread& unread : reading.unread)
        lines << QStringLiteral("%1: %2.").arg(unread.path, whyUnread(unread.trouble));
    QString summary = QStringLiteral("Прочитано файлов: %1, записей: %2")
                          .arg(QString::number(reading.files), QString::number(reading.records));
    if (reading.otherDays > 0) summary += QStringLiteral(", за другие дни: %1").arg(QString::number(reading.otherDays));
    lines << summary + u'.';
    if (reading.badLines > 0)
        lines << QStringLiteral("Пропущено строк не в формате журнала: %1.").arg(QString::number(reading.badLines));
    if (reading.otherPupils > 0)
        lines << QStringLiteral("Пропущено записей о другом ученике, чем тот, чей это файл: %1.")
                     .arg(QString::number(reading.otherPupils));
    if (reading.cutShort > 0)
        lines << QStringLiteral("Последняя строка оборвана и пропущена: %1.")
                     .arg(counted(reading.cutShort, QStringLiteral("файл"), QStringLiteral("файла"),
                                  QStringLiteral("файлов")));
    return lines;
}

// Every row has two fields and then four for each chosen task, so three tasks make 14 columns.
QByteArray journalCsv(const JournalTable& table, const std::vector<int>& tasks) {
    QStringList header{QStringLiteral("Ученик"), QStringLiteral("Имя")};
    for (int task : tasks) {
        // Takes out every guillemet, those within a task's own name too.
        const QString title = journalTaskTitle(table.tasks()[task]).remove(u'«').remove(u'»');
        // The order of these four must match the order in which the rows below are filled.
        for (const char16_t* what : {u"закончено", u"промахов", u"секунд", u"попыток"})
            header << csvText(QStringLiteral("%1: %2").arg(title, QString::fromUtf16(what)));
    }
    QByteArray csv = "\xEF\xBB\xBF";
    csv += header.join(u';').toUtf8() + "\r\n";
    for (int pupil = 0; pupil < int(table.pupils().size()); ++pupil) {
        const JournalPupil& who = table.pupils()[size_t(pupil)];
        // Login and name come from the journal and pass through csvText; the other fields of a row
        // are numbers and fixed words, written as they are.
        QStringList row{csvText(who.login), csvText(who.fullName)};
        for (int task : tasks) {
            const JournalCell& cell = table.cell(pupil, task);
            // Three empty fields and a 0 keep the row in step with the header, and tell a task
            // never started from one finished with 0 misses. An unfinished task does show its
            // misses and seconds here, unlike in the terminal's table.
            if (cell.runs == 0) {
                row << QString() << QString() << QString() << QStringLiteral("0");
            } else {
                row << (cell.finished ? QStringLiteral("да") : QStringLiteral("нет")) << QString::number(cell.misses)
                    << QString::number(cell.seconds) << QString::number(cell.runs);
            }
        }
        csv += row.join(u';').toUtf8() + "\r\n";
    }
    return csv;
}

}  // namespace coordcheck
