#pragma once
// A plain-text pane for a level or an exercise with the line numbers the checker
// names beside the lines, and the faulty lines marked: their numbers on red, the
// lines themselves tinted, and listed in the pane's description for a screen reader.
#include <QPlainTextEdit>
#include <set>

namespace classdesk {

class NumberedEditor : public QPlainTextEdit {
public:
    explicit NumberedEditor(QWidget* parent = nullptr);

    // The text as typed, lines joined by '\n'. toPlainText() would turn a
    // non-breaking space into a plain one, and the checker could not name it.
    QString text() const;

    // Lines counted from 1, as the checker counts them.
    void markLines(const std::set<int>& lines);
    const std::set<int>& markedLines() const { return marked_; }

    int numbersWidth() const;
    void paintNumbers(QPaintEvent* event);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeNumbers();
    void tintMarkedLines();

    QWidget* numbers_;
    std::set<int> marked_;
};

}  // namespace classdesk
