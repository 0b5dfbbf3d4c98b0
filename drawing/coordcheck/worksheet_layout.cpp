#include "coordcheck/worksheet_layout.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "coordcheck/page_units.h"
#include "coordcheck/sheet_fonts.h"

namespace coordcheck {
namespace {

const QRectF kPrintable(kPageMarginMm, kPageMarginMm, kPageWidthMm - 2 * kPageMarginMm,
                        kPageHeightMm - 2 * kPageMarginMm);
constexpr double kHeadingHeightMm = 9;
constexpr double kLineHeightMm = 6;
constexpr double kBlockGapMm = 3;
constexpr double kRowHeightMm = 4.8;
constexpr double kColumnGapMm = 7;

QString taskText(bool withStrokeMarks) {
    const QString join = QStringLiteral("Отметь на сетке точки по порядку и соедини каждую точку с предыдущей");
    if (!withStrokeMarks) return join + u'.';
    return join + QStringLiteral(", а после слов «%1» начни новую линию: эту точку с предыдущей не соединяй.")
                      .arg(kNewStrokeMark);
}

// Fills the columns of one page after another, down each column; a stroke mark never
// ends a column, so that it stands above the point it belongs to.
class ColumnFiller {
public:
    ColumnFiller(const QRectF& firstArea, const QRectF& nextArea, double columnWidth, double rowHeight)
        : first_(firstArea), next_(nextArea), columnWidth_(columnWidth), rowHeight_(rowHeight) {}

    void place(std::size_t row, bool keepWithNext, std::vector<WorksheetPage>& pages) {
        if (pages.empty()) pages.emplace_back();
        moveToFreeSlot(pages);
        if (keepWithNext && rowsPerColumn() > 1 && row_ == rowsPerColumn() - 1) {
            ++row_;
            moveToFreeSlot(pages);
        }
        const QRectF& area = this->area();
        pages.back().places.push_back({row, area.topLeft() + QPointF(column_ * columnWidth_, row_ * rowHeight_)});
        ++row_;
    }

private:
    const QRectF& area() const { return pages_ == 1 ? first_ : next_; }
    // Rounded so that a column laid out to hold k rows holds them.
    int rowsPerColumn() const { return static_cast<int>(area().height() / rowHeight_ + 1e-9); }
    int columns() const { return std::max(1, static_cast<int>((area().width() + kColumnGapMm) / columnWidth_)); }

    void moveToFreeSlot(std::vector<WorksheetPage>& pages) {
        while (row_ >= rowsPerColumn()) {
            row_ = 0;
            if (++column_ < columns()) continue;
            column_ = 0;
            ++pages_;
            pages.emplace_back();
        }
    }

