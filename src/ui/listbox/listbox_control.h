// The language classes of the list box.
#pragma once

#include "core/object/class_decl.h"
#include "ui/control/runtime_control.h"

namespace vell {

// The record of a list box control of either class.
struct ListboxControl : RuntimeControl {};

extern ClassDecl<ListboxControl> ListboxClass;
// The newer class.
extern ClassDecl<ListboxControl> DesktopListboxClass;

}  // namespace vell
