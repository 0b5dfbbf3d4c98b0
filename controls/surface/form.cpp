#include "surface/form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "surface/errors.h"
#include "surface/modal.h"
#include "surface/paint_box.h"

namespace surface {

MenuItem::MenuItem(QObject* parent, const QString& name, QAction* action) : QObject(parent), action_(action) {
    setObjectName(name);
    action_->setObjectName(name);
    connect(action_, &QAction::triggered, this, [this] { notify(OnClick); });
}

Form::Form(const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Window), Control(this), client_(new QWidget(this)) {
    setObjectName(name);
    client_->setObjectName(name + QStringLiteral("_client"));
    setBorder(Border::Single);
    // Escape closes a secondary window (Help, About), as a dialog's Escape does;
    // the main window stays.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (border_ != Border::Single) close();
    });
}

void Form::setBorder(Border border) {
    border_ = border;
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
    switch (border) {
        case Border::Single: flags |= Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint; break;
        case Border::Dialog: flags |= Qt::Dialog; break;
        case Border::ToolWindow:
        case Border::SizeableToolWindow: flags |= Qt::Tool; break;
    }
    setWindowFlags(flags);
    if (clientSize_.isValid()) setClientSize(clientSize_.width(), clientSize_.height());
}

void Form::layoutClient() {
    const int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
    if (menuBar_) menuBar_->setGeometry(0, 0, width(), menu);
    client_->setGeometry(0, menu, width(), height() - menu);
}

void Form::setClientSize(int width, int height) {
    clientSize_ = {width, height};
    const int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
    const QSize whole(width, height + menu);
    if (border_ == Border::SizeableToolWindow) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        resize(whole);
    } else {
        setFixedSize(whole);
    }
    layoutClient();
}

void Form::setOuterSize(int width, int height) {
    outerSize_ = {width, height};
    applyOuterSize();
}

// What the window manager's frame adds on each side; none without a window manager.
QMargins Form::frame() const { return windowHandle() ? windowHandle()->frameMargins() : QMargins(); }

void Form::applyOuterSize() {
    if (!outerSize_.isValid()) return;
    const QMargins f = frame();
    setClientSize(outerSize_.width() - f.left() - f.right(),
                  outerSize_.height() - f.top() - f.bottom() - (menuBar_ ? menuBar_->sizeHint().height() : 0));
}

QPoint placeWithin(const QRect& window, const QRect& area) {
    const auto within = [](int at, int size, int first, int room) {
        return std::max(first, std::min(at, first + room - size));
    };
    return {within(window.x(), window.width(), area.x(), area.width()),
            within(window.y(), window.height(), area.y(), area.height())};
}

void Form::setPosition(int left, int top) {
    centred_ = false;
    wantedPosition_ = {left, top};
    placeOnScreen();
}

void Form::centerOnDesktop() {
    centred_ = true;
    placeOnScreen();
}

void Form::placeOnScreen() {
    const QSize outer = outerSize_.isValid() ? outerSize_ : size().grownBy(frame());
    const QScreen* screen = centred_ ? nullptr : QGuiApplication::screenAt(wantedPosition_);
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect desk = screen->availableGeometry();
    const QPoint wanted = centred_ ? QPoint(desk.x() + (desk.width() - outer.width()) / 2,
                                            desk.y() + (desk.height() - outer.height()) / 2)
                                   : wantedPosition_;
    // The frame's corner goes where the window was asked to be, or just far enough
    // from there to lie on the screen; the client area inside the frame.
    const QPoint corner = placeWithin(QRect(wanted, outer), desk);
    if (windowHandle())
        windowHandle()->setFramePosition(corner);
    else
        move(corner);  // before the window exists, Qt places its frame there itself
}

// The window manager tells the frame's size some time after the window shows; the
// window then shows at its place and size again, once for each new frame.
void Form::frameMaybeKnown() {
    const QMargins f = frame();
    if (f.isNull() ? placedOnce_ : f == placedFrame_) return;
    placedOnce_ = true;
    placedFrame_ = f;
    applyOuterSize();
    placeOnScreen();
}

// The window's own background only: text areas on it (lists, memos) keep their
// white base, as they do on the platform the layouts come from.
void Form::setColor(TColor color) {
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(toQRgb(color)));
    setPalette(p);
    setAutoFillBackground(true);
}

QMenuBar* Form::ensureMenuBar() {
    if (!menuBar_) {
        menuBar_ = new QMenuBar(this);
        menuBar_->setObjectName(objectName() + QStringLiteral("_menu"));
        menuBar_->setNativeMenuBar(false);
        // F10 opens the first menu, as in the desktops' own programs.
        auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
        connect(f10, &QShortcut::activated, menuBar_, [this] {
            if (!menuBar_->actions().isEmpty()) menuBar_->setActiveAction(menuBar_->actions().constFirst());
        });
        if (clientSize_.isValid()) setClientSize(clientSize_.width(), clientSize_.height());
    }
    return menuBar_;
}

MenuItem* Form::addMenu(const QString& name, const QString& caption) {
    QMenu* menu = new QMenu(caption, ensureMenuBar());
    menu->setObjectName(name + QStringLiteral("_menu"));
    auto* item = new MenuItem(this, name, menuBar_->addMenu(menu));
    connect(menu, &QMenu::aboutToShow, item, [item] { notify(item->OnClick); });
    return item;
}

MenuItem* Form::addCommand(const QString& name, const QString& caption) {
    return new MenuItem(this, name, ensureMenuBar()->addAction(caption));
}

MenuItem* Form::addSubItem(MenuItem* menu, const QString& name, const QString& caption) {
    QMenu* sub = menu->action()->menu();
    return new MenuItem(this, name, sub->addAction(caption));
}

void Form::attachCanvasTo(PaintBox& box) {
    canvas_.setTarget(&box.pixels());
    const QPoint at = box.mapTo(client_, QPoint(0, 0));
    canvas_.setOrigin(-at);
}

int Form::showModal() { return runModal(*static_cast<QWidget*>(this)); }

void Form::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    QTimer::singleShot(0, this, [this] { frameMaybeKnown(); });
}

void Form::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (isVisible()) frameMaybeKnown();
}

void Form::resizeEvent(QResizeEvent*) { layoutClient(); }

}  // namespace surface
