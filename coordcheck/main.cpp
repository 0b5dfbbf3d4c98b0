// coordcheck: checks teachers' files before the pupils meet them. A game level or a
// studio exercise is read by the very code of the program that will read it, and
// every place where the program will read it otherwise than the teacher meant is
// named by file and line; on request the finished picture is drawn by the program.
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <cstdio>
#include <optional>

#include "coordcheck/exercise_check.h"
#include "coordcheck/exercise_picture.h"
#include "coordcheck/file_encoding.h"
#include "coordcheck/level_check.h"
#include "coordcheck/level_picture.h"
#include "coordcheck/report_lines.h"
#include "surface/application.h"

namespace {

using namespace coordcheck;

// The exit statuses, also for each file: the worst one is the program's.
enum Status { kPlaysAsMeant = 0, kHasProblems = 1, kCannotRead = 2 };

const QString kUsage = QStringLiteral(
    "Использование: coordcheck [--level | --exercise] [--preview РИСУНОК.png] ФАЙЛ...\n"
    "Проверяет уровни игры «(x,y)» и задания студии «x;y»; чей это файл, решает по его\n"
    "содержимому, если не указано --level (уровень) или --exercise (задание).\n"
    "--preview рисует готовую картинку одного файла так, как её увидит ученик.\n"
    "Код выхода: 0 — всё в порядке, 1 — есть проблемы, 2 — файл не прочитан.");

void say(const QString& line, std::FILE* to = stdout) {
    std::fputs(line.toUtf8().append('\n').constData(), to);
}

struct Options {
    std::optional<FileKind> kind;
    QString preview;
    QStringList files;
};

// Nothing when the command line is wrong; the reason has been said then.
std::optional<Options> parse(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--level")) {
            options.kind = FileKind::Level;
        } else if (argument == QLatin1String("--exercise")) {
            options.kind = FileKind::Exercise;
        } else if (argument == QLatin1String("--preview")) {
            if (i + 1 == arguments.size()) {
                say(QStringLiteral("После --preview укажите, в какой файл записать картинку."), stderr);
                return std::nullopt;
            }
            options.preview = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--"))) {
            say(QStringLiteral("Непонятный ключ %1.").arg(argument), stderr);
            return std::nullopt;
        } else {
            options.files << argument;
        }
    }
    if (options.files.isEmpty()) return std::nullopt;
    if (!options.preview.isEmpty() && options.files.size() > 1) {
        say(QStringLiteral("Картинку --preview рисуют для одного файла."), stderr);
        return std::nullopt;
    }
    return options;
}

QString whyUnreadable(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("такого файла нет");
    if (info.isDir()) return QStringLiteral("это папка, а не файл");
    return QStringLiteral("файл не удалось прочитать");
}

Status drawPicture(const QString& path, FileKind kind, const QString& out) {
    const QImage picture = kind == FileKind::Level ? drawLevelPicture(path) : drawExercisePicture(path);
    if (picture.isNull() || !picture.save(out, "PNG")) {
        say(QStringLiteral("%1: картинку не удалось записать в %2.").arg(path, out));
        return kCannotRead;
    }
    say(QStringLiteral("%1: картинка записана в %2.").arg(path, out));
    return kPlaysAsMeant;
}

Status checkFile(const QString& path, const Options& options) {
    QFile file(path);
    std::optional<QByteArray> bytes;
    if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    if (!bytes || file.error() != QFileDevice::NoError) {
        say(QStringLiteral("%1: %2.").arg(path, whyUnreadable(path)));
        return kCannotRead;
    }
    const std::optional<FileKind> kind = options.kind ? options.kind : kindByContent(*bytes);
    if (!kind) {
        say(QStringLiteral("%1: не понять, уровень это или задание: строк вида (x,y) в нём не больше, "
                           "чем строк вида x;y. Укажите --level или --exercise.")
                .arg(path));
        return kCannotRead;
    }
    const std::optional<FileReport> report =
        *kind == FileKind::Level ? checkLevel(path, *bytes) : std::optional(checkExercise(*bytes));
    if (!report) {
        say(QStringLiteral("%1: %2.").arg(path, whyUnreadable(path)));
        return kCannotRead;
    }
    for (const QString& line : problemLines(path, *report)) say(line);
    Status status = report->problems.empty() ? kPlaysAsMeant : kHasProblems;
    if (!options.preview.isEmpty()) status = std::max(status, drawPicture(path, *kind, options.preview));
    say(summaryLine(path, *report));
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    // The pictures are drawn by the programs' own windows, which need no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes on its platform and folders are nothing a teacher can act on.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtCriticalMsg || type == QtFatalMsg) say(message, stderr);
    });
    surface::Application::prepareEnvironment();
    QApplication app(argc, argv);
    surface::Application::setUp();

    const QStringList arguments = QApplication::arguments();
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        say(kUsage);
        return kPlaysAsMeant;
    }
    const std::optional<Options> options = parse(arguments);
    if (!options) {
        say(kUsage, stderr);
        return kCannotRead;
    }
    Status worst = kPlaysAsMeant;
    int withProblems = 0, unread = 0;
    for (const QString& path : options->files) {
        const Status status = checkFile(path, *options);
        worst = std::max(worst, status);
        withProblems += status == kHasProblems;
        unread += status == kCannotRead;
    }
    if (options->files.size() > 1)
        say(QStringLiteral("Проверено файлов: %1; в порядке: %2, с проблемами: %3, не прочитано: %4.")
                .arg(QString::number(options->files.size()),
                     QString::number(options->files.size() - withProblems - unread), QString::number(withProblems),
                     QString::number(unread)));
    return worst;
}
