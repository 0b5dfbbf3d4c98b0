// The printed worksheets and answer keys as a teacher gets them: A4 pages in the
// order asked for, the list of points the pupil marks in the program, and a grid that
// lies where its numbers say, read back from the PDF with poppler's tools.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "coordcheck_run.h"
#include "pdf_tools.h"

namespace coordcheck::testing {
namespace {

class Worksheet : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void write(const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QString pdf() const { return folder.filePath(QStringLiteral("out.pdf")); }

    CheckerRun worksheets(const QStringList& arguments) {
        return runChecker(QStringList{QStringLiteral("--worksheet"), QStringLiteral("out.pdf")} + arguments,
                          folder.path());
    }

    QTemporaryDir folder;
};

// A level with breaks the game passes over, a point it takes for a break, and a
// point off the board where the game stops.
const QByteArray kLevel =
    "\r\n(3,2)\r\n(3,8)\r\n(8,13)\r\n\r\n\r\n(10,4)\r\n(-1,5)\r\n(12,4)\r\n(12,6)\r\n(17,3)\r\n(1,1)\r\n";
// An exercise whose first point is joined to the origin, with a line the studio
// skips, one it reads as another point, and a Ctrl-Z it stops at.
const QByteArray kExercise =
    "5;7\r\n-3;4\r\n3,4\r\n3;-4\r\n-6;-3#\r\n-3;4;5\r\n\x1a"
    "1;1\r\n";

TEST_F(Worksheet, PagesAreA4WithAWorksheetAndAKeyForEachFileInTheOrderAsked) {
    write(QStringLiteral("Ёлка.txt"), "(1,1)\r\n(2,2)\r\n");
    write(QStringLiteral("Рыбка.txt"), "1;1#\r\n2;2\r\n");
    write(QStringLiteral("Кот.txt"), "(5,5)\r\n\r\n(6,6)\r\n");
    const QStringList three{"Ёлка.txt", "Рыбка.txt", "Кот.txt"};
    struct Case {
        const char* what;
        QStringList arguments;
        QStringList pages;  // each page's heading, "|key" on an answer key
    };
    const Case cases[] = {
        {"one file", {"Ёлка.txt"}, {"Ёлка", "Ёлка|key"}},
        {"one file without its key", {"--no-key", "Ёлка.txt"}, {"Ёлка"}},
        {"three files", three, {"Ёлка", "Ёлка|key", "Рыбка", "Рыбка|key", "Кот", "Кот|key"}},
        {"three files without keys", QStringList{"--no-key"} + three, {"Ёлка", "Рыбка", "Кот"}},
        {"three files, the keys at the end",
         QStringList{"--key-at-end"} + three,
         {"Ёлка", "Рыбка", "Кот", "Ёлка|key", "Рыбка|key", "Кот|key"}},
        {"a title of the teacher's, with a character the face lacks",
         {"--title", "Ёлочка ★ 5А", "Ёлка.txt"},
         {"Ёлочка ? 5А", "Ёлочка ? 5А|key"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(pdf());
        const CheckerRun run = worksheets(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.lines.join(u'\n').toStdString();
        EXPECT_EQ(
            run.lines.last(),
            QStringLiteral("Листы записаны в out.pdf: %1.")
                .arg(c.pages.size() == 1
                         ? QStringLiteral("1 страница")
                         : QStringLiteral("%1 страниц%2").arg(c.pages.size()).arg(c.pages.size() < 5 ? "ы" : "")));
        const QString info = popplerOutput(QStringLiteral("pdfinfo"), {pdf()});
        EXPECT_TRUE(info.contains(
            QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 842(\\.\\d+)? pts \\(A4\\)"))))
            << info.toStdString();
        ASSERT_EQ(pageCount(pdf()), c.pages.size());
        for (qsizetype i = 0; i < c.pages.size(); ++i) {
            const QStringList text = pageText(pdf(), static_cast<int>(i + 1));
            ASSERT_FALSE(text.isEmpty());
            const bool key = c.pages[i].endsWith(QLatin1String("|key"));
            EXPECT_EQ(text[0], key ? c.pages[i].chopped(4) + QStringLiteral(" Ответ") : c.pages[i]);
            EXPECT_EQ(text.contains(QStringLiteral("Фамилия, имя: Класс:")), !key) << text.join(u'\n').toStdString();
        }
        // Every face is embedded, and the only face is the one every glyph is checked in.
        const QStringList fonts = popplerOutput(QStringLiteral("pdffonts"), {pdf()}).split(u'\n', Qt::SkipEmptyParts);
        ASSERT_GT(fonts.size(), 2);
        for (const QString& font : fonts.mid(2)) {
            EXPECT_TRUE(font.startsWith(QLatin1String("LiberationSans"))) << font.toStdString();
            EXPECT_TRUE(font.contains(QRegularExpression(QStringLiteral("\\byes\\s+(yes|no)\\s+yes\\b"))))
                << font.toStdString();
        }
    }
}

// 150 points over the plane, a new stroke every 40: more than the room above the grid.
QByteArray longExercise(QStringList& rows) {
    QByteArray file;
    for (int i = 0; i < 150; ++i) {
        const int x = i % 41 - 20, y = i / 41 - 2;
        const bool alone = i % 40 == 0;
        file += QByteArray::number(x) + ';' + QByteArray::number(y) + (alone ? "#" : "") + "\r\n";
        if (alone && i > 0) rows << QStringLiteral("новая линия");
        rows << QStringLiteral("%1. (%2;%3)").arg(i + 1).arg(x).arg(y);
    }
    return file;
}

TEST_F(Worksheet, ListsEveryPointThePupilMarksInOrderWithTheStrokesMarked) {
    QStringList longRows;
    struct Case {
        const char* what;
        QString file;
        QByteArray bytes;
        QStringList rows;        // of the list, over all worksheet pages
        QStringList saidStarts;  // the lines that say what the sheet leaves out
    };
    const Case cases[] = {
        {"a level as the game plays it",
         "level.txt",
         kLevel,
         {"1. (3,2)", "2. (3,8)", "3. (8,13)", "новая линия", "4. (10,4)", "новая линия", "5. (12,4)", "6. (12,6)"},
         {"level.txt:8: на листе нет точки (-1,5): игра считает её разрывом линии",
          "level.txt:11: на листе нет точки (17,3) и всех, что после неё"}},
        {"an exercise as the studio plays it",
         "exercise.txt",
         kExercise,
         {"1. (0;0)", "2. (5;7)", "3. (-3;4)", "4. (3;-4)", "новая линия", "5. (-6;-3)", "6. (3;5)"},
         {"exercise.txt:1: у первой точки нет «#», и студия соединит её линией с началом координат",
          "exercise.txt:3: на листе нет строки 3: студия покажет «Неверные данные» и пропустит её",
          "exercise.txt:7: на листе нет ничего после символа Ctrl-Z"}},
        {"a level whose load stops",
         "stops.txt",
         "(1,1)\r\n(2,2)\r\n(3;3)\r\n(4,4)\r\n",
         {"1. (1,1)", "2. (2,2)"},
         {"stops.txt:3: на листе только точки строк до этой: игра не прочитает её и не начнёт уровень"}},
        {"a level past the game's hundred lines",
         "long.txt",
         QByteArray("(1,1)\r\n").repeated(102),
         [] {
             QStringList rows;
             for (int i = 1; i <= 100; ++i) rows << QStringLiteral("%1. (1,1)").arg(i);
             return rows;
         }(),
         {"long.txt:101: на листе нет строк 101–102: игра играет только первые 100 строк"}},
        {"an exercise longer than the room above the grid", "long-exercise.txt", longExercise(longRows), longRows, {}},
        {"an exercise of nothing the studio accepts",
         "nothing.txt",
         "5;x\r\n\r\n",
         {},
         {"nothing.txt:1: на листе нет строк 1–2: студия покажет «Неверные данные» и пропустит их",
          "nothing.txt: листа нет: в файле нет ни одной точки", "Листы не записаны"}},
    };
    static const QRegularExpression listRow(QStringLiteral("^(\\d+\\. \\(-?\\d+[,;]-?\\d+\\)|новая линия)$"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.file, c.bytes);
        QFile::remove(pdf());
        const CheckerRun run = worksheets({"--no-key", c.file});
        EXPECT_EQ(run.exitCode, c.saidStarts.isEmpty() ? 0 : 1);
        static const QRegularExpression aboutTheSheet(QStringLiteral("листе|листа нет|^Листы не"));
        const QStringList said = run.lines.filter(aboutTheSheet);
        ASSERT_EQ(said.size(), c.saidStarts.size()) << run.lines.join(u'\n').toStdString();
        for (qsizetype i = 0; i < said.size(); ++i)
            EXPECT_TRUE(said[i].startsWith(c.saidStarts[i])) << said[i].toStdString();
        if (c.rows.isEmpty()) {
            EXPECT_FALSE(QFile::exists(pdf()));
            continue;
        }
        QStringList rows;
        const int pages = pageCount(pdf());
        for (int page = 1; page <= pages; ++page)
            for (const QString& line : pageText(pdf(), page))
                if (listRow.match(line).hasMatch()) rows << line;
        EXPECT_EQ(rows, c.rows);
    }
}

// An axis number of a page: the numbers below the horizontal axis share their top
// edge, those left of the vertical axis their right edge, and no other numbers do.
std::optional<Word> axisNumber(const std::vector<Word>& words, int n, bool horizontal) {
    const auto edge = [horizontal](const Word& w) { return std::lround(horizontal ? w.yMin : w.xMax); };
    static const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    std::map<long, int> numbersAt;
    for (const Word& w : words)
        if (number.match(w.text).hasMatch()) ++numbersAt[edge(w)];
    const auto axis = std::max_element(numbersAt.begin(), numbersAt.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const Word& w : words)
        if (w.text == QString::number(n) && edge(w) == axis->first) return w;
    return std::nullopt;
}

TEST_F(Worksheet, GridLiesWhereItsNumbersSayInCellsOfItsSize) {
    constexpr int kDpi = 150;
    constexpr double kPixelsPerPoint = kDpi / 72.0;
    constexpr double kPointsPerMm = 72 / 25.4;
    struct Case {
        const char* what;
        QStringList arguments;
        QString file;
        QByteArray bytes;
        double cellMm;
        int low, high;     // two numbers on each axis that fix the page's scale
        int tickX, tickY;  // numbers whose grid lines (the board) or ticks (the plane) are looked at
        bool ticks;        // the plane has ticks across its axes; the board only grid lines
        QPoint keyPoint;   // a point of the key's picture
        QRgb keyColor;
    };
    const QRgb boardMark = qRgb(0x00, 0x64, 0x00), planeInk = qRgb(0x00, 0x00, 0x80);
    const Case cases[] = {
        {"the game's whole board", {"--whole-plane"}, "level.txt", kLevel, 8, 2, 14, 10, 6, false, {8, 13}, boardMark},
        {"the studio's whole plane",
         {"--whole-plane"},
         "exercise.txt",
         kExercise,
         4,
         -16,
         16,
         10,
         -6,
         true,
         {3, -4},
         planeInk},
        {"the part of the board a level uses", {}, "level.txt", kLevel, 10, 1, 12, 10, 6, false, {8, 13}, boardMark},
        {"the part of the plane an exercise uses",
         {},
         "exercise.txt",
         kExercise,
         10,
         -4,
         5,
         4,
         -3,
         true,
         {3, -4},
         planeInk},
        {"a picture in the third quadrant",
         {},
         "third.txt",
         "-3;-4#\r\n-8;-2\r\n-5;-9\r\n",
         10,
         -8,
         -2,
         -5,
         -6,
         true,
         {-5, -9},
         planeInk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write(c.file, c.bytes);
        worksheets(c.arguments + QStringList{c.file});
        const std::vector<Word> words = pageWords(pdf(), 2);
        const QImage page = renderedPage(pdf(), 2, kDpi, folder.filePath(QStringLiteral("key")));
        ASSERT_FALSE(page.isNull());

        // The middle of an axis number lies on its grid line, and the page maps grid
        // coordinates linearly, so two numbers of each axis say where every line is.
        const auto xLow = axisNumber(words, c.low, true), xHigh = axisNumber(words, c.high, true);
        const auto yLow = axisNumber(words, c.low, false), yHigh = axisNumber(words, c.high, false);
        const auto xTick = axisNumber(words, c.tickX, true), yTick = axisNumber(words, c.tickY, false);
        ASSERT_TRUE(xLow && xHigh && yLow && yHigh && xTick && yTick);
        const double cellX = (xHigh->centreX() - xLow->centreX()) / (c.high - c.low) * kPixelsPerPoint;
        const double cellY = (yHigh->centreY() - yLow->centreY()) / (c.high - c.low) * kPixelsPerPoint;
        EXPECT_NEAR(cellX / kPixelsPerPoint / kPointsPerMm, c.cellMm, 0.02);
        EXPECT_NEAR(-cellY / kPixelsPerPoint / kPointsPerMm, c.cellMm, 0.02);
        const auto column = [&](double x) { return xLow->centreX() * kPixelsPerPoint + (x - c.low) * cellX; };
        const auto row = [&](double y) { return yLow->centreY() * kPixelsPerPoint + (y - c.low) * cellY; };
        const auto colorAround = [&page](double x, double y, QRgb color) {
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (page.pixel(static_cast<int>(std::lround(x)) + dx, static_cast<int>(std::lround(y)) + dy) ==
                        color)
                        return true;
            return false;
        };
        // A tick crosses its axis, a grid line runs on across the cell beside the axis;
        // half a cell aside there is neither.
        const QRgb line = c.ticks ? qRgb(0, 0, 0) : qRgb(0x80, 0x80, 0x80);
        const double across = c.ticks ? 0.15 : 0.5;
        const double xAt = xTick->centreX() * kPixelsPerPoint, yAt = yTick->centreY() * kPixelsPerPoint;
        EXPECT_TRUE(colorAround(xAt, row(across), line));
        EXPECT_FALSE(colorAround(xAt + std::abs(cellX) / 2, row(across), line));
        EXPECT_TRUE(colorAround(column(across), yAt, line));
        EXPECT_FALSE(colorAround(column(across), yAt + std::abs(cellY) / 2, line));
        EXPECT_TRUE(colorAround(column(c.keyPoint.x()), row(c.keyPoint.y()), c.keyColor));
    }
}

// On a part of the plane the numbers beside the arrows stay, the letters standing
// across the axes from them; on the whole plane 20 gives way to X, as in the studio.
TEST_F(Worksheet, EveryPointOfAFittedGridHasItsNumbersOnTheAxes) {
    write(QStringLiteral("tall.txt"), "0;-12#\r\n14;19\r\n3;5\r\n");
    struct Case {
        QStringList arguments;
        int x, y;  // numbers looked for on the horizontal and the vertical axis
        bool shown;
    };
    const Case cases[] = {{{}, 14, 19, true}, {{"--whole-plane"}, 20, 18, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        worksheets(c.arguments + QStringList{"--no-key", "tall.txt"});
        const std::vector<Word> words = pageWords(pdf(), 1);
        EXPECT_EQ(axisNumber(words, c.x, true).has_value(), c.shown);
        EXPECT_TRUE(axisNumber(words, c.y, false).has_value());
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const Word& w) { return w.text == "X"; }));
        EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const Word& w) { return w.text == "Y"; }));
    }
}

}  // namespace
}  // namespace coordcheck::testing
