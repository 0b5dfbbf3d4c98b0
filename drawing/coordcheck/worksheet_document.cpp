/*
 * Paints the worksheets and answer keys of a set of sheets on a paged device, and can do so into a
 * PDF held in memory that then replaces a file. Each sheet is measured and laid out once against
 * the device being painted, and its worksheet pages and its key are drawn from that one layout, so
 * the key's picture falls on a grid of the same size and place as the pupil's. Page breaks and the
 * page count are kept in one place, apart from the drawing of a page's contents.
 */
#include "coordcheck/worksheet_document.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <functional>
#include <memory>

#include "coordcheck/page_units.h"
#include "coordcheck/point_list.h"
#include "coordcheck/sheet_grid.h"
#include "coordcheck/worksheet_layout.h"
#include "surface/file_replacement.h"

namespace coordcheck {
namespace {

constexpr double kWriteLineMm = 0.3;

// Holds references to the painter and the sheet, so both must outlive it, and the painter must
// already be active: the constructor dereferences its device, which is null before begin().
class SheetPainter {
public:
    SheetPainter(QPainter& painter, const Sheet& sheet, GridExtent grid)
        : painter_(painter),
          mm_(*painter.device()),
          rows_(listRows(sheet.kind, sheet.points)),
          layout_(layOutWorksheet(*painter.device(), sheet.kind, sheet.points, rows_, grid)),
          sheet_(sheet) {}

    // At least 1 even for a sheet without points, as the layout then adds an empty page.
    int worksheetPages() const { return static_cast<int>(layout_.pages.size()); }

    void drawWorksheetPage(int page) {
        drawHeading({});
        painter_.setFont(textFont());
        if (page == 0) {
            drawNameLine();
            painter_.setFont(textFont());
            painter_.drawText(mm_.rect(layout_.task), Qt::TextWordWrap, layout_.taskText);
        } else {
            painter_.drawText(mm_.rect(layout_.continuationNote), Qt::AlignLeft | Qt::AlignVCenter,
                              QStringLiteral("Продолжение списка точек"));
        }
        // The list before the grid, so that a reader copies the page's text in the
        // order the pupil reads it.
        drawList(layout_.pages[static_cast<std::size_t>(page)]);
        if (page == 0) drawEmptyGrid(painter_, mm_, layout_.grid);
    }

    void drawKeyPage() {
        drawHeading(QStringLiteral("Ответ"));
        drawEmptyGrid(painter_, mm_, layout_.grid);
        drawKeyPicture(painter_, mm_, layout_.grid, sheet_.points);
    }

private:
    // The title, cut short with "…" where it would run into the note at the right.
    void drawHeading(const QString& note) {
        painter_.setPen(Qt::black);
        painter_.setFont(headingFont());
        const QFontMetricsF metrics(painter_.font(), painter_.device());
        const QRectF box = mm_.rect(layout_.heading);
        // The four spaces are measured with the note, so a shortened title still ends that far
        // from it.
        const double noteWidth = note.isEmpty() ? 0 : metrics.horizontalAdvance(note + QStringLiteral("    "));
        const QString title = metrics.elidedText(sheet_.title, Qt::ElideRight, box.width() - noteWidth);
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, title);
        if (!note.isEmpty()) painter_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, note);
    }

    // «Фамилия, имя: ________  Класс: ____», the blanks as lines to write on.
    void drawNameLine() {
        painter_.setFont(textFont());
        const QFontMetricsF metrics(painter_.font(), painter_.device());
        const QRectF line = mm_.rect(layout_.nameLine);
        // Text drawn at a point has its baseline there. This centres ascent and descent in the
        // line: height 20, ascent 8 and descent 2 give 13, so the text spans 5 to 15.
        const double baseline = line.top() + (line.height() + metrics.ascent() - metrics.descent()) / 2;
        const QString name = QStringLiteral("Фамилия, имя:"), form = QStringLiteral("Класс:");
        const double gap = metrics.horizontalAdvance(u' ');
        const double formBlank = mm_.length(30);
        // Placed from the right edge leftwards, so the class blank keeps its 30 mm and the name's
        // blank takes whatever width is left.
        const double formAt = line.right() - formBlank - gap - metrics.horizontalAdvance(form);
        painter_.drawText(QPointF(line.left(), baseline), name);
        painter_.drawText(QPointF(formAt, baseline), form);
        painter_.setPen(QPen(Qt::black, mm_.length(kWriteLineMm)));
        const double nameFrom = line.left() + metrics.horizontalAdvance(name) + gap;
        painter_.drawLine(QPointF(nameFrom, baseline), QPointF(formAt - mm_.length(8), baseline));
        painter_.drawLine(QPointF(line.right() - formBlank, baseline), QPointF(line.right(), baseline));
        painter_.setPen(Qt::black);
    }

