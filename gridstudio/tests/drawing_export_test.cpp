// A drawing's history entries turned into an exercise or a level: the bytes written
// or the reason nothing is, and what the teacher is told.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gridstudio/drawing_export.h"
#include "gridstudio/plane_geometry.h"

namespace gridstudio {
namespace {

constexpr int kAlone = 1, kJoined = 0;

// The history entry of a point placed on the node (x, y), moved by (dx, dy) pixels
// when it was placed exactly.
HistoryEntry at(int x, int y, int kind, int dx = 0, int dy = 0) {
    return {kOriginX + kUnit * x + dx, kOriginY - kUnit * y + dy, kind};
}

struct Case {
    const char* name;
    std::vector<HistoryEntry> drawing;
    NotInHistory beyond;
    const char* exercise;  // nullptr: nothing written
    const char* level;
    std::vector<const char*> told;  // pieces of the message, for both kinds; none: no box
};

const NotInHistory kOnlyHistory{};

TEST(DrawingExportTest, EachDrawingGivesItsFilesOrItsReason) {
    const std::vector<Case> cases = {
        {"strokes with a break",
         {at(3, 4, kAlone), at(5, 7, kJoined), at(9, 2, kJoined), at(1, 1, kAlone), at(2, 2, kJoined)},
         kOnlyHistory,
         "3;4#\r\n5;7\r\n9;2\r\n1;1#\r\n2;2\r\n",
         "(3,4)\r\n(5,7)\r\n(9,2)\r\n\r\n(1,1)\r\n(2,2)\r\n",
         {}},
        {"points alone each make a stroke of their own",
         {at(0, 16, kAlone), at(16, 0, kAlone), at(16, 16, kAlone)},
         kOnlyHistory,
         "0;16#\r\n16;0#\r\n16;16#\r\n",
         "(0,16)\r\n\r\n(16,0)\r\n\r\n(16,16)\r\n",
         {}},
        {"a first point joined starts its line at the origin",
         {at(5, 7, kJoined), at(6, 1, kJoined)},
         kOnlyHistory,
         "0;0#\r\n5;7\r\n6;1\r\n",
         "(0,0)\r\n(5,7)\r\n(6,1)\r\n",
         {}},
        {"a first point joined at the origin itself",
         {at(0, 0, kJoined), at(2, 2, kJoined)},
         kOnlyHistory,
         "0;0#\r\n2;2\r\n",
         "(0,0)\r\n(2,2)\r\n",
         {}},
        {"exact points go to their nearest nodes, halves away from zero",
         {at(2, 4, kAlone, 5, 5), at(3, 3, kJoined, -6, 6), at(10, 10, kJoined, 6, -6), at(4, 4, kJoined)},
         kOnlyHistory,
         "2;4#\r\n3;3\r\n11;11\r\n4;4\r\n",
         "(2,4)\r\n(3,3)\r\n(11,11)\r\n(4,4)\r\n",
         {"записанных в ближайшем узле сетки: 3."}},
        {"negative coordinates are an exercise's, not a level's",
         {at(-21, 20, kAlone), at(21, -20, kJoined), at(-3, 4, kJoined)},
         kOnlyHistory,
         "-21;20#\r\n21;-20\r\n-3;4\r\n",
         nullptr,
         {}},
        {"colours and fills are left out",
         {at(1, 2, kAlone)},
         {.colouredOrFilled = true},
         "1;2#\r\n",
         "(1,2)\r\n",
         {"Цвета и заливка клеток"}},
        {"nothing drawn", {}, {.colouredOrFilled = true}, nullptr, nullptr, {"Сохранять в файл нечего"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const DrawingFileKind kind : {DrawingFileKind::Exercise, DrawingFileKind::Level}) {
            const char* expected = kind == DrawingFileKind::Exercise ? c.exercise : c.level;
            const DrawingFile file = ExportDrawing(kind, c.drawing, c.beyond);
            EXPECT_EQ(file.write, expected != nullptr);
            EXPECT_EQ(file.bytes, expected ? expected : "");
            if (!expected && !c.drawing.empty()) continue;  // off the board: the next test
            for (const char* piece : c.told) {
                EXPECT_NE(file.message.find(piece), std::string::npos) << file.message;
            }
            if (c.told.empty()) {
                EXPECT_EQ(file.message, "");
            }
        }
    }
}

TEST(DrawingExportTest, ALevelPointOffTheBoardIsNamedAndNothingIsWritten) {
    // The exact point rounds to 16 and stays on the board; the third is the first off it.
    const std::vector<HistoryEntry> drawing = {at(3, 4, kAlone), at(16, 2, kJoined, 5), at(17, 3, kJoined),
                                               at(-1, 2, kJoined)};
    const DrawingFile level = ExportDrawing(DrawingFileKind::Level, drawing, {});
    EXPECT_FALSE(level.write);
    EXPECT_EQ(level.bytes, "");
    EXPECT_EQ(level.message,
              "Уровень не записан: точка № 3 (17,3) лежит вне поля игры. Уровень игры должен "
              "лежать в первой четверти: обе координаты от 0 до 16.");
    EXPECT_TRUE(ExportDrawing(DrawingFileKind::Exercise, drawing, {}).write);
}

TEST(DrawingExportTest, AFullHistoryAndTheGamesHundredLines) {
    // 100 points alone: an exercise takes them all; a level, with an empty line before
    // each but the first, takes 50 points in 99 lines.
    std::vector<HistoryEntry> alone, joined;
    for (int i = 0; i < kHistorySize; ++i) {
        alone.push_back(at(i % 17, i / 17, kAlone));
        joined.push_back(at(i % 17, i / 17, i == 0 ? kAlone : kJoined));
    }
    const NotInHistory full{.pointsUnrecorded = true};
    const DrawingFile exercise = ExportDrawing(DrawingFileKind::Exercise, alone, full);
    ASSERT_TRUE(exercise.write);
    EXPECT_EQ(std::count(exercise.bytes.begin(), exercise.bytes.end(), '\n'), 100);
    EXPECT_EQ(exercise.message,
              "Студия запоминает только первые 100 точек рисунка: записаны они, остальные "
              "точки в файл не вошли.");

    const DrawingFile level = ExportDrawing(DrawingFileKind::Level, alone, {});
    ASSERT_TRUE(level.write);
    EXPECT_EQ(std::count(level.bytes.begin(), level.bytes.end(), '\n'), 99);
    EXPECT_TRUE(level.bytes.ends_with("\r\n\r\n(15,2)\r\n")) << level.bytes;  // point 50, not a break
    EXPECT_NE(level.message.find("записаны не все точки, а 50 из 100."), std::string::npos) << level.message;

    // One stroke fits whole: 100 points in 100 lines, nothing to tell.
    const DrawingFile stroke = ExportDrawing(DrawingFileKind::Level, joined, {});
    EXPECT_EQ(std::count(stroke.bytes.begin(), stroke.bytes.end(), '\n'), 100);
    EXPECT_EQ(stroke.message, "");
}

}  // namespace
}  // namespace gridstudio
