#include "classdesk/guide_window.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace classdesk {

namespace {

// The contents list the guide's title, which leads back to its start, and its
// sections, the second-level headings.
constexpr int kSectionLevel = 2;

// Qt sets Markdown's code in the system's fixed face, which fontconfig may resolve
// to any monospaced family; the programs draw their texts in the Liberation faces.
void useLiberationMono(QTextDocument& document) {
    const QString systemFixed = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    QList<std::pair<int, int>> code;  // position and length; the merge below splits fragments
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().font().family() == systemFixed)
                code.append({it.fragment().position(), it.fragment().length()});
    QTextCharFormat mono;
    mono.setFont(QFont(QStringLiteral("Liberation Mono")), QTextCharFormat::FontPropertiesSpecifiedOnly);
    for (const auto& [position, length] : code) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(mono);
    }
}

}  // namespace

GuideWindow::GuideWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(kGuideWindowName);
    setWindowTitle(QStringLiteral("Руководство учителя"));
    setAccessibleName(QStringLiteral("Руководство учителя"));
    // As large as the desk, which fits a 1024 x 768 screen.
    resize(980, 680);

    contents_ = new QListWidget(this);
    contents_->setObjectName(QStringLiteral("GuideContents"));
    contents_->setAccessibleName(QStringLiteral("Содержание"));
    auto* contentsLabel = new QLabel(QStringLiteral("&Содержание"), this);
    contentsLabel->setBuddy(contents_);

    text_ = new QTextBrowser(this);
    text_->setObjectName(QStringLiteral("GuideText"));
    text_->setAccessibleName(QStringLiteral("Текст руководства"));
    // A caret that the arrows move, so that a screen reader reads the guide line by
    // line, and links reachable by Tab.
    text_->setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
    text_->setOpenExternalLinks(true);
    text_->setSource(QUrl(QStringLiteral("qrc") + QString::fromLatin1(kGuideResource)),
                     QTextDocument::MarkdownResource);
    useLiberationMono(*text_->document());
    auto* textLabel = new QLabel(QStringLiteral("&Текст"), this);
    textLabel->setBuddy(text_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("&Закрыть"));
    close->setAccessibleName(QStringLiteral("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* contentsColumn = new QVBoxLayout;
    contentsColumn->addWidget(contentsLabel);
    contentsColumn->addWidget(contents_);
    auto* textColumn = new QVBoxLayout;
    textColumn->addWidget(textLabel);
    textColumn->addWidget(text_);
    auto* columns = new QHBoxLayout;
    columns->addLayout(contentsColumn, 1);
    columns->addLayout(textColumn, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);

    fillContents();
    // No wider than its headings need; the columns' stretch keeps it within a third.
    contents_->setMaximumWidth(contents_->sizeHintForColumn(0) + 2 * contents_->frameWidth() +
                               contents_->verticalScrollBar()->sizeHint().width());
    connect(contents_, &QListWidget::currentRowChanged, this, &GuideWindow::showSection);
    setTabOrder(contents_, text_);
    setTabOrder(text_, close);
}

void GuideWindow::fillContents() {
    for (QTextBlock block = text_->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        if (level < 1 || level > kSectionLevel) continue;
        auto* item = new QListWidgetItem(block.text(), contents_);
        item->setData(Qt::UserRole, block.position());
    }
}

void GuideWindow::showSection(int row) {
    if (row < 0) return;
    QTextCursor cursor(text_->document());
    cursor.setPosition(contents_->item(row)->data(Qt::UserRole).toInt());
    text_->setTextCursor(cursor);
    // The heading at the top of the view, not merely somewhere in it.
    text_->verticalScrollBar()->setValue(text_->verticalScrollBar()->maximum());
    text_->ensureCursorVisible();
}

}  // namespace classdesk
