#include "surface/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <array>

#include "surface/color.h"
#include "surface/color_grid.h"
#include "surface/controls.h"
#include "surface/form.h"
#include "surface/image.h"
#include "surface/paint_box.h"

namespace surface {
namespace {

// A window: a frame, or a dialog for a form with a dialog's frame and for Qt's own
// dialogs; modal while it is shown modally.
class WindowAccessible : public QAccessibleWidget {
public:
    WindowAccessible(QWidget* w, QAccessible::Role role) : QAccessibleWidget(w, role) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.modal = widget()->isModal();
        return s;
    }
};

// A message box is a modal dialog whose description is its message; Qt would call
// it an alert, with an unnamed picture and a button named in Latin letters.
class MessageBoxAccessible : public WindowAccessible {
public:
    explicit MessageBoxAccessible(QMessageBox* box) : WindowAccessible(box, QAccessible::Dialog) {
        static const QMap<QMessageBox::Icon, QString> iconNames = {
            {QMessageBox::Information, QStringLiteral("Сведения")},
            {QMessageBox::Warning, QStringLiteral("Предупреждение")},
            {QMessageBox::Critical, QStringLiteral("Ошибка")},
            {QMessageBox::Question, QStringLiteral("Вопрос")},
        };
        if (auto* icon = box->findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label")))
            icon->setAccessibleName(iconNames.value(box->icon(), QStringLiteral("Значок")));
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) ok->setAccessibleName(QStringLiteral("ОК"));
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
            return static_cast<QMessageBox*>(widget())->text();
        return WindowAccessible::text(t);
    }
};

// An item of a radio group. The group keeps the check itself (the items are not
// auto-exclusive), and Qt then tells them as check boxes; a pupil hears a choice
// of one among several.
class RadioItemAccessible : public QAccessibleWidget {
public:
    explicit RadioItemAccessible(QRadioButton* b) : QAccessibleWidget(b, QAccessible::RadioButton) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return button()->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button()->isChecked();
        return s;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override {
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QRadioButton* button() const { return static_cast<QRadioButton*>(widget()); }
};

// A picture: a drawing a pupil clicks is a canvas, a ready picture an image.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(Image* image) : QAccessibleWidget(image, QAccessible::Graphic), image_(image) {}
    QAccessible::Role role() const override { return image_->OnMouseDown ? QAccessible::Canvas : QAccessible::Graphic; }

private:
    Image* image_;
};

class ColorGridAccessible;

// One cell of the colour grid: its colour's name, checked while it is the
// foreground choice and selected while it is the background choice. Qt 6.4 tells
// assistive tools of a change of the checked state only; the description, which
// names both choices, is said to change too.
class ColorCellAccessible : public QAccessibleInterface {
public:
    ColorCellAccessible(ColorGrid* grid, int index) : grid_(grid), index_(index) {}
    bool isValid() const override { return grid_; }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!grid_) return {};
        if (t == QAccessible::Name) return colorName(index_);
        if (t != QAccessible::Description) return {};
        const bool fg = grid_->foregroundIndex() == index_, bg = grid_->backgroundIndex() == index_;
        if (fg && bg) return QStringLiteral("основной цвет и цвет фона");
        if (fg) return QStringLiteral("основной цвет");
        if (bg) return QStringLiteral("цвет фона");
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!grid_) return s;
        s.invisible = !grid_->isVisible();
        s.disabled = !grid_->isEnabled();
        s.selectable = s.checkable = true;
        s.checked = grid_->foregroundIndex() == index_;
        s.selected = grid_->backgroundIndex() == index_;
        return s;
    }
    QRect rect() const override {
        if (!grid_) return {};
        const QRect r = grid_->cellRect(index_);
        return {grid_->mapToGlobal(r.topLeft()), r.size()};
    }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
        return {};
    }

private:
    QPointer<ColorGrid> grid_;
    int index_;
};

class ColorGridAccessible : public QAccessibleWidget {
public:
    explicit ColorGridAccessible(ColorGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {
        for (int i = 0; i < 16; ++i) {
            cells_[i] = new ColorCellAccessible(grid, i);
            ids_[i] = QAccessible::registerAccessibleInterface(cells_[i]);
        }
    }
    ~ColorGridAccessible() override {
        for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return 16; }
    QAccessibleInterface* child(int i) const override { return i >= 0 && i < 16 ? cells_[i] : nullptr; }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (int i = 0; i < 16; ++i)
            if (cells_[i] == child) return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const int cell = grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)));
        return cell < 0 ? nullptr : cells_[cell];
    }

private:
    ColorGrid* grid() const { return static_cast<ColorGrid*>(widget()); }
    std::array<ColorCellAccessible*, 16> cells_{};
    std::array<QAccessible::Id, 16> ids_{};
};

