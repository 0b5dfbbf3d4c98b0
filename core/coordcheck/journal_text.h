#pragma once
// The journal's table as the teacher reads it: lines for a terminal, pupils down and
// tasks across with a legend, and a CSV file for a spreadsheet.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "coordcheck/journal_reading.h"
#include "coordcheck/journal_table.h"

namespace coordcheck {

// Every task of the table, in its order: what is shown when no task is chosen.
std::vector<int> allJournalTasks(const JournalTable& table);

// The short name of a task's column, «У3» for the game's level 3, «Зад1», «Зад2»,
// ... for the other tasks in their order (a lone «З» reads as a 3), with «.2» for
// a task's second file.
QStringList journalColumnLabels(const JournalTable& table);

// The task in words: «Ворбинка», уровень 3; «Ольвента», задание «дом.txt»; and which
// file when the task had several.
QString journalTaskTitle(const JournalTask& task);

// A pupil as the table's rows name them: «Иванов Иван (ivanov)», or the login.
QString journalPupilTitle(const JournalPupil& pupil);

// What a cell shows: «2 1:35» (finished, 2 misses, 1 min 35 s in the best run),
// «нет» (started, never finished) or «-» (never started).
QString journalCellText(const JournalCell& cell);

// The same cell in words, for a screen reader: «закончено, 2 промаха, 1 мин 35 с».
QString journalCellSpoken(const JournalCell& cell);

// The table for a terminal of that many columns: the tasks are split into blocks
// that fit, each with the pupils down its left; then the legend.
QStringList journalTableLines(const JournalTable& table, const std::vector<int>& tasks, int width);

// What was read and what was passed over, one line each.
QStringList journalReadingLines(const JournalReading& reading);

// The table for a spreadsheet: UTF-8 with a byte-order mark, fields separated by
// ';' and quoted where needed, lines ending in CR LF, as Russian spreadsheets open
// a CSV file. Per task four columns: finished, misses and seconds of the best run,
// and the number of runs.
QByteArray journalCsv(const JournalTable& table, const std::vector<int>& tasks);

}  // namespace coordcheck
