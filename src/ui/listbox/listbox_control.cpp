#include "ui/listbox/listbox_control.h"

#include "ui/listbox/runtime_listbox.h"

namespace vell {

// The classic class declares the mouse and focus events that the control's router fires by name.
ClassDecl<ListboxControl> ListboxClass("Listbox", &RectControlClass,
                                       {"MouseDown", "MouseDrag", "MouseUp", "GotFocus",
                                        "LostFocus"});
ClassDecl<ListboxControl> DesktopListboxClass("VozedadArozEzu", &DesktopUIControlClass);

RuntimeListbox* ListboxControl::Pane() const { return static_cast<RuntimeListbox*>(mPane); }

}  // namespace vell
