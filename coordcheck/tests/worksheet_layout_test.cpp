// A worksheet's list and grid on the paper: every row of a list of any length gets a
// place of its own inside the printable area, clear of the grid, and a stroke mark
// stands in the same column as the point it announces.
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

TEST(WorksheetLayout, EveryRowHasAPlaceOfItsOwnOnThePaperClearOfTheGrid) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter device(&sink);
    device.setPageSize(QPageSize(QPageSize::A4));
    device.setResolution(1200);
    const QRectF printable(kPageMarginMm, kPageMarginMm, kPageWidthMm - 2 * kPageMarginMm,
                           kPageHeightMm - 2 * kPageMarginMm);
    const QFontMetricsF list(listFont(), &device);
    const auto inMm = [&device](double units) { return units / device.logicalDpiX() * 25.4; };
    for (const FileKind kind : {FileKind::Level, FileKind::Exercise}) {
        for (const int count : {1, 40, 120, 400}) {
            SCOPED_TRACE(testing::Message() << (kind == FileKind::Level ? "level, " : "exercise, ") << count);
            const std::vector<ListRow> rows = listRows(kind, points(count));
            const WorksheetLayout layout = layOutWorksheet(device, kind, rows);

            const QRectF grid = layout.grid.bounds();
            EXPECT_TRUE(printable.contains(grid));
            const double cell = layout.grid.at(1, 0).x() - layout.grid.at(0, 0).x();
            EXPECT_GE(cell, kind == FileKind::Level ? 5 : 4);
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
                    const double width =
                        row.newStroke ? inMm(list.horizontalAdvance(kNewStrokeMark))
                                      : layout.numberWidth + layout.pointGap + inMm(list.horizontalAdvance(row.point));
                    const QRectF box(place.topLeft, QSizeF(width, layout.rowHeight));
                    EXPECT_TRUE(printable.contains(box)) << page << ": " << place.row;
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
}

}  // namespace
}  // namespace coordcheck
