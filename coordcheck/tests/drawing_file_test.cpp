// A drawing saved as an exercise and as a level plays back as the same picture when
// the files are read by the studio's and the game's own readers, and the checker
// finds no problem in either.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "coordcheck/exercise_check.h"
#include "coordcheck/level_check.h"
#include "gridstudio/drawing_export.h"
#include "gridstudio/exercise_file.h"
#include "gridstudio/exercise_line.h"
#include "gridstudio/plane_geometry.h"
#include "pointquest/level_loading.h"

namespace coordcheck {
namespace {

using gridstudio::DrawingFileKind;
using gridstudio::HistoryEntry;

using Point = std::pair<int, int>;
using Segment = std::pair<Point, Point>;

// What a picture shows: its dots and its lines, a line the same either way round.
struct Picture {
    // Being sets, they forget order and repetition: a point visited twice or a line drawn twice
    // counts once, so two pictures are equal when they look the same, however they were drawn.
    std::set<Point> dots;
    std::set<Segment> lines;
    // The smaller end goes first, so a line from (8,5) to (2,3) is kept as (2,3)-(8,5). A line
    // from a point to itself adds nothing; its dot is put in by the caller.
    void join(Point from, Point to) {
        if (from != to) lines.insert(from < to ? Segment{from, to} : Segment{to, from});
    }
    bool operator==(const Picture&) const = default;
};

// Turns a click's pixels into the nearest node. The vertical difference is taken the other way
// round because pixels count downwards and the plane upwards. Dividing as double matters, since
// whole-number division would drop the remainder before there was anything to round.
Point planeOf(const HistoryEntry& e) {
    const auto nearest = [](int n) { return int(std::lround(double(n) / gridstudio::kUnit)); };
    return {nearest(e.X - gridstudio::kOriginX), nearest(gridstudio::kOriginY - e.Y)};
}

// The studio's drawing as its replay draws it, in plane units, the current position
// starting at the origin. The origin's dot is there when a file must ask for it.
Picture drawn(const std::vector<HistoryEntry>& drawing, bool withOrigin) {
    Picture p;
    Point at{0, 0};
    if (withOrigin) p.dots.insert(at);
    for (const HistoryEntry& e : drawing) {
        const Point to = planeOf(e);
        // Kind 0 draws from the current position; any other kind only sets a dot. Both move the
        // position, so a point placed alone is where the next line starts.
        if (e.Kind == 0) p.join(at, to);
        p.dots.insert(to);
        at = to;
    }
    return p;
}

// The position starts at the origin but no dot is put there, so when drawn() expects that dot the
// file must have a line of its own for it.
Picture playedInStudio(const QByteArray& bytes) {
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    gridstudio::ExerciseLineReader reader(file);
    Picture p;
    Point at{0, 0};
    while (!reader.atEnd()) {
        const QByteArray line = reader.readLine();
        gridstudio::ExerciseTarget target;
        EXPECT_TRUE(gridstudio::ParseExerciseText(line, target)) << line.toStdString();
        const Point to{target.x, target.y};
        if (!gridstudio::PlacedAlone(line)) p.join(at, to);
        p.dots.insert(to);
        at = to;
    }
    return p;
}

// Unlike the studio's replay, this one has no starting position: the first point is a dot without
// a line. A drawing that begins with a line from the origin therefore matches only if the level
// names the origin as a point.
Picture playedInGame(const QString& path) {
    pointquest::LevelFile file;
    file.bind(QFile::encodeName(path).toStdString());
    std::string line;
    pointquest::EntryTable x, y;
    std::int32_t n = 0;
    const auto result = pointquest::readLevel(file, line, x, y, n, [](const std::string&) {});
    EXPECT_EQ(result.outcome, pointquest::LevelLoadOutcome::Loaded);
    Picture p;
    // Entries count from 1, so the first has none before it to look at. A break gives no dot, and
    // the point after it is not joined, because the entry before that point is the break.
    for (int i = 1; i <= n; ++i) {
        if (x[i] == pointquest::kBreak) continue;
        p.dots.insert({x[i], y[i]});
        if (i > 1 && x[i - 1] != pointquest::kBreak) p.join({x[i - 1], y[i - 1]}, {x[i], y[i]});
    }
    return p;
}

// The reverse of planeOf, with an offset in pixels for a click beside the node: at(12, 9, 0, 5,
// -5) lies 5 pixels to the right of (12,9) and 5 above it. Offsets must stay under half of kUnit,
// or planeOf would pick another node.
HistoryEntry at(int x, int y, int kind, int dx = 0, int dy = 0) {
    return {gridstudio::kOriginX + gridstudio::kUnit * x + dx, gridstudio::kOriginY - gridstudio::kUnit * y + dy, kind};
}

TEST(DrawingFileRoundTrip, BothFilesPlayTheDrawingAndTheCheckerFindsNothing) {
    struct Case {
        const char* what;
        std::vector<HistoryEntry> drawing;
    };
    std::vector<HistoryEntry> full;
    // Fills rows of 17 points from the bottom up: entry 16 is (16,0) and entry 17 is (0,1).
    // Entries 0, 7, 14 and so on stand alone and begin new strokes, so a cut can fall among
    // several of them.
    for (int i = 0; i < gridstudio::kHistorySize; ++i) full.push_back(at(i % 17, i / 17, i % 7 == 0 ? 1 : 0));
    const Case cases[] = {
        {"strokes, breaks and exact points",
         {at(2, 3, 1), at(8, 5, 0), at(12, 9, 0, 5, -5), at(4, 12, 1), at(10, 14, 0), at(16, 16, 0, -3, 2)}},
        {"a first line from the origin, a closed figure", {at(6, 2, 0), at(9, 7, 0), at(3, 7, 0), at(6, 2, 0)}},
        {"a first line from the origin to the origin", {at(0, 0, 0), at(5, 5, 0)}},
        {"points alone only", {at(1, 1, 1), at(15, 1, 1), at(8, 15, 1)}},
        {"a full history, cut to the game's hundred lines in the level", full},
    };
    QTemporaryDir folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A first entry of kind 0 is a line from the origin, which no entry of the drawing marks.
        // Needs a drawing with at least one entry.
        const bool fromOrigin = c.drawing.front().Kind == 0;
        const auto exercise = gridstudio::ExportDrawing(DrawingFileKind::Exercise, c.drawing, {});
        ASSERT_TRUE(exercise.write);
        const QByteArray exerciseBytes = QByteArray::fromStdString(exercise.bytes);
        EXPECT_EQ(playedInStudio(exerciseBytes), drawn(c.drawing, fromOrigin));
        const QString exercisePath = folder.filePath(QStringLiteral("exercise.txt"));
        QFile exerciseFile(exercisePath);
        ASSERT_TRUE(exerciseFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        exerciseFile.write(exerciseBytes);
        exerciseFile.close();
        const auto exerciseReport = checkExercise(exercisePath, exerciseBytes);
        ASSERT_TRUE(exerciseReport.has_value());
        EXPECT_TRUE(exerciseReport->problems.empty());

        const auto level = gridstudio::ExportDrawing(DrawingFileKind::Level, c.drawing, {});
        ASSERT_TRUE(level.write);
        const QString path = folder.filePath(QStringLiteral("level.txt"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray::fromStdString(level.bytes));
        // The game's reader and the checker open the file by its path, so its bytes must be out of
        // the buffer first.
        file.close();
        const Picture game = playedInGame(path);
        // An empty message stands for a level that holds the whole drawing, and then the pictures
        // must be equal.
        if (level.message.empty()) {
            EXPECT_EQ(game, drawn(c.drawing, fromOrigin));
        } else {
            // Cut short: the game plays the drawing's first strokes, and nothing else.
            const Picture whole = drawn(c.drawing, fromOrigin);
            // std::includes needs both ranges sorted alike, which sets of the same type give. An
            // empty picture would pass both checks, hence the count of dots after them.
            EXPECT_TRUE(std::includes(whole.dots.begin(), whole.dots.end(), game.dots.begin(), game.dots.end()));
            EXPECT_TRUE(std::includes(whole.lines.begin(), whole.lines.end(), game.lines.begin(), game.lines.end()));
            EXPECT_GT(game.dots.size(), 0u);
        }
        const auto report = checkLevel(path, QByteArray::fromStdString(level.bytes));
        ASSERT_TRUE(report.has_value());
        // The message is put together only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(report->problems.empty()) << report->problems.front().message.toStdString();
    }
}

}  // namespace
}  // namespace coordcheck
