#include "coordcheck/worksheet_layout.h"

#include <QFontMetricsF>
#include <algorithm>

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
    int rowsPerColumn() const { return static_cast<int>(area().height() / rowHeight_); }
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

}  // namespace

QFont headingFont() { return sheetFont(16, true); }
QFont textFont() { return sheetFont(11); }
QFont listFont() { return sheetFont(11); }

WorksheetLayout layOutWorksheet(const QPaintDevice& device, FileKind kind, const std::vector<ListRow>& rows) {
    const PageMillimetres mm(device);
    WorksheetLayout layout(GridOnPage(kind, kPrintable));
    layout.heading = QRectF(kPrintable.topLeft(), QSizeF(kPrintable.width(), kHeadingHeightMm));
    layout.nameLine =
        QRectF(kPrintable.left(), layout.heading.bottom() + kBlockGapMm, kPrintable.width(), kLineHeightMm);
    layout.continuationNote = layout.nameLine;

    const bool withStrokeMarks = std::any_of(rows.begin(), rows.end(), [](const ListRow& r) { return r.newStroke; });
    layout.taskText = taskText(withStrokeMarks);
    const QFontMetricsF text(textFont(), &device);
    const QRectF taskBox =
        text.boundingRect(mm.rect(QRectF(0, 0, kPrintable.width(), kPageHeightMm)), Qt::TextWordWrap, layout.taskText);
    layout.task = QRectF(kPrintable.left(), layout.nameLine.bottom() + kBlockGapMm, kPrintable.width(),
                         mm.toMm(taskBox.height()));

    const QFontMetricsF list(listFont(), &device);
    double pointWidth = 0, markWidth = mm.toMm(list.horizontalAdvance(kNewStrokeMark));
    for (const ListRow& row : rows) {
        layout.numberWidth = std::max(layout.numberWidth, mm.toMm(list.horizontalAdvance(row.number)));
        pointWidth = std::max(pointWidth, mm.toMm(list.horizontalAdvance(row.point)));
    }
    layout.pointGap = mm.toMm(list.horizontalAdvance(u' '));
    layout.rowHeight = kRowHeightMm;
    const double columnWidth = std::max(layout.numberWidth + layout.pointGap + pointWidth, markWidth) + kColumnGapMm;

    const QRectF firstArea(QPointF(kPrintable.left(), layout.task.bottom() + 2 * kBlockGapMm),
                           QPointF(kPrintable.right(), layout.grid.bounds().top() - 2 * kBlockGapMm));
    const QRectF nextArea(QPointF(kPrintable.left(), layout.continuationNote.bottom() + 2 * kBlockGapMm),
                          kPrintable.bottomRight());
    ColumnFiller filler(firstArea, nextArea, columnWidth, layout.rowHeight);
    for (std::size_t i = 0; i < rows.size(); ++i) filler.place(i, rows[i].newStroke, layout.pages);
    if (layout.pages.empty()) layout.pages.emplace_back();
    return layout;
}

}  // namespace coordcheck
