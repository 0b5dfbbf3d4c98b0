#pragma once
// The About window, made once at start and shown modally from the menu.
#include "surface/controls.h"
#include "surface/form.h"
#include "surface/image.h"

namespace pointquest {

class TForm2 : public surface::Form {
public:
    TForm2();

    surface::Label* Label1;
    surface::Label* Label2;
    surface::Image* Image1;
    surface::Label* Label3;  // author and contact
    surface::Memo* Memo1;    // what the program is for
};

extern TForm2* Form2;

}  // namespace pointquest
