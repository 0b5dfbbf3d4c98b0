#include "pointquest/window_parts.h"

#include <QSignalBlocker>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace pointquest {

surface::Label* makeLabel(QWidget* parent, const QString& name, const QRect& place, const QString& text) {
    auto* label = new surface::Label(parent, name);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    label->setCaption(text);
    return label;
}

surface::Memo* makeMemo(QWidget* parent, const QString& name, const QRect& place, const QStringList& lines) {
    auto* memo = new surface::Memo(parent, name);
    memo->setGeometry(place);
    memo->setFont(surface::pixelFont(QStringLiteral("Arial"), 16));
    surface::setTextColor(memo, surface::clBlue);
    // A thin frame and margin leave the lines the room their texts were written for.
    memo->setFrameStyle(QFrame::Box | QFrame::Plain);
    memo->setLineWidth(1);
    memo->document()->setDocumentMargin(1);
    memo->setLineWrapMode(QTextEdit::WidgetWidth);
    // No scroll bars, as a plain memo has none: the texts are made to fit.
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setCentered(true);
    // Lines 18 pixels apart, as on the desktops the texts were laid out for: the
    // help text then fits its box.
    memo->setLineHeight(18);
    memo->setLines(lines);
    return memo;
}

}  // namespace pointquest