// Where a window's announcements appear for assistive tools: a notification of no
// size, so it draws nothing. A screen reader reads a notification whenever it is
// said to show; Qt 6.4 has no announcement event, and its description and name
// changes carry no text a screen reader could read.
class Announcer : public QWidget {
public:
    explicit Announcer(QWidget* window) : QWidget(window) {
        setObjectName(QStringLiteral("announcer"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
    }
    QString text;
};

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(Announcer* a) : QAccessibleWidget(a, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<Announcer*>(widget())->text : QString();
    }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
    auto* w = qobject_cast<QWidget*>(object);
    if (!w) return nullptr;
    if (auto* form = dynamic_cast<Form*>(w))
        return new WindowAccessible(form,
                                    form->border() == Form::Border::Dialog ? QAccessible::Dialog : QAccessible::Window);
    if (auto* box = qobject_cast<QMessageBox*>(w)) return new MessageBoxAccessible(box);
    if (w->isWindow() && qobject_cast<QDialog*>(w)) return new WindowAccessible(w, QAccessible::Dialog);
    if (dynamic_cast<ControlBar*>(w)) return new QAccessibleWidget(w, QAccessible::ToolBar);
    if (auto* b = qobject_cast<QRadioButton*>(w); b && dynamic_cast<RadioGroup*>(b->parentWidget()))
        return new RadioItemAccessible(b);
    if (auto* image = dynamic_cast<Image*>(w)) return new PictureAccessible(image);
    if (dynamic_cast<PaintBox*>(w)) return new QAccessibleWidget(w, QAccessible::Canvas);
    if (auto* announcer = dynamic_cast<Announcer*>(w)) return new AnnouncerAccessible(announcer);
    if (auto* grid = dynamic_cast<ColorGrid*>(w)) return new ColorGridAccessible(grid);
    return nullptr;
}

struct Announcement {
    QStringList pending;
    QPointer<QWidget> from;
};

Announcement& announcement() {
    static Announcement a;
    return a;
}

// The texts said in one turn of the event loop are read together, once.
void sayPending() {
    Announcement& a = announcement();
    QString text;
    for (const QString& piece : a.pending) {
        if (!text.isEmpty())
            text += QStringLiteral(".!?:").contains(text.back()) ? QStringLiteral(" ") : QStringLiteral(". ");
        text += piece;
    }
    a.pending.clear();
    QWidget* window = a.from ? a.from->window() : QApplication::activeWindow();
    if (!window) return;
    // Found by name and checked by type: the class has no meta-object of its own
    // that findChild could tell apart from any other widget.
    auto* announcer =
        dynamic_cast<Announcer*>(window->findChild<QWidget*>(QStringLiteral("announcer"), Qt::FindDirectChildrenOnly));
    const bool first = !announcer;
    if (first) announcer = new Announcer(window);
    announcer->text = text;
    if (first) announcer->show();  // which tells assistive tools that it shows
    if (first && announcer->isVisible()) return;
    QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace

void installAccessibility() { QAccessible::installFactory(interfaceFor); }

QString colorName(int index) {
    static const std::array<QString, 16> names = {
        QStringLiteral("чёрный"),       QStringLiteral("тёмно-красный"), QStringLiteral("зелёный"),
        QStringLiteral("оливковый"),    QStringLiteral("тёмно-синий"),   QStringLiteral("фиолетовый"),
        QStringLiteral("сине-зелёный"), QStringLiteral("светло-серый"),  QStringLiteral("серый"),
        QStringLiteral("красный"),      QStringLiteral("ярко-зелёный"),  QStringLiteral("жёлтый"),
        QStringLiteral("синий"),        QStringLiteral("пурпурный"),     QStringLiteral("голубой"),
        QStringLiteral("белый"),
    };
    return index >= 0 && index < 16 ? names[index] : QString();
}

void announce(const QString& text, QWidget* from) {
    if (text.isEmpty() || !QAccessible::isActive()) return;
    Announcement& a = announcement();
    if (a.pending.isEmpty()) QTimer::singleShot(0, qApp, sayPending);
    a.pending.append(text);
    a.from = from;
}

void tellColorCellsChanged(QWidget& grid, std::initializer_list<int> cells) {
    if (!QAccessible::isActive()) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
    if (!iface) return;
    QAccessible::State changed;
    changed.checked = true;
    for (int cell : cells)
        if (QAccessibleInterface* child = iface->child(cell)) {
            QAccessibleStateChangeEvent state(child, changed);
            QAccessible::updateAccessibility(&state);
            QAccessibleEvent description(child, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&description);
        }
}

}  // namespace surface
