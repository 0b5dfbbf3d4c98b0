#include "surface/tabbed_notebook.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <algorithm>

#include "surface/errors.h"

namespace surface {
namespace {
// The page captions must fit the notebook's narrow fixed strip: tabs as wide as
// their caption and a margin, the style's margin when the strip has room for it and
// an equal share of the room left otherwise, so that the last tab is whole.
class CompactTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

protected:
    QSize tabSizeHint(int index) const override {
        const int space = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, this) + 2;
        int captions = 0;
        for (int i = 0; i < count(); ++i) captions += fontMetrics().horizontalAdvance(tabText(i));
        // One pixel spare: the strip's last pixel column holds the last tab's edge.
        const int share = count() > 0 ? (width() - 1 - captions) / count() : space;
        return {fontMetrics().horizontalAdvance(tabText(index)) + std::clamp(share, 4, space),
                fontMetrics().height() + 8};
    }
};
}  // namespace

TabbedNotebook::TabbedNotebook(QWidget* parent, const QString& name)
    : QWidget(parent), Control(this), bar_(new CompactTabBar(this)) {
    setObjectName(name);
    bar_->setObjectName(name + QStringLiteral("_tabs"));
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    bar_->setUsesScrollButtons(false);
    connect(bar_, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index < 0) return;
        clicking_ = true;
        bar_->setCurrentIndex(index);
        clicking_ = false;
        notify(OnClick);
    });
    connect(bar_, &QTabBar::currentChanged, this, [this](int index) {
        showPage(index);
        if (!clicking_) notify(OnClick);
    });
}

QWidget* TabbedNotebook::addPage(const QString& caption) {
    auto* page = new QWidget(this);
    page->setObjectName(objectName() + QStringLiteral("_page%1").arg(pages_.size()));
    page->setGeometry(4, 24, width() - 8, height() - 28);
    pages_.push_back(page);
    clicking_ = true;  // building the notebook is no click
    bar_->addTab(caption);
    clicking_ = false;
    showPage(bar_->currentIndex());
    return page;
}

void TabbedNotebook::setPageIndex(int index) {
    if (index == bar_->currentIndex()) return;
    bar_->setCurrentIndex(index);
}

void TabbedNotebook::showPage(int index) {
    for (int i = 0; i < static_cast<int>(pages_.size()); ++i) pages_[i]->setVisible(i == index);
}

void TabbedNotebook::resizeEvent(QResizeEvent*) {
    bar_->setGeometry(2, 2, width() - 4, 22);
    for (auto* p : pages_) p->setGeometry(4, 24, width() - 8, height() - 28);
}

void TabbedNotebook::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect frame = rect().adjusted(0, 22, -1, -1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(frame.topLeft(), frame.bottomLeft());
    p.drawLine(frame.topLeft(), frame.topRight());
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(frame.topRight(), frame.bottomRight());
    p.drawLine(frame.bottomLeft(), frame.bottomRight());
}

}  // namespace surface
