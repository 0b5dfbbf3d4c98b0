/*
 * Draws line numbers in a strip to the left of the text and marks given lines in both. The strip
 * is a child widget lying in a margin of the viewport, and it hands its painting back to the
 * editor. markLines() stores the lines in marked_, which paintNumbers() and tintMarkedLines() then
 * read. The margin and the strip share numbersWidth(), so placeNumbers() sets both together.
 */
#include "classdesk/numbered_editor.h"

#include <QPainter>
#include <QStringList>
#include <QTextBlock>

namespace classdesk {
namespace {

const QColor kMarkedNumber(0xc0, 0x00, 0x00);
const QColor kMarkedLine(0xff, 0xe0, 0xe0);

// Forwards to the editor because the positions of text blocks come from protected methods of
// QPlainTextEdit.
class NumberArea : public QWidget {
public:
    explicit NumberArea(NumberedEditor& editor) : QWidget(&editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_.numbersWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_.paintNumbers(event); }

private:
    NumberedEditor& editor_;
};

}  // namespace

NumberedEditor::NumberedEditor(QWidget* parent) : QPlainTextEdit(parent), numbers_(new NumberArea(*this)) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabChangesFocus(true);  // a tab is no character of a point; Tab moves on, as everywhere
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { placeNumbers(); });
    // When the text scrolls by dy, the painted numbers are moved with it; otherwise just the rows
    // that changed are repainted.
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
        if (dy != 0)
            numbers_->scroll(0, dy);
        else
            numbers_->update(0, rect.y(), numbers_->width(), rect.height());
    });
    placeNumbers();
}

// toRawText() parts the lines with U+2029, which becomes '\n' here.
QString NumberedEditor::text() const { return document()->toRawText().replace(QChar::ParagraphSeparator, u'\n'); }

// Room for three digits at least, so the text does not shift while it is short: 12 and 999 lines
// give the same width, 1000 lines widen it by a digit.
int NumberedEditor::numbersWidth() const {
    const int digits = QString::number(std::max(1, blockCount())).size();
    return fontMetrics().horizontalAdvance(QString(std::max(digits, 3), u'9')) + 8;
}

void NumberedEditor::markLines(const std::set<int>& lines) {
    if (lines == marked_) return;
    marked_ = lines;
    QStringList named;
    for (int line : marked_) named << QString::number(line);
    setAccessibleDescription(marked_.empty() ? QString()
                                             : QStringLiteral("Строки с проблемами: %1").arg(named.join(u", ")));
    tintMarkedLines();
    numbers_->update();
}

void NumberedEditor::tintMarkedLines() {
    QList<QTextEdit::ExtraSelection> tints;
    for (int line : marked_) {
        const QTextBlock block = document()->findBlockByNumber(line - 1);
        if (!block.isValid()) continue;
        QTextEdit::ExtraSelection tint;
        tint.format.setBackground(kMarkedLine);
        tint.format.setProperty(QTextFormat::FullWidthSelection, true);
        tint.cursor = QTextCursor(block);
        tints << tint;
    }
    // Replaces the earlier tints, so an empty set clears them.
    setExtraSelections(tints);
}

void NumberedEditor::placeNumbers() {
    setViewportMargins(numbersWidth(), 0, 0, 0);
    const QRect area = contentsRect();
    numbers_->setGeometry(area.left(), area.top(), numbersWidth(), area.height());
}

void NumberedEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    placeNumbers();
}

void NumberedEditor::paintNumbers(QPaintEvent* event) {
    QPainter painter(numbers_);
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    QTextBlock block = firstVisibleBlock();
    // The first block may begin above the visible edge, so top can be negative; each later row
    // starts where the one before ended.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        const int line = block.blockNumber() + 1;
        const QRect row(0, top, numbers_->width() - 4, height);
        if (marked_.count(line)) {
            painter.fillRect(QRect(0, top, numbers_->width(), height), kMarkedNumber);
            painter.setPen(Qt::white);
        } else {
            painter.setPen(palette().color(QPalette::PlaceholderText));
        }
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, QString::number(line));
        block = block.next();
        top += height;
    }
}

}  // namespace classdesk
