#include "standin/class_builder.h"
#include "vell/tray_item.h"

namespace standin {
namespace {

Class TrayItemClass(const char* name, const char* event) {
  return {.name = name,
          .construct = TrayItemInitializer,
          .release = TrayItemFinalizer,
          .events = {event},
          .properties = {{"HelpTag", "s", TrayItemHelpTagGetter, TrayItemSetHelpTag},
                         {"Icon", "o<Picture>", TrayItemIconGetter, TrayItemSetPicture}}};
}

const BuiltInClasses kTrayItems = {
    TrayItemClass("TrayItem", "Action"),
    TrayItemClass("DesktopTrayItem", "Pressed"),
};

}  // namespace
}  // namespace standin
