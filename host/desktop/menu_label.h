// menu_label.h: a label type for menu items whose text is "Name\tAccelerator":
// the name on the left (with its '&' mnemonic underlined) and the accelerator
// text right-aligned. The accelerator is only shown; FLTK binds no shortcut.
#pragma once

#include <FL/Enumerations.H>

namespace host::desktop {

constexpr Fl_Labeltype MENU_LABEL = FL_FREE_LABELTYPE;

// Registers MENU_LABEL with FLTK; repeated calls do nothing more.
void registerMenuLabel();

}  // namespace host::desktop
