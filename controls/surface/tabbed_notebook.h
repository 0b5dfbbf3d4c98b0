#pragma once
// The tabbed notebook: a tab strip over stacked pages. A click on the tab strip,
// even on the active tab, and a page change by keyboard raise OnClick after the new
// page is active.
#include <QTabBar>
#include <QWidget>
#include <vector>

#include "surface/control.h"

namespace surface {

class TabbedNotebook : public QWidget, public Control {
public:
    TabbedNotebook(QWidget* parent, const QString& name);

    // Adds a page; its top-left corner lies at (4, 24) of the notebook.
    QWidget* addPage(const QString& caption);
    QWidget* page(int i) const { return pages_.at(i); }
    int pageIndex() const { return bar_->currentIndex(); }
    QString activePage() const { return bar_->tabText(bar_->currentIndex()); }
    void setPageIndex(int index);
    QTabBar* tabBar() const { return bar_; }
    void setTabFont(const QFont& f) { bar_->setFont(f); }

    std::function<void()> OnClick;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void showPage(int index);
    QTabBar* bar_;
    std::vector<QWidget*> pages_;
    bool clicking_ = false;
};

}  // namespace surface