    void drawList(const WorksheetPage& page) {
        const QFontMetricsF metrics(listFont(), painter_.device());
        const double baseline = (mm_.length(layout_.rowHeight) + metrics.ascent() - metrics.descent()) / 2;
        for (const ListPlace& place : page.places) {
            const ListRow& row = rows_[place.row];
            const QPointF at = mm_.at(place.topLeft) + QPointF(0, baseline);
            QFont font = listFont();
            font.setBold(row.newStroke);
            painter_.setFont(font);
            if (row.newStroke) {
                painter_.drawText(at, kNewStrokeMark);
                continue;
            }
            // Right-aligns the number: in a 6 mm column a 2 mm number starts at 4 mm.
            const double numberAt = mm_.length(layout_.numberWidth) - metrics.horizontalAdvance(row.number);
            painter_.drawText(at + QPointF(numberAt, 0), row.number);
            painter_.drawText(at + QPointF(mm_.length(layout_.numberWidth + layout_.pointGap), 0), row.point);
        }
    }

    QPainter& painter_;
    PageMillimetres mm_;
    // Must stay declared before layout_: members are initialised in this order, and the layout is
    // computed from these rows and refers to them by index.
    std::vector<ListRow> rows_;
    WorksheetLayout layout_;
    const Sheet& sheet_;
};

}  // namespace

std::optional<int> printWorksheets(QPagedPaintDevice& device, const std::vector<Sheet>& sheets,
                                   const SheetOptions& options) {
    // The pages are laid out in millimetres from the paper's corner, on A4.
    QPageLayout paper(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    paper.setMode(QPageLayout::FullPageMode);
    // Before begin(), so that the first page already has this layout.
    device.setPageLayout(paper);
    QPainter painter;
    if (!painter.begin(&device)) return std::nullopt;

    int pages = 0;
    // Every page but the first begins with a new sheet of paper.
    auto page = [&device, &pages](const std::function<void()>& draw) {
        // begin() has already opened the first page, so three pages take two newPage() calls.
        if (pages++ > 0) device.newPage();
        draw();
    };
    // Kept for the whole run, since keys placed after all worksheets need each sheet's layout a
    // second time.
    std::vector<std::unique_ptr<SheetPainter>> painters;
    for (const Sheet& sheet : sheets) painters.push_back(std::make_unique<SheetPainter>(painter, sheet, options.grid));
    for (auto& sheet : painters) {
        for (int i = 0; i < sheet->worksheetPages(); ++i) page([&sheet, i] { sheet->drawWorksheetPage(i); });
        if (options.keys == AnswerKeys::AfterEachWorksheet) page([&sheet] { sheet->drawKeyPage(); });
    }
    if (options.keys == AnswerKeys::AfterAllWorksheets)
        for (auto& sheet : painters) page([&sheet] { sheet->drawKeyPage(); });
    if (!painter.end()) return std::nullopt;
    return pages;
}

std::optional<int> writeWorksheets(const QString& path, const std::vector<Sheet>& sheets, const SheetOptions& options) {
    // Made in memory and then put in the file's place, which must be a regular file
    // or a free name: the sheets never go into a pipe or onto a device.
    QByteArray pdf;
    QBuffer file(&pdf);
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setCreator(QStringLiteral("coordcheck"));
    writer.setTitle(sheets.empty() ? QString() : sheets.front().title);
    const std::optional<int> pages = printWorksheets(writer, sheets, options);
    // Tests for a missing count, not for zero: an empty list of sheets still goes on to the file.
    // After a failed painting the old file is left untouched.
    if (!pages || !surface::replaceRegularFile(path, pdf)) return std::nullopt;
    return pages;
}

}  // namespace coordcheck
