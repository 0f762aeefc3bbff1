#include "standin/properties.h"
#include "vell/toolbar.h"

namespace standin {
namespace {

Class ToolbarClass(const char* name, const char* base, std::vector<const char*> events) {
  return {.name = name,
          .base = base,
          .construct = ToolbarInitializer,
          .release = ToolbarFinalizer,
          .events = std::move(events),
          .handlers = {{"CreatePane", ToolbarCreatePane}}};
}

Properties ItemProperties() {
  return {
      {"Caption", "s", kWithParameter<ToolItemCaptionGetter>,
       kWithParameter<ToolItemCaptionSetter>},
      {"HelpTag", "s", kWithParameter<ToolItemHelpTagGetter>,
       kWithParameter<ToolItemHelpTagSetter>},
      {"Name", "s", kWithParameter<ToolItemNameGetter>, kWithParameter<ToolItemNameSetter>},
      {"Tag", "v", kWithParameter<ToolItemTagGetter>, kWithParameter<ToolItemTagSetter>},
      {"Enabled", "b", kWithParameter<ToolItemEnabledGetter>,
       kWithParameter<ToolItemEnabledSetter>},
  };
}

// A class of its own, without a base: it makes the item's implementation.
Class RootItemClass(const char* name, Properties extra = {}) {
  Properties properties = ItemProperties();
  properties.insert(properties.end(), extra.begin(), extra.end());
  return {.name = name,
          .construct = ToolItemInitializer,
          .release = ToolItemFinalizer,
          .properties = std::move(properties)};
}

Class ButtonClass(const char* name, const char* base) {
  return {
      .name = name,
      .base = base,
      .construct = ToolButtonInitializer,
      .release = ToolButtonFinalizer,
      .properties = {{"Style", "i4", kWithParameter<ToolButtonStyleGetter>,
                      kWithParameter<ToolButtonStyleSetter>},
                     {"Pushed", "b", kWithParameter<ToolButtonPushedGetter>,
                      kWithParameter<ToolButtonPushedSetter>},
                     {"Icon", "o<Picture>", kWithParameter<ToolButtonIconGetter>,
                      kWithParameter<ToolButtonIconSetter>},
                     {"DropDownMenu", "o<MenuItem>", kWithParameter<ToolButtonDropDownMenuGetter>,
                      kWithParameter<ToolButtonDropDownMenuSetter>}},
  };
}

const BuiltInClasses kToolbars = {
    ToolbarClass("Toolbar", "RectControl", {"Action", "DropDownMenuAction"}),
    ToolbarClass("DesktopToolbar", "DesktopUIControl", {"MenuItemSelected", "Pressed"}),
    RootItemClass("ToolItem"),
    {.name = "ToolbarItem", .base = "ToolItem"},
    RootItemClass("DesktopToolbarItem"),
    ButtonClass("ToolButton", "ToolItem"),
    ButtonClass("ToolbarButton", "ToolbarItem"),
    ButtonClass("DesktopToolbarButton", "DesktopToolbarItem"),
    RootItemClass("_ToolControl",
                  {{"Control", "o<Control>", kWithParameter<ToolControlControlGetter>,
                    kWithParameter<ToolControlControlSetter>}}),
};

}  // namespace
}  // namespace standin
