// coordcheck: checks teachers' files before the pupils meet them. A game level or a
// studio exercise is read by the very code of the program that will read it, and
// every place where the program will read it otherwise than the teacher meant is
// named by file and line; on request the finished picture is drawn by the program.
#include <sys/ioctl.h>
#include <unistd.h>
#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <cstdio>
#include <optional>

#include "coordcheck/exercise_picture.h"
#include "coordcheck/file_check.h"
#include "coordcheck/file_sheet.h"
#include "coordcheck/journal_reading.h"
#include "coordcheck/journal_text.h"
#include "coordcheck/level_picture.h"
#include "coordcheck/output_file.h"
#include "coordcheck/russian_text.h"
#include "coordcheck/worksheet_document.h"
#include "surface/application.h"
#include "surface/file_replacement.h"

namespace {

using namespace coordcheck;

// The exit statuses, also for each file: the worst one is the program's.
enum Status {
    // std::max picks the worst status, so the values must rise with severity: one file with
    // problems and one unread file end in kCannotRead.
    kPlaysAsMeant = static_cast<int>(CheckStatus::PlaysAsMeant),
    kHasProblems = static_cast<int>(CheckStatus::HasProblems),
    kCannotRead = static_cast<int>(CheckStatus::CannotRead),
};

const QString kUsage = QStringLiteral(
    "Использование: coordcheck [--level | --exercise] [--preview РИСУНОК.png]\n"
    "                  [--worksheet ЛИСТЫ.pdf [--no-key | --key-at-end] [--whole-plane]]\n"
    "                  [--title ЗАГОЛОВОК] [--] ФАЙЛ...\n"
    "       coordcheck --journal ЖУРНАЛ [--csv ТАБЛИЦА.csv] [--from ДАТА] [--to ДАТА]\n"
    "       coordcheck --help | --version\n"
    "Проверяет уровни игры «(x,y)» и задания студии «x;y»; чей это файл, решает по его\n"
    "содержимому, если не указано --level (уровень) или --exercise (задание).\n"
    "--preview рисует готовую картинку одного файла так, как её увидит ученик.\n"
    "--worksheet печатает в PDF (A4) на каждый файл лист ученика со списком точек и пустой\n"
    "сеткой и лист ответа с готовой картинкой; --no-key — без листов ответа, --key-at-end —\n"
    "все листы ответа в конце. Сетка на листе — та часть плоскости, где лежат точки, с осями\n"
    "и клеткой до 10 мм; --whole-plane — вся плоскость программы, как в ней самой.\n"
    "Заголовок листа — имя файла без расширения или --title, указанный перед файлом.\n"
    "--journal показывает журнал класса (папку с файлами учеников *.tsv или один файл):\n"
    "ученики по строкам, задания по столбцам; в клетке — закончено ли задание, число\n"
    "промахов и время лучшей попытки (законченной, с наименьшим числом промахов, из них\n"
    "самой быстрой). --csv записывает ту же таблицу для электронной таблицы (UTF-8, «;»);\n"
    "--from и --to (ДД.ММ.ГГГГ) оставляют только записи этих дней.\n"
    "После -- все слова — имена файлов, также начинающиеся с «-».\n"
    "Код выхода: 0 — всё в порядке, 1 — есть проблемы (в журнале — пропущенные строки\n"
    "или файлы), 2 — файл не прочитан.");

// Writes UTF-8 whatever the locale. fputs stops at a NUL, so text after one would be lost together
// with the line's end.
void say(const QString& line, std::FILE* to = stdout) { std::fputs(line.toUtf8().append('\n').constData(), to); }

struct Options {
    // --help or --version: said and done, nothing else is read.
    enum class Request { Check, Help, Version } request = Request::Check;
    // Left unset, the kind is decided by the file's content.
    std::optional<FileKind> kind;
    // Here and in the other paths an empty string means that the option was not given.
    QString preview;
    QString worksheet;
    SheetOptions sheets;
    // Runs parallel to titles: parse appends to both at once, and main reads both with the same
    // index.
    QStringList files;
    QStringList titles;  // of each file's sheet; empty for the file's own name
    QString journal;     // the journal to show instead of checking files
    QString csv;
    // A day that was not given stays an invalid QDate, which is how parse tells whether --from or
    // --to was used.
    coordcheck::JournalDays days;
};

// "22.12.2026", or "2026-12-22" as a computer writes it.
std::optional<QDate> dayOf(const QString& text) {
    // A date that fits the form but not the calendar, such as 31.02.2026, comes back invalid and
    // ends in the message below.
    for (const QString& format : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        const QDate day = QDate::fromString(text, format);
        if (day.isValid()) return day;
    }
    say(QStringLiteral("%1 — не дата; укажите день как 22.12.2026.").arg(text), stderr);
    return std::nullopt;
}

// The value after an option, or nothing (and the reason said) when it is missing.
std::optional<QString> valueOf(const QStringList& arguments, qsizetype& i, const QString& what) {
    // i must stand on the option itself, whose name the message quotes.
    if (i + 1 == arguments.size()) {
        say(QStringLiteral("После %1 укажите %2.").arg(arguments[i], what), stderr);
        return std::nullopt;
    }
    // Moves the caller's index, so that the loop in parse does not meet the value again as an
    // argument. The word is taken as it is, even when it starts with "-".
    return arguments[++i];
}

// Nothing when the command line is wrong; the reason has been said then.
std::optional<Options> parse(const QStringList& arguments) {
    Options options;
    // Waits for the next file, which takes it and clears it: "--title A one two" gives the titles
    // "A" and "". One still waiting after the loop belongs to no file and is refused.
    std::optional<QString> title;
    // These remember that an option was given, so that the checks after the loop need not know the
    // defaults in SheetOptions.
    bool keysChosen = false, wholePlane = false;
    bool optionsEnded = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // A lone "-" is a name, as elsewhere on the command line.
        const bool looksLikeOption = !optionsEnded && argument.size() > 1 && argument.startsWith(u'-');
        if (!looksLikeOption) {
            options.files << argument;
            options.titles << title.value_or(QString());
            title.reset();
        } else if (argument == QLatin1String("--")) {
            // From here on looksLikeOption stays false, so a second "--" is a file name.
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            // Returned at once: later arguments are not looked at, and the checks after the loop
            // do not apply, so --help needs no file.
            options.request = Options::Request::Help;
            return options;
        } else if (argument == QLatin1String("--version")) {
            options.request = Options::Request::Version;
            return options;
        } else if (argument == QLatin1String("--level")) {
            options.kind = FileKind::Level;
        } else if (argument == QLatin1String("--exercise")) {
            options.kind = FileKind::Exercise;
        } else if (argument == QLatin1String("--preview")) {
            const auto out = valueOf(arguments, i, QStringLiteral("файл, в который записать картинку"));
            if (!out) return std::nullopt;
            options.preview = *out;
        } else if (argument == QLatin1String("--worksheet")) {
            const auto out = valueOf(arguments, i, QStringLiteral("файл PDF, в который записать листы"));
            if (!out) return std::nullopt;
            // A forgotten name would otherwise make the first level or exercise the PDF.
            if (!out->endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
                say(QStringLiteral("Листы записывают в файл с расширением .pdf, а не в %1.").arg(*out), stderr);
                return std::nullopt;
            }
            options.worksheet = *out;
        } else if (argument == QLatin1String("--journal")) {
            const auto in = valueOf(arguments, i, QStringLiteral("папку или файл журнала"));
            if (!in) return std::nullopt;
            options.journal = *in;
        } else if (argument == QLatin1String("--csv")) {
            const auto out = valueOf(arguments, i, QStringLiteral("файл, в который записать таблицу"));
            if (!out) return std::nullopt;
            options.csv = *out;
        } else if (argument == QLatin1String("--from") || argument == QLatin1String("--to")) {
            const auto text = valueOf(arguments, i, QStringLiteral("дату"));
            // dayOf is called only when there is a text, so a missing value gets one message and
            // not two.
            const std::optional<QDate> day = text ? dayOf(*text) : std::nullopt;
            if (!day) return std::nullopt;
            (argument == QLatin1String("--from") ? options.days.from : options.days.to) = *day;
        } else if (argument == QLatin1String("--title")) {
            title = valueOf(arguments, i, QStringLiteral("заголовок листа"));
            if (!title) return std::nullopt;
        } else if (argument == QLatin1String("--no-key") || argument == QLatin1String("--key-at-end")) {
            // Also refuses the same option given twice, since only the fact that a choice was made
            // is kept.
            if (keysChosen) {
                say(QStringLiteral("Укажите что-то одно: --no-key или --key-at-end."), stderr);
                return std::nullopt;
            }
            keysChosen = true;
            options.sheets.keys =
                argument == QLatin1String("--no-key") ? AnswerKeys::None : AnswerKeys::AfterAllWorksheets;
        } else if (argument == QLatin1String("--whole-plane")) {
            wholePlane = true;
            options.sheets.grid = GridExtent::WholePlane;
        } else {
            say(QStringLiteral("Непонятный ключ %1. Файл, имя которого начинается с «-», указывают после --.")
                    .arg(argument),
                stderr);
            return std::nullopt;
        }
    }
    // Which options go together is tested only after the loop, so their order on the command line
    // does not matter.
    const bool journalPart = !options.csv.isEmpty() || options.days.from.isValid() || options.days.to.isValid();
    // Testing the waiting title is enough here: a title that a file had taken would come with an
    // entry in files, which is refused already.
    if (!options.journal.isEmpty()) {
        if (!options.files.isEmpty() || options.kind || !options.preview.isEmpty() || !options.worksheet.isEmpty() ||
            title || keysChosen || wholePlane) {
            say(QStringLiteral("Журнал показывают отдельно: после --journal бывают только --csv, --from и --to."),
                stderr);
            return std::nullopt;
        }
        return options;
    }
    if (journalPart) {
        say(QStringLiteral("--csv, --from и --to бывают только вместе с --journal."), stderr);
        return std::nullopt;
    }
    // No message of its own: main prints the usage whenever parse returns nothing, and that is the
    // answer to an empty command line.
    if (options.files.isEmpty()) return std::nullopt;
    if (!options.preview.isEmpty() && options.files.size() > 1) {
        say(QStringLiteral("Картинку --preview рисуют для одного файла."), stderr);
        return std::nullopt;
    }
    if (title) {
        say(QStringLiteral("--title пишут перед файлом, к листу которого он относится."), stderr);
        return std::nullopt;
    }
    // The joined titles are empty when no file took a title with text in it, so --title "" passes
    // here as if it had not been given.
    if (options.worksheet.isEmpty() && (keysChosen || wholePlane || options.titles.join(QString()).size() > 0)) {
        say(QStringLiteral("--title, --no-key, --key-at-end и --whole-plane бывают только вместе с --worksheet."),
            stderr);
        return std::nullopt;
    }
    return options;
}

