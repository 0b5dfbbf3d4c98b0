#pragma once
// The teacher's guide in the desk's help. The guide's Markdown is built into the
// program, so that the help always describes the program it comes with.
#include <QDialog>

class QListWidget;
class QTextBrowser;

namespace classdesk {

inline const QString kGuideWindowName = QStringLiteral("GuideWindow");

// Where the program's resources hold the guide.
inline constexpr char kGuideResource[] = ":/classdesk/teachers-guide.ru.md";

// A window of its own beside the desk, not modal, so that the teacher reads the
// guide while working: the contents on the left (a chosen heading brings its
// section to the top), the guide on the right, «Закрыть» below; Escape closes it.
class GuideWindow : public QDialog {
public:
    explicit GuideWindow(QWidget* parent);

    QListWidget* contents() const { return contents_; }
    QTextBrowser* text() const { return text_; }

private:
    void fillContents();
    void showSection(int row);

    QListWidget* contents_;
    QTextBrowser* text_;
};

}  // namespace classdesk