    QRectF first_, next_;
    double columnWidth_, rowHeight_;
    int pages_ = 1, column_ = 0, row_ = 0;
};

// The height of the smallest block of columns that holds the whole list, or nothing
// when even `maxHeight` does not.
std::optional<double> listHeight(const std::vector<ListRow>& rows, double columnWidth, double maxHeight) {
    const auto fitsOnOnePage = [&](double height) {
        const QRectF area(kPrintable.left(), 0, kPrintable.width(), height);
        ColumnFiller filler(area, area, columnWidth, kRowHeightMm);
        std::vector<WorksheetPage> pages;
        for (std::size_t i = 0; i < rows.size() && pages.size() < 2; ++i) filler.place(i, rows[i].newStroke, pages);
        return pages.size() < 2;
    };
    if (rows.empty()) return 0;
    for (int k = 1; k * kRowHeightMm <= maxHeight; ++k)
        if (fitsOnOnePage(k * kRowHeightMm)) return k * kRowHeightMm;
    return std::nullopt;
}

// The grid at the foot of the first page, whose top leaves `listTop` the list's room.
// A fitted grid takes the largest cell that leaves the whole list room above it, but
// never less room than the whole plane takes (a longer list goes on over the next
// pages anyway), so that its cells are never smaller than the whole plane's.
GridOnPage footGrid(FileKind kind, const std::vector<SheetPoint>& points, const std::vector<ListRow>& rows,
                    GridExtent extent, double listTop, double columnWidth) {
    const double usualCell = GridOnPage::usualCellMm(kind);
    if (extent == GridExtent::WholePlane) return GridOnPage(kind, wholeRegion(kind), usualCell, kPrintable);
    const GridRegion region = fittedRegion(kind, points);
    const QSizeF cells = GridOnPage::size(kind, region, 1);
    const double wholeHeight = GridOnPage::size(kind, wholeRegion(kind), usualCell).height();
    const double listAndGrid = kPrintable.bottom() - listTop - 2 * kBlockGapMm;
    const std::optional<double> list = listHeight(rows, columnWidth, listAndGrid - wholeHeight);
    const double gridRoom = list ? listAndGrid - *list : wholeHeight;
    const double largest = std::min({kLargestCellMm, kPrintable.width() / cells.width(), gridRoom / cells.height()});
    // In whole tenths of a millimetre, as a ruler measures.
    return GridOnPage(kind, region, std::floor(largest * 10 + 1e-9) / 10, kPrintable);
}

}  // namespace

QFont headingFont() { return sheetFont(16, true); }
QFont textFont() { return sheetFont(11); }
QFont listFont() { return sheetFont(11); }

WorksheetLayout layOutWorksheet(const QPaintDevice& device, FileKind kind, const std::vector<SheetPoint>& points,
                                const std::vector<ListRow>& rows, GridExtent extent) {
    const PageMillimetres mm(device);
    const QRectF heading(kPrintable.topLeft(), QSizeF(kPrintable.width(), kHeadingHeightMm));
    const QRectF nameLine(kPrintable.left(), heading.bottom() + kBlockGapMm, kPrintable.width(), kLineHeightMm);

    const bool withStrokeMarks = std::any_of(rows.begin(), rows.end(), [](const ListRow& r) { return r.newStroke; });
    const QString task = taskText(withStrokeMarks);
    const QFontMetricsF text(textFont(), &device);
    const QRectF taskBox =
        text.boundingRect(mm.rect(QRectF(0, 0, kPrintable.width(), kPageHeightMm)), Qt::TextWordWrap, task);
    const QRectF taskArea(kPrintable.left(), nameLine.bottom() + kBlockGapMm, kPrintable.width(),
                          mm.toMm(taskBox.height()));

    const QFontMetricsF list(listFont(), &device);
    double numberWidth = 0, pointWidth = 0, markWidth = mm.toMm(list.horizontalAdvance(kNewStrokeMark));
    for (const ListRow& row : rows) {
        numberWidth = std::max(numberWidth, mm.toMm(list.horizontalAdvance(row.number)));
        pointWidth = std::max(pointWidth, mm.toMm(list.horizontalAdvance(row.point)));
    }
    const double pointGap = mm.toMm(list.horizontalAdvance(u' '));
    const double columnWidth = std::max(numberWidth + pointGap + pointWidth, markWidth) + kColumnGapMm;
    const double listTop = taskArea.bottom() + 2 * kBlockGapMm;

    WorksheetLayout layout(footGrid(kind, points, rows, extent, listTop, columnWidth));
    layout.heading = heading;
    layout.nameLine = nameLine;
    layout.continuationNote = nameLine;
    layout.taskText = task;
    layout.task = taskArea;
    layout.numberWidth = numberWidth;
    layout.pointGap = pointGap;
    layout.rowHeight = kRowHeightMm;

    const QRectF firstArea(QPointF(kPrintable.left(), listTop),
                           QPointF(kPrintable.right(), layout.grid.bounds().top() - 2 * kBlockGapMm));
    const QRectF nextArea(QPointF(kPrintable.left(), layout.continuationNote.bottom() + 2 * kBlockGapMm),
                          kPrintable.bottomRight());
    ColumnFiller filler(firstArea, nextArea, columnWidth, layout.rowHeight);
    for (std::size_t i = 0; i < rows.size(); ++i) filler.place(i, rows[i].newStroke, layout.pages);
    if (layout.pages.empty()) layout.pages.emplace_back();
    return layout;
}

}  // namespace coordcheck
