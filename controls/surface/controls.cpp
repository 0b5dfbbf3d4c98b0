#include "surface/controls.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTextBlock>

#include "surface/accessibility.h"
#include "surface/errors.h"
#include "surface/zoom.h"

namespace surface {

Label::Label(QWidget* parent, const QString& name) : QLabel(parent), Control(this) {
    setObjectName(name);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Label::setCaption(const QString& text) {
    if (announced_ && text != caption_) announce(QString(text).replace(QLatin1Char('\r'), QLatin1Char(' ')), this);
    caption_ = text;
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    setText(shown);
}

void Label::setFontHeight(int px) {
    QFont f = font();
    f.setPixelSize(px);
    setFont(f);
}

void Label::setFontSize(int points) { setFontHeight((points * 96 + 36) / 72); }

void Label::setFontColor(TColor color) {
    fontColor_ = color;
    setTextColor(this, color);
}

Button::Button(QWidget* parent, const QString& name, const QString& caption)
    : QPushButton(caption, parent), Control(this) {
    setObjectName(name);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { notify(OnClick); });
}

namespace {
// Return presses the focused button as Space does: a pupil at the keyboard tries
// either, and no button of these windows is a dialog's default.
bool pressesButton(const QKeyEvent& e) {
    return (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) &&
           !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}
}  // namespace

void Button::keyPressEvent(QKeyEvent* e) {
    if (pressesButton(*e))
        click();
    else
        QPushButton::keyPressEvent(e);
}

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption)
    : QCheckBox(caption, parent), Control(this) {
    setObjectName(name);
    connect(this, &QCheckBox::clicked, this, [this] { notify(OnClick); });
}

void CheckBox::setChecked(bool on) {
    if (on == isChecked()) return;
    QCheckBox::setChecked(on);
    notifyFromSetter(OnClick);
}

namespace {
// A radio item takes a click anywhere on it, as its size says, not only on its mark
// and caption.
class RadioItem : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};
}  // namespace

RadioGroup::RadioGroup(QWidget* parent, const QString& name, const QString& caption, const QStringList& items)
    : FramedGroup(caption, parent), Control(this) {
    setObjectName(name);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new RadioItem(items[i], this);
        b->setObjectName(name + QStringLiteral("_item%1").arg(i));
        // A radio button keeps its own check: the group decides, so that a click on
        // the chosen item raises nothing and the group's index is the truth.
        b->setAutoExclusive(false);
        connect(b, &QRadioButton::clicked, this, [this, i] { guard([&] { choose(i); }); });
        buttons_.push_back(b);
    }
}

void RadioGroup::resizeEvent(QResizeEvent*) {
    const int top = 14, bottom = 4;
    const int n = static_cast<int>(buttons_.size());
    if (n == 0) return;
    const int each = (height() - top - bottom) / n;
    for (int i = 0; i < n; ++i) buttons_[i]->setGeometry(8, top + i * each, width() - 16, each);
}

void RadioGroup::choose(int index) {
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) buttons_[i]->setChecked(i == index);
    if (index == index_) return;
    index_ = index;
    notifyFromSetter(OnClick);
}

void RadioGroup::setItemIndex(int index) {
    if (index == index_) return;
    if (index < 0) {  // no item chosen: nothing to notify
        index_ = -1;
        for (auto* b : buttons_) b->setChecked(false);
        return;
    }
    if (index >= static_cast<int>(buttons_.size()))
        throw Error(QStringLiteral("List index (%1) out of bounds").arg(index));
    choose(index);
}

void FramedGroup::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics metrics = fontMetrics();
    const int top = metrics.height() / 2;
    const QRect frame = rect().adjusted(0, top, -1, -1);
    // An etched line: dark, with a light line inside it.
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(frame.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(frame.adjusted(1, 1, 0, 0));
    if (title().isEmpty()) return;
    const QRect caption(8, 0, metrics.horizontalAdvance(title()) + 4, metrics.height());
    p.fillRect(caption, palette().color(QPalette::Window));
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter, title());
}

GroupBox::GroupBox(QWidget* parent, const QString& name, const QString& caption)
    : FramedGroup(caption, parent), Control(this) {
    setObjectName(name);
}

namespace {
// One bevel ring of one pixel: raised is light at the top and left and dark at the
// bottom and right, lowered the other way round.
void drawBevelRing(QPainter& p, const QRect& r, const QPalette& palette, bool raised) {
    const QColor light = palette.color(QPalette::Light), dark = palette.color(QPalette::Dark);
    p.setPen(raised ? light : dark);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(raised ? dark : light);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}
}  // namespace

