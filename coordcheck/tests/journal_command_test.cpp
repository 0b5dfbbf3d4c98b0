// The journal on the command line: the table printed, the options that go with it,
// and the CSV file written only where it replaces nothing that must stay.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "coordcheck_run.h"
#include "surface/journal_format.h"

namespace coordcheck::testing {
namespace {

// Runs the built checker on small journals in a temporary folder and compares its exit code and
// output with what a teacher should see. Whole journal lines come from the surface functions that
// write the format, so a change of format reaches these tests without editing them. Where
// runChecker is used, the paths in the arguments are relative to the folder given to it. The exit
// codes expected are 0 for a journal read in full, 1 when a last line was cut short, and 2 for a
// request that is refused or cannot be met.
QByteArray journalOf(const char* login, int misses, int day) {
    surface::JournalRecord r;
    r.when = QDateTime(QDate(2026, 12, day), QTime(9, 30));
    r.login = QString::fromLatin1(login);
    r.fullName = QStringLiteral("Ученик %1").arg(r.login);
    r.computer = "pc";
    r.program = "pointquest";
    r.task = "4";
    r.fingerprint = surface::journalFingerprint("level 4");
    r.points = 20;
    r.misses = misses;
    r.seconds = 75;
    r.finished = true;
    return surface::journalHeaderLine() + surface::journalLine(r);
}

// The file closes at the end of the scope, so the bytes are on disk before the checker starts. A
// failed ASSERT leaves only this function: the calling test is marked as failed but runs on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray contentsOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

TEST(JournalCommand, PrintsTheTableAndSaysWhatWasRead) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkdir("journal");
    writeFile(folder.filePath("journal/ivanov.tsv"), journalOf("ivanov", 2, 1));
    // The tail has no line end, so it counts as a cut-off last line and not as a record: two
    // files, two records, exit code 1. Choosing days does not hide it, hence 1 again for 10 to 31
    // December, where only the run of the 20th is left.
    writeFile(folder.filePath("journal/petrov.tsv"), journalOf("petrov", 0, 20) + "обрывок");
    const struct {
        const char* what;
        QStringList arguments;
        int exitCode;
        QStringList shown;  // lines printed, in order, among others
    } commands[] = {
        {"a folder",
         {"--journal", "journal"},
         1,
         {"Ученик                  У4", "Ученик ivanov (ivanov)  2 1:15", "Ученик petrov (petrov)  0 1:15",
          "  У4 — «Ворбинка», уровень 4", "Прочитано файлов: 2, записей: 2.",
          "Последняя строка оборвана и пропущена: 1 файл."}},
        {"one file", {"--journal", "journal/ivanov.tsv"}, 0, {"Ученик ivanov (ivanov)  2 1:15", "Прочитано файлов: 1"}},
        {"some days",
         {"--journal", "journal", "--from", "10.12.2026", "--to", "2026-12-31"},
         1,
         {"Ученик petrov (petrov)  0 1:15", "Прочитано файлов: 2, записей: 1, за другие дни: 1."}},
        {"no such folder", {"--journal", "gone"}, 2, {"gone: такого файла или папки нет."}},
        {"an empty folder", {"--journal", "."}, 0, {"В журнале нет ни одной записи.", "Прочитано файлов: 0"}},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.what);
        const CheckerRun run = runChecker(c.arguments, folder.path());
        EXPECT_EQ(run.exitCode, c.exitCode);
        qsizetype at = 0;
        // The search goes on from the line found last, so the expected lines must come in this
        // order, with others allowed between them. A missing one takes the index to the end, and
        // those after it fail too.
        for (const QString& expected : c.shown) {
            while (at < run.lines.size() && !run.lines[at].startsWith(expected)) ++at;
            EXPECT_LT(at, run.lines.size()) << expected.toStdString() << "\n" << run.lines.join(u'\n').toStdString();
        }
    }
}

TEST(JournalCommand, TakesOnlyItsOwnOptions) {
    const struct {
        QStringList arguments;
        QString says;  // on the error output, first line
    } wrong[] = {
        {{"--journal", "j", "level.txt"}, "Журнал показывают отдельно"},
        {{"--journal", "j", "--worksheet", "a.pdf"}, "Журнал показывают отдельно"},
        {{"--csv", "a.csv", "level.txt"}, "--csv, --from и --to бывают только вместе с --journal."},
        {{"--journal", "j", "--from", "31.02.2026"}, "31.02.2026 — не дата"},
        {{"--journal"}, "После --journal укажите папку или файл журнала."},
    };
    for (const auto& [arguments, says] : wrong) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        // The process is started directly because the two streams are judged apart: the message
        // must open the error output, and nothing may reach the standard output.
        QProcess process;
        process.start(QStringLiteral(COORDCHECK_PROGRAM), arguments);
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 2);
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).startsWith(says));
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    }
}

TEST(JournalCommand, WritesTheCsvOnlyWhereItReplacesNothingThatMustStay) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto at = [&folder](const char* name) { return folder.filePath(QString::fromLatin1(name)); };
    QDir(folder.path()).mkdir("journal");
    const QByteArray journal = journalOf("ivanov", 2, 1);
    writeFile(at("journal/ivanov.tsv"), journal);
    writeFile(at("kept.csv"), "kept");
    writeFile(at("ro.csv"), "kept");
    ASSERT_EQ(::chmod(QFile::encodeName(at("ro.csv")).constData(), 0444), 0);
    ASSERT_TRUE(QFile::link(at("kept.csv"), at("link.csv")));

    const std::pair<const char*, QString> refusals[] = {
        {"link.csv", "link.csv: это ссылка на другой файл"},
        {"ro.csv", "ro.csv: файл только для чтения"},
        {"journal/ivanov.tsv", "journal/ivanov.tsv: это проверяемый файл journal/ivanov.tsv"},
    };
    for (const auto& [out, says] : refusals) {
        SCOPED_TRACE(out);
        const CheckerRun run = runChecker({"--journal", "journal", "--csv", out}, folder.path());
        EXPECT_EQ(run.exitCode, 2);
        ASSERT_EQ(run.lines.size(), 1) << run.lines.join(u'\n').toStdString();
        EXPECT_TRUE(run.lines[0].startsWith(says)) << run.lines[0].toStdString();
    }
    // Writing through link.csv would have changed kept.csv, so the link's target is compared as
    // well.
    EXPECT_EQ(contentsOf(at("kept.csv")), "kept");
    EXPECT_EQ(contentsOf(at("ro.csv")), "kept");
    EXPECT_EQ(contentsOf(at("journal/ivanov.tsv")), journal);

    // Named directly, the same kept.csv is an ordinary file and is replaced.
    const CheckerRun run = runChecker({"--journal", "journal", "--csv", "kept.csv"}, folder.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines.last(), "Таблица записана в kept.csv.");
    const QByteArray csv = contentsOf(at("kept.csv"));
    EXPECT_TRUE(csv.startsWith("\xEF\xBB\xBFУченик;Имя;Ворбинка, уровень 4: закончено;")) << csv.toStdString();
    // After the name come finished, misses, seconds and runs: the 75 seconds here are the 1:15 of
    // the printed table.
    EXPECT_TRUE(csv.endsWith("\r\nivanov;Ученик ivanov;да;2;75;1\r\n")) << csv.toStdString();
}

}  // namespace
}  // namespace coordcheck::testing