// The PNG is made in memory first, and the conditions run from left to right, so out is replaced
// only after the picture was drawn and encoded in full. The format is named because a buffer has
// no file name to tell it by.
Status drawPicture(const QString& path, FileKind kind, const QString& out) {
    const QImage picture = kind == FileKind::Level ? drawLevelPicture(path) : drawExercisePicture(path);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (picture.isNull() || !picture.save(&buffer, "PNG") || !surface::replaceRegularFile(out, png)) {
        say(QStringLiteral("%1: картинку не удалось записать в %2.").arg(path, out));
        return kCannotRead;
    }
    say(QStringLiteral("%1: картинка записана в %2.").arg(path, out));
    return kPlaysAsMeant;
}

// The points the program plays go on the file's sheet; what it leaves out is said.
void addSheet(const QString& path, FileKind kind, const QString& title, std::vector<Sheet>& sheets) {
    const FileSheet made = sheetOfFile(path, kind, title);
    for (const QString& note : made.notes) say(note);
    // A file that yields no sheet adds nothing here; if none does, writeSheets finds the list
    // empty.
    if (made.sheet) sheets.push_back(*made.sheet);
}

Status checkFile(const QString& path, const QString& title, const Options& options, std::vector<Sheet>& sheets) {
    const FileCheck check = coordcheck::checkFile(path, options.kind, path);
    for (const QString& line : check.problemLines) say(line);
    // Works because the enumerators of Status take their values from CheckStatus; a new status
    // must be added to both.
    Status status = static_cast<Status>(check.status);
    // A file with problems gets its picture and sheet too, as long as there is a report.
    // check.kind is read on the strength of that report, so whoever sets the one must set the
    // other.
    if (check.report) {
        // The maximum keeps a drawn picture from hiding the problems already found.
        if (!options.preview.isEmpty()) status = std::max(status, drawPicture(path, *check.kind, options.preview));
        if (!options.worksheet.isEmpty()) addSheet(path, *check.kind, title, sheets);
    }
    say(check.summary);
    return status;
}

