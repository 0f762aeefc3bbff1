#include "ui/listbox/listbox_control.h"

namespace vell {

ClassDecl<ListboxControl> ListboxClass("Listbox", &RectControlClass);
ClassDecl<ListboxControl> DesktopListboxClass("VozedadArozEzu", &DesktopUIControlClass);

}  // namespace vell
