// A worksheet's list and grid on the paper: every row of a list of any length gets a
// place of its own inside the printable area, clear of the grid, and a stroke mark
// stands in the same column as the point it announces; a grid fitted to its picture
// shows the part of the plane the points use in the largest cell that fits.
#include "coordcheck/worksheet_layout.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPdfWriter>
#include <set>
#include <utility>

#include "coordcheck/point_list.h"

namespace coordcheck {
namespace {

std::vector<SheetPoint> points(int count) {
    std::vector<SheetPoint> all;
    for (int i = 0; i < count; ++i) all.push_back({i % 17 - 1, i % 13, i % 7 != 0});
    return all;
}

const QRectF kPrintable(kPageMarginMm, kPageMarginMm, kPageWidthMm - 2 * kPageMarginMm,
                        kPageHeightMm - 2 * kPageMarginMm);

class WorksheetLayoutTest : public ::testing::Test {
protected:
    WorksheetLayoutTest() : device(&sink) {
        device.setPageSize(QPageSize(QPageSize::A4));
        device.setResolution(1200);
    }

    double inMm(double units) const { return units / device.logicalDpiX() * 25.4; }

    QBuffer sink;
    QPdfWriter device;
};

TEST_F(WorksheetLayoutTest, EveryRowHasAPlaceOfItsOwnOnThePaperClearOfTheGrid) {
    const QFontMetricsF list(listFont(), &device);
    for (const FileKind kind : {FileKind::Level, FileKind::Exercise})
        for (const GridExtent extent : {GridExtent::Picture, GridExtent::WholePlane})
            for (const int count : {1, 40, 120, 400}) {
                SCOPED_TRACE(testing::Message() << (kind == FileKind::Level ? "level, " : "exercise, ")
                                                << (extent == GridExtent::Picture ? "fitted, " : "whole, ") << count);
                const std::vector<SheetPoint> sheetPoints = points(count);
                const std::vector<ListRow> rows = listRows(kind, sheetPoints);
                const WorksheetLayout layout = layOutWorksheet(device, kind, sheetPoints, rows, extent);

                const QRectF grid = layout.grid.bounds();
                EXPECT_TRUE(kPrintable.contains(grid));
                const double cell = layout.grid.at(1, 0).x() - layout.grid.at(0, 0).x();
                EXPECT_GE(cell, GridOnPage::usualCellMm(kind));
                EXPECT_LE(layout.task.bottom(), grid.top());

                std::size_t next = 0;
                for (std::size_t page = 0; page < layout.pages.size(); ++page) {
                    std::set<std::pair<double, double>> taken;
                    const auto& places = layout.pages[page].places;
                    for (std::size_t i = 0; i < places.size(); ++i) {
                        const ListPlace& place = places[i];
                        EXPECT_EQ(place.row, next++);
                        EXPECT_TRUE(taken.insert({place.topLeft.x(), place.topLeft.y()}).second);
                        const ListRow& row = rows[place.row];
                        const double width = row.newStroke ? inMm(list.horizontalAdvance(kNewStrokeMark))
                                                           : layout.numberWidth + layout.pointGap +
                                                                 inMm(list.horizontalAdvance(row.point));
                        const QRectF box(place.topLeft, QSizeF(width, layout.rowHeight));
                        EXPECT_TRUE(kPrintable.contains(box)) << page << ": " << place.row;
                        if (page == 0)
                            EXPECT_LE(box.bottom(), grid.top()) << place.row;
                        else
                            EXPECT_GE(box.top(), layout.continuationNote.bottom());
                        if (row.newStroke) {
                            ASSERT_LT(i + 1, places.size()) << "a stroke mark ends a page";
                            EXPECT_EQ(places[i + 1].topLeft.x(), place.topLeft.x()) << "a stroke mark ends a column";
                        }
                    }
                }
                EXPECT_EQ(next, rows.size());
            }
}

// The region a grid fitted to its picture shows, and its cell: the largest up to
// 10 mm in tenths of a millimetre, with the whole list above it when that leaves the
// grid at least the whole plane's room.
TEST_F(WorksheetLayoutTest, AFittedGridShowsThePartOfThePlaneThePointsUseInTheLargestCellThatFits) {
    struct Case {
        const char* what;
        FileKind kind;
        std::vector<SheetPoint> points;
        GridRegion region;
        double cell;  // 0: bounded by the page's height, so only its largeness is checked
    };
    const Case cases[] = {
        {"one quadrant of the plane",
         FileKind::Exercise,
         {{2, 3, false}, {7, 8, true}, {5, 1, true}},
         {-1, -1, 8, 9},
         10},
        {"the third quadrant: the axes on the top and right",
         FileKind::Exercise,
         {{-3, -4, false}, {-8, -2, true}, {-5, -9, true}},
         {-9, -10, 1, 1},
         10},
        {"points on the axes", FileKind::Exercise, {{0, 5, false}, {5, 0, true}, {0, -3, true}}, {-1, -4, 6, 6}, 10},
        {"one point at the origin", FileKind::Exercise, {{0, 0, false}}, {-1, -1, 1, 1}, 10},
        {"one point of a level", FileKind::Level, {{3, 4, false}}, {0, 0, 4, 5}, 10},
        {"a level on the board's top and right edges",
         FileKind::Level,
         {{0, 16, false}, {16, 16, true}},
         {0, 0, 16, 16},
         10},
        {"a picture across the whole plane, its edges touched",
         FileKind::Exercise,
         {{-21, -20, false}, {21, 20, true}},
         {-21, -20, 21, 20},
         4.2},
        {"a tall and narrow picture", FileKind::Exercise, {{1, -20, false}, {1, 20, true}}, {-1, -20, 2, 20}, 0},
        {"a list too long for the room above a fitted grid", FileKind::Exercise, points(400), {-2, -1, 16, 13}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<ListRow> rows = listRows(c.kind, c.points);
        const WorksheetLayout layout = layOutWorksheet(device, c.kind, c.points, rows, GridExtent::Picture);
        const GridOnPage& grid = layout.grid;
        EXPECT_EQ(grid.region(), c.region) << grid.region().left << " " << grid.region().bottom << " "
                                           << grid.region().right << " " << grid.region().top;
        EXPECT_TRUE(kPrintable.contains(grid.bounds()));
        EXPECT_NEAR(grid.at(1, 0).x() - grid.at(0, 0).x(), grid.cell(), 1e-9);
        EXPECT_NEAR(grid.at(0, 0).y() - grid.at(0, 1).y(), grid.cell(), 1e-9);
        if (c.cell != 0) {
            EXPECT_DOUBLE_EQ(grid.cell(), c.cell);
        }
        // Larger by a tenth, it would leave the page or the list's room and the 6 mm
        // kept between the list and the grid.
        const QSizeF larger = GridOnPage::size(c.kind, grid.region(), grid.cell() + 0.1);
        const double listBottom = layout.pages[0].places.back().topLeft.y() + layout.rowHeight;
        EXPECT_TRUE(grid.cell() == kLargestCellMm || larger.width() > kPrintable.width() ||
                    kPrintable.bottom() - larger.height() < listBottom + 6)
            << grid.cell();
        if (c.points.size() < 100) {
            EXPECT_EQ(layout.pages.size(), 1U);
        }
    }
}

TEST_F(WorksheetLayoutTest, TheWholePlaneIsTheProgramsInItsUsualCells) {
    for (const FileKind kind : {FileKind::Level, FileKind::Exercise}) {
        const std::vector<SheetPoint> one{{1, 1, false}};
        const WorksheetLayout layout = layOutWorksheet(device, kind, one, listRows(kind, one), GridExtent::WholePlane);
        EXPECT_EQ(layout.grid.region(), wholeRegion(kind));
        EXPECT_DOUBLE_EQ(layout.grid.cell(), kind == FileKind::Level ? 8 : 4);
    }
}

}  // namespace
}  // namespace coordcheck
