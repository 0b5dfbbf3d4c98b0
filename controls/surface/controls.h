#pragma once
// The plain controls and their notification rules. Handlers are std::function
// members, raised through surface::guard so that a failure never crosses Qt's
// event loop. Setting a value from code raises the control's notification only
// where the rules below say so, inside the setter: a failure there goes on to the
// setter's caller.
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QTextEdit>
#include <QToolButton>
#include <functional>
#include <optional>
#include <vector>

#include "surface/control.h"
#include "surface/errors.h"

namespace surface {

using Notify = std::function<void()>;

class Label : public QLabel, public Control {
public:
    Label(QWidget* parent, const QString& name);
    // A carriage return starts a new line.
    void setCaption(const QString& text);
    QString caption() const { return caption_; }
    void setFontHeight(int px);
    int fontHeight() const { return font().pixelSize(); }
    // Font sizes in points, at 96 dots per inch (12 points are 16 pixels).
    void setFontSize(int points);
    int fontSize() const { return (fontHeight() * 72 + 48) / 96; }
    void setFontColor(TColor color);
    TColor fontColor() const { return fontColor_; }
    // A line whose every new text is said to assistive tools, as it is shown.
    void setAnnounced(bool on) { announced_ = on; }

private:
    QString caption_;
    bool announced_ = false;
    TColor fontColor_ = clBlack;
};

class Button : public QPushButton, public Control {
public:
    Button(QWidget* parent, const QString& name, const QString& caption);
    Notify OnClick;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// Setting the state from code to a different value raises OnClick, as a click does.
class CheckBox : public QCheckBox, public Control {
public:
    CheckBox(QWidget* parent, const QString& name, const QString& caption);
    bool checked() const { return isChecked(); }
    void setChecked(bool on);
    Notify OnClick;

protected:
    // The whole control takes a click, as its size says, not only its box and caption.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

// Setting a different index of 0 or more from code, or a user's choice, stores it
// and then raises OnClick; setting the same index raises nothing.
// A group box drawn as an etched frame with its caption set into the top line. It
// paints with lines only: the style's own group frame is a picture, and reading it
// would load every image plugin at start.
class FramedGroup : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent* e) override;
};

class RadioGroup : public FramedGroup, public Control {
public:
    RadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items);
    int itemIndex() const { return index_; }
    void setItemIndex(int index);
    QRadioButton* item(int i) const { return buttons_.at(i); }
    Notify OnClick;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void choose(int index);
    std::vector<QRadioButton*> buttons_;
    int index_ = -1;
};

class GroupBox : public FramedGroup, public Control {
public:
    GroupBox(QWidget* parent, const QString& name, const QString& caption);
};

// A raised bevel box, drawn as a frame only: light top and left, dark bottom and
// right.
class Bevel : public QWidget, public Control {
public:
    Bevel(QWidget* parent, const QString& name);

protected:
    void paintEvent(QPaintEvent*) override;
};

// A panel with a lowered outer and a raised inner bevel, in its parent's colour.
class Panel : public QWidget, public Control {
public:
    Panel(QWidget* parent, const QString& name);

protected:
    void paintEvent(QPaintEvent*) override;
};

class Memo : public QTextEdit, public Control {
public:
    Memo(QWidget* parent, const QString& name);
    void setLines(const QStringList& lines);
    // The same, but the text is laid out only when the memo is first shown: a long
    // text in a hidden memo should not slow down the program's start.
    void setLinesWhenShown(const QStringList& lines);
    QStringList lines() const;
    void setCentered(bool centred);
    // Lines this many pixels apart, whatever the font's own spacing.
    void setLineHeight(int px);
    Notify OnClick;
    Notify OnChange;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void applyBlockFormat();
    bool centred_ = false;
    int lineHeight_ = 0;
    std::optional<QStringList> pending_;
};

// Setting the selected row from code raises nothing, and a row at or past the end is
// refused with an error. A user's change of the selected row raises OnClick
// afterwards.
class ListBox : public QListWidget, public Control {
public:
    ListBox(QWidget* parent, const QString& name);
    void clearLines() { clear(); }
    void addLine(const QString& line) { addItem(line); }
    int lineCount() const { return count(); }
    QString line(int i) const { return item(i) ? item(i)->text() : QString(); }
    int itemIndex() const;
    void setItemIndex(int row);
    Notify OnClick;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    // Dragging with the button held moves the selection too.
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Runs Qt's own handling of a user's input, then raises OnClick if it changed
    // the selected row.
    template <typename Handling>
    void clickIfRowChanged(Handling handling) {
        const int before = itemIndex();
        handling();
        if (itemIndex() != before) notify(OnClick);
    }
};

class SpeedButton : public QToolButton, public Control {
public:
    SpeedButton(QWidget* parent, const QString& name, const QString& hint);
    Notify OnClick;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A tool-bar holder that paints a background picture stretched over itself.
class ControlBar : public QFrame, public Control {
public:
    ControlBar(QWidget* parent, const QString& name);
    void setBackgroundPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QImage picture_;
};

}  // namespace surface
