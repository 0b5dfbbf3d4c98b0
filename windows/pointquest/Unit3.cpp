/*
 * Builds the Help window in its constructor: one memo of fixed text, with the window's size chosen
 * around it. The text describes the level file's format to its writers, so a change to that format
 * has to be made here too.
 */
#include "pointquest/Unit3.h"

#include "pointquest/art.h"
#include "pointquest/window_parts.h"

namespace pointquest {

// Set by GameWindows, which also deletes the window and nulls this pointer.
TForm3* Form3 = nullptr;

namespace {
constexpr surface::TColor kWindowColor = 0xF07E33;
}  // namespace

TForm3::TForm3() : surface::Form(QStringLiteral("Form3")) {
    setCaption(QStringLiteral("Помощь"));
    setBorder(Border::SizeableToolWindow);
    setColor(kWindowColor);
    setWindowIcon(helpIcon());
    // The memo below ends at x 344 and y 336, inside these 350 by 350 pixels. Its 18 lines at 18
    // pixels take 324, and makeMemo's frame and margin add 4, which gives exactly the box's height
    // of 328. One more line, or one that wraps, would not fit, and the memo has no scroll bars.
    setClientSize(350, 350);
    setPosition(509, 168);

    // Placed, not laid out: the text keeps its size when the window is resized.
    // The trailing blanks are part of the text as teachers have always had it.
    Memo1 = makeMemo(client(), QStringLiteral("Memo1"), {8, 8, 336, 328},
                     {
                         QStringLiteral("Для начала необходимо выбрать в меню "),
                         QStringLiteral("уровень. Затем нажать кнопку Начать игру. "),
                         QStringLiteral("Отмечать точки с координатами неободимо "),
                         QStringLiteral("щелчком мыши. "),
                         QStringLiteral("По окончанию получится рисунок. "),
                         QStringLiteral("При необходимости можно создать свои "),
                         QStringLiteral("задания. Для этого в папке с программой "),
                         QStringLiteral("нужно открыть текстовый файл с именем 1 "),
                         QStringLiteral("(или 2, ... или 10). Затем внести в него свои "),
                         QStringLiteral("координаты рисунка. Координаты вводятся "),
                         QStringLiteral("строго в скобках, через запятую. Каждая "),
                         QStringLiteral("точка на своей строке. Если рисунок имеет "),
                         QStringLiteral("разрыв, то добавляется дополнительная "),
                         QStringLiteral("пустая строка. "),
                         QStringLiteral("Затем файл сохраняется под тем же "),
                         QStringLiteral("именем. Имя файла соответствует номеру "),
                         QStringLiteral("уровня."),
                         QStringLiteral("Удачи!"),
                     });
}

}  // namespace pointquest