Status writeSheets(const QString& out, const std::vector<Sheet>& sheets, const SheetOptions& options) {
    // Leaves before the PDF is touched, so a file already at that path stays as it was.
    if (sheets.empty()) {
        say(QStringLiteral("Листы не записаны: ни в одном файле нет точек для листа."));
        return kPlaysAsMeant;  // each such file has said so and counts among those with problems
    }
    const std::optional<int> pages = writeWorksheets(out, sheets, options);
    if (!pages) {
        say(QStringLiteral("Листы не удалось записать в %1.").arg(out));
        return kCannotRead;
    }
    say(QStringLiteral("Листы записаны в %1: %2.")
            .arg(out,
                 counted(*pages, QStringLiteral("страница"), QStringLiteral("страницы"), QStringLiteral("страниц"))));
    return kPlaysAsMeant;
}

// The width of the terminal the table is printed on, 80 when it is no terminal.
int terminalWidth() {
    // The terminal's own width comes first, then COLUMNS, then 80. A width of 0 means that the
    // terminal does not know its size.
    winsize size{};
    if (::isatty(STDOUT_FILENO) && ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    // ok stays false when COLUMNS is unset or no number. With COLUMNS=120 a table sent to a file
    // is laid out for 120 columns.
    bool ok = false;
    const int columns = qEnvironmentVariableIntValue("COLUMNS", &ok);
    return ok && columns > 0 ? columns : 80;
}

Status showJournal(const Options& options) {
    // Asked before the journal is read, with the journal's own files as the ones to keep, so that
    // a refusal comes before any table is printed.
    if (!options.csv.isEmpty()) {
        if (const std::optional<QString> why = whyNotToReplace(options.csv, findJournalFiles(options.journal).files)) {
            say(*why);
            return kCannotRead;
        }
    }
    const JournalReading reading = readJournal(options.journal, options.days);
    // A journal without any files is not a failure: with nothing in unread either, the table is
    // still shown. Only when files were found and none could be read is there nothing to show.
    const bool nothingRead = reading.files == 0 && !reading.unread.empty();
    // One list of tasks serves both the printed table and the CSV, which keeps their columns the
    // same.
    const std::vector<int> tasks = allJournalTasks(reading.table);
    if (!nothingRead) {
        for (const QString& line : journalTableLines(reading.table, tasks, terminalWidth())) say(line);
        say(QString());
    }
    // Said even when nothing was read, and so before the return below.
    for (const QString& line : journalReadingLines(reading)) say(line);
    if (nothingRead) return kCannotRead;
    // The table is on the screen by now; a CSV that cannot be written still makes the status
    // kCannotRead.
    if (!options.csv.isEmpty()) {
        if (!surface::replaceRegularFile(options.csv, journalCsv(reading.table, tasks))) {
            say(QStringLiteral("Таблицу не удалось записать в %1.").arg(options.csv));
            return kCannotRead;
        }
        say(QStringLiteral("Таблица записана в %1.").arg(options.csv));
    }
    // Anything left out of the table makes the status kHasProblems, so that a script can tell a
    // partial table from a full one.
    const bool passedOver =
        reading.badLines > 0 || reading.otherPupils > 0 || reading.cutShort > 0 || !reading.unread.empty();
    return passedOver ? kHasProblems : kPlaysAsMeant;
}

}  // namespace

