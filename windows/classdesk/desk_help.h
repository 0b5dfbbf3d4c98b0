#pragma once
// The desk's menu «Справка»: «Руководство учителя» (also F1), the teacher's guide
// in a window beside the desk, and «О программе».
#include <QMainWindow>

namespace classdesk {

void addHelpMenu(QMainWindow& window);

}  // namespace classdesk