Bevel::Bevel(QWidget* parent, const QString& name) : QWidget(parent), Control(this) {
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Bevel::paintEvent(QPaintEvent*) {
    paintMagnified(*this, [this](QPainter& p) { drawBevelRing(p, rect(), palette(), true); });
}

Panel::Panel(QWidget* parent, const QString& name) : QWidget(parent), Control(this) { setObjectName(name); }

void Panel::paintEvent(QPaintEvent*) {
    paintMagnified(*this, [this](QPainter& p) {
        drawBevelRing(p, rect(), palette(), false);                        // outer bevel, lowered
        drawBevelRing(p, rect().adjusted(1, 1, -1, -1), palette(), true);  // inner bevel, raised
    });
}

Memo::Memo(QWidget* parent, const QString& name) : QTextEdit(parent), Control(this) {
    setObjectName(name);
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::NoWrap);
    connect(this, &QTextEdit::textChanged, this, [this] { notify(OnChange); });
}

void Memo::setLines(const QStringList& lines) {
    const QString text = lines.join(QLatin1Char('\n'));
    pending_.reset();
    setPlainText(text);
    if (centred_ || lineHeight_ > 0) applyBlockFormat();
}

void Memo::setLinesWhenShown(const QStringList& lines) {
    if (isVisible()) {
        setLines(lines);
        return;
    }
    pending_ = lines;
}

void Memo::showEvent(QShowEvent* e) {
    if (pending_) setLines(*pending_);
    QTextEdit::showEvent(e);
}

QStringList Memo::lines() const { return pending_ ? *pending_ : toPlainText().split(QLatin1Char('\n')); }

void Memo::setCentered(bool centred) {
    centred_ = centred;
    applyBlockFormat();
}

void Memo::setLineHeight(int px) {
    lineHeight_ = px;
    applyBlockFormat();
}

void Memo::applyBlockFormat() {
    const QSignalBlocker quiet(this);
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(centred_ ? Qt::AlignHCenter : Qt::AlignLeft);
    if (lineHeight_ > 0) format.setLineHeight(lineHeight_, QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(format);
}

void Memo::mousePressEvent(QMouseEvent* e) {
    QTextEdit::mousePressEvent(e);
    notify(OnClick);
}

namespace {
// A list shows each line by its beginning only. The list is far narrower than a
// thousand characters, and laying out a line of a megabyte that a teacher's file
// may hold would stop the window for most of a second.
// Only the selected line is marked: the line that merely holds the keyboard focus
// gets no tint or frame, which a pupil would read as the line to mark.
class LineStartDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        constexpr int kShownCharacters = 1000;
        if (option->text.size() > kShownCharacters) option->text.truncate(kShownCharacters);
        option->state &= ~QStyle::State_HasFocus;
    }
};
}  // namespace

ListBox::ListBox(QWidget* parent, const QString& name) : QListWidget(parent), Control(this) {
    setObjectName(name);
    setItemDelegate(new LineStartDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A line wider than the list is cut at its edge as it stands (tabs expanded),
    // never shortened with an ellipsis.
    setTextElideMode(Qt::ElideNone);
    // Every line is one line of text in the list's font, so the view need not measure
    // each one: a file of a million lines is listed in a moment.
    setUniformItemSizes(true);
}

int ListBox::itemIndex() const {
    const auto selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

void ListBox::setItemIndex(int r) {
    if (r >= count()) throw Error(QStringLiteral("List index (%1) out of bounds").arg(r));
    if (r < 0) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(r, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(r));
}

void ListBox::mousePressEvent(QMouseEvent* e) {
    clickIfRowChanged([&] { QListWidget::mousePressEvent(e); });
}

void ListBox::mouseMoveEvent(QMouseEvent* e) {
    clickIfRowChanged([&] { QListWidget::mouseMoveEvent(e); });
}

void ListBox::mouseReleaseEvent(QMouseEvent* e) {
    clickIfRowChanged([&] { QListWidget::mouseReleaseEvent(e); });
}

void ListBox::keyPressEvent(QKeyEvent* e) {
    clickIfRowChanged([&] { QListWidget::keyPressEvent(e); });
}

SpeedButton::SpeedButton(QWidget* parent, const QString& name, const QString& hint)
    : QToolButton(parent), Control(this) {
    setObjectName(name);
    setAutoRaise(true);
    setToolTip(hint);
    connect(this, &QToolButton::clicked, this, [this] { notify(OnClick); });
}

void SpeedButton::keyPressEvent(QKeyEvent* e) {
    if (pressesButton(*e))
        click();
    else
        QToolButton::keyPressEvent(e);
}

ControlBar::ControlBar(QWidget* parent, const QString& name) : QFrame(parent), Control(this) { setObjectName(name); }

void ControlBar::setBackgroundPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void ControlBar::paintEvent(QPaintEvent*) {
    paintMagnified(*this, [this](QPainter& p) {
        if (!picture_.isNull()) p.drawImage(rect(), picture_);
        // A thin sunken line inside the edge, as the tool-bar holder draws it.
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
    });
}

}  // namespace surface
