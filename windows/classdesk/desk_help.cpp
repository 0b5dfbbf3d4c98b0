#include "classdesk/desk_help.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "classdesk/about_window.h"
#include "classdesk/guide_window.h"

namespace classdesk {

namespace {

// Made at the first use and kept, so that a second call brings the same window,
// where the teacher left it, to the front; the desk's start makes neither. Found
// by name: without moc a cast cannot tell one dialog class from another.
template <typename Window>
void showOnce(QMainWindow& owner, const QString& name) {
    QDialog* window = owner.findChild<QDialog*>(name, Qt::FindDirectChildrenOnly);
    if (!window) window = new Window(&owner);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void addHelpMenu(QMainWindow& window) {
    QMenu* help = window.menuBar()->addMenu(QStringLiteral("&Справка"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    QAction* guide = help->addAction(QStringLiteral("&Руководство учителя"));
    guide->setObjectName(QStringLiteral("GuideAction"));
    guide->setShortcut(QKeySequence::HelpContents);
    QObject::connect(guide, &QAction::triggered, &window,
                     [&window] { showOnce<GuideWindow>(window, kGuideWindowName); });
    QAction* about = help->addAction(QStringLiteral("&О программе"));
    about->setObjectName(QStringLiteral("AboutAction"));
    QObject::connect(about, &QAction::triggered, &window,
                     [&window] { showOnce<AboutWindow>(window, kAboutWindowName); });
}

}  // namespace classdesk
