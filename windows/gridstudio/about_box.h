#pragma once
// The studio's small About window, shown without blocking the main window.
#include "surface/controls.h"
#include "surface/form.h"
#include "surface/image.h"

namespace gridstudio {

class TAboutBox : public surface::Form {
public:
    TAboutBox();

    surface::Panel* Panel1;
    surface::Image* ProgramIcon;
    surface::Label* ProductName;
    surface::Label* Version;
    surface::Label* Authors;
    surface::Label* Comments;
    surface::Image* Image1;
    surface::Button* OKButton;

    void OKButtonClick();
};

extern TAboutBox* AboutBox;

}  // namespace gridstudio
