#include "standin/properties.h"
#include "vell/menu.h"

namespace standin {
namespace {

void CopyProperties(RuntimeObject* self, RuntimeObject* source) {
  MenuItemConstructor(self, Own(RuntimeMenuItemTextGetter(source, 0)),
                      Own(RuntimeMenuItemTagGetter(source, 0)));
  RuntimeMenuItemNameSetter(self, 0, Own(RuntimeMenuItemNameGetter(source, 0)));
  RuntimeMenuItemIndexSetter(self, 0, RuntimeMenuItemIndexGetter(source, 0));
  RuntimeMenuItemCommandKeySetter(self, 0, Own(RuntimeMenuItemCommandKeyGetter(source, 0)));
  RuntimeMenuItemEnabledIconSetter(self, 0, Own(RuntimeMenuItemEnabledIconGetter(source, 0)));
  RuntimeMenuItemCheckedSetter(self, 0, RuntimeMenuItemCheckedGetter(source, 0));
  RuntimeMenuItemVisibleSetter(self, 0, RuntimeMenuItemVisibleGetter(source, 0));
  RuntimeMenuItemAutoEnableSetter(self, 0, RuntimeMenuItemAutoEnableGetter(source, 0));
  RuntimeMenuItemEnabledSetter(self, 0, RuntimeMenuItemEnabledGetter(source, 0));
}

Class ItemClass(const char* name, const char* copySignature, std::vector<const char*> events) {
  return {
      .name = name,
      .construct = MenuItemInitializer,
      .release = MenuItemFinalizer,
      .events = std::move(events),
      .methods = {{"Constructor", "%%", RuntimeMenuItemDefaultConstructor, kMethodPublicFlag},
                  {"Constructor", copySignature, CopyProperties, kMethodPublicFlag}},
      .properties = {{"Name", "s", RuntimeMenuItemNameGetter, RuntimeMenuItemNameSetter},
                     {"Text", "s", RuntimeMenuItemTextGetter, RuntimeMenuItemTextSetter},
                     {"Index", "i8", RuntimeMenuItemIndexGetter, RuntimeMenuItemIndexSetter},
                     {"CommandKey", "s", RuntimeMenuItemCommandKeyGetter,
                      RuntimeMenuItemCommandKeySetter},
                     {"Checked", "b", RuntimeMenuItemCheckedGetter, RuntimeMenuItemCheckedSetter},
                     {"Enabled", "b", RuntimeMenuItemEnabledGetter, RuntimeMenuItemEnabledSetter},
                     {"Visible", "b", RuntimeMenuItemVisibleGetter, RuntimeMenuItemVisibleSetter},
                     {"AutoEnable", "b", RuntimeMenuItemAutoEnableGetter,
                      RuntimeMenuItemAutoEnableSetter}},
  };
}

// Having a handler keeps such an item enabled. It fires the class's own event of the same name.
Class PassingOn(const char* name, const char* base, const char* event, Code handler) {
  return {.name = name, .base = base, .events = {event}, .handlers = {{event, handler}}};
}

const BuiltInClasses kMenus = {
    ItemClass("MenuItem", "%%o<MenuItem>", {"Action", "EnableMenu"}),
    {.name = "MenuBar", .base = "MenuItem", .construct = MenuBarInitializer},
    {.name = "AppleMenuItem", .base = "MenuItem"},
    {.name = "ApplicationMenuItem", .base = "MenuItem"},
    PassingOn("PrefsMenuItem", "MenuItem", "Action", PrefsMenuAction),
    PassingOn("QuitMenuItem", "MenuItem", "Action", QuitMenuAction),

    ItemClass("DesktopMenuItem", "%%o<DesktopMenuItem>", {"MenuItemSelected", "MenuBarSelected"}),
    {.name = "DesktopMenuBar", .base = "DesktopMenuItem", .construct = MenuBarInitializer},
    {.name = "DesktopApplicationMenuItem", .base = "DesktopMenuItem"},
    PassingOn("DesktopPreferencesMenuItem", "DesktopMenuItem", "MenuItemSelected", PrefsMenuAction),
    PassingOn("DesktopQuitMenuItem", "DesktopMenuItem", "MenuItemSelected", QuitMenuAction),
};

}  // namespace
}  // namespace standin