int main(int argc, char** argv) {
    // The pictures are drawn by the programs' own windows, which need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes on its platform and folders are nothing a teacher can act on.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) say(message, stderr);
    });
    // The order matters: QApplication loads the platform plugin as it is constructed, so
    // QT_QPA_PLATFORM has to be set before it, while setUp runs once the application exists.
    surface::Application::prepareEnvironment();
    QApplication app(argc, argv);
    surface::Application::setUp();

    // Read from Qt and not from argv, after QApplication has taken out the options that it handles
    // itself.
    const std::optional<Options> options = parse(QApplication::arguments());
    // A wrong command line shares status 2 with an unread file; its usage goes to stderr, while
    // --help prints the same text to stdout.
    if (!options) {
        say(kUsage, stderr);
        return kCannotRead;
    }
    if (options->request == Options::Request::Help) {
        say(kUsage);
        return kPlaysAsMeant;
    }
    if (options->request == Options::Request::Version) {
        say(QStringLiteral("coordcheck ") + QLatin1String(COORDPLANE_VERSION));
        return kPlaysAsMeant;
    }
    // The journal has its own output and status; parse has made sure that no files came with it.
    if (!options->journal.isEmpty()) return showJournal(*options);
    // Refused before any file is read, so that nothing is printed in vain.
    for (const QString& out : {options->preview, options->worksheet}) {
        if (out.isEmpty()) continue;
        if (const std::optional<QString> why = whyNotToReplace(out, options->files)) {
            say(*why);
            return kCannotRead;
        }
    }
    Status worst = kPlaysAsMeant;
    int withProblems = 0, unread = 0;
    // Filled in the order of the files on the command line and written as one PDF after the last
    // of them.
    std::vector<Sheet> sheets;
    for (qsizetype i = 0; i < options->files.size(); ++i) {
        const QString& path = options->files[i];
        const Status status = checkFile(path, options->titles[i], *options, sheets);
        worst = std::max(worst, status);
        // A file adds to one of the two counts at most, so the rest are in order: of 5 files, 2
        // with problems and 1 unread leave 2.
        withProblems += status == kHasProblems;
        // A picture that could not be written gives this status too, but --preview allows a single
        // file and the total below is said for several, so it does not show up there as unread.
        unread += status == kCannotRead;
    }
    // For a single file its own summary already says everything.
    if (options->files.size() > 1)
        say(QStringLiteral("Проверено файлов: %1; в порядке: %2, с проблемами: %3, не прочитано: %4.")
                .arg(QString::number(options->files.size()),
                     QString::number(options->files.size() - withProblems - unread), QString::number(withProblems),
                     QString::number(unread)));
    if (!options->worksheet.isEmpty())
        worst = std::max(worst, writeSheets(options->worksheet, sheets, options->sheets));
    return worst;
}
