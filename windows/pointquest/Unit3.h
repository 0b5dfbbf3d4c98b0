#pragma once
// The Help window, made once at start and shown modally from the menu. It tells the
// pupil how to play and the teacher how to write a level file.
#include "surface/controls.h"
#include "surface/form.h"

namespace pointquest {

class TForm3 : public surface::Form {
public:
    TForm3();

    surface::Memo* Memo1;
};

extern TForm3* Form3;

}  // namespace pointquest
