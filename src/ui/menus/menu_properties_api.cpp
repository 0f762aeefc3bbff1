// The properties of a menu item.

#include <type_traits>

#include "core/exception/raise.h"
#include "ui/menus/menu_gtk.h"
#include "ui/menus/menu_item.h"

namespace vell {
namespace {

// The property's value, or the neutral one after raising.
template <typename Result>
std::remove_cvref_t<Result> Read(RuntimeObject* self, Result (Menu::*getter)() const) {
  const Menu* menu = MenuOrRaise(self);
  if (!menu) return {};
  return (menu->*getter)();
}

template <typename Parameter, typename Value>
void Write(RuntimeObject* self, void (Menu::*setter)(Parameter), Value value) {
  if (Menu* menu = MenuOrRaise(self)) (menu->*setter)(Parameter(value));
}

}  // namespace
}  // namespace vell

using namespace vell;

stringStorage* RuntimeMenuItemNameGetter(RuntimeObject* self, uint32_t) {
  return Read(self, &Menu::GetName).Release();
}

void RuntimeMenuItemNameSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  Write(self, &Menu::SetName, name);
}

stringStorage* RuntimeMenuItemTextGetter(RuntimeObject* self, uint32_t) {
  return Read(self, &Menu::GetText).Release();
}

void RuntimeMenuItemTextSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  Write(self, &Menu::SetText, text);
}

stringStorage* RuntimeMenuItemCommandKeyGetter(RuntimeObject* self, uint32_t) {
  return Read(self, &Menu::GetCommandKey).Release();
}

void RuntimeMenuItemCommandKeySetter(RuntimeObject* self, uint32_t, stringStorage* key) {
  Write(self, &Menu::SetCommandKey, key);
}

int64_t RuntimeMenuItemIndexGetter(RuntimeObject* self, uint32_t) {
  return Read(self, &Menu::GetIndex);
}

void RuntimeMenuItemIndexSetter(RuntimeObject* self, uint32_t, int64_t index) {
  Write(self, &Menu::SetIndex, index);
}

RuntimeObject* RuntimeMenuItemTagGetter(RuntimeObject* self, uint32_t) {
  return Read(self, &Menu::GetTag).Release();
}

void RuntimeMenuItemTagSetter(RuntimeObject* self, uint32_t, RuntimeObject* tag) {
  Write(self, &Menu::SetTag, tag);
}

RuntimeObject* RuntimeMenuItemEnabledIconGetter(RuntimeObject* self, uint32_t) {
  return Read(self, &Menu::GetEnabledIcon).Release();
}

void RuntimeMenuItemEnabledIconSetter(RuntimeObject* self, uint32_t, RuntimeObject* picture) {
  Write(self, &Menu::SetEnabledIcon, picture);
}

RuntimeObject* RuntimeMenuItemDisabledIconGetter(RuntimeObject* self, uint32_t) {
  return Read(self, &Menu::GetDisabledIcon).Release();
}

void RuntimeMenuItemDisabledIconSetter(RuntimeObject* self, uint32_t, RuntimeObject* picture) {
  Write(self, &Menu::SetDisabledIcon, picture);
}

bool RuntimeMenuItemCheckedGetter(RuntimeObject* self, uint32_t) {
  return Read(self, &Menu::GetChecked);
}

void RuntimeMenuItemCheckedSetter(RuntimeObject* self, uint32_t, bool value) {
  Write(self, &Menu::SetChecked, value);
}

bool RuntimeMenuItemVisibleGetter(RuntimeObject* self, uint32_t) {
  return Read(self, &Menu::GetVisible);
}

void RuntimeMenuItemVisibleSetter(RuntimeObject* self, uint32_t, bool value) {
  Write(self, &Menu::SetVisible, value);
}

bool RuntimeMenuItemAutoEnableGetter(RuntimeObject* self, uint32_t) {
  return Read(self, &Menu::GetAutoEnable);
}

void RuntimeMenuItemAutoEnableSetter(RuntimeObject* self, uint32_t, bool value) {
  Write(self, &Menu::SetAutoEnable, value);
}

bool RuntimeMenuItemEnabledGetter(RuntimeObject* self, uint32_t) {
  return Read(self, &Menu::GetEnabled);
}

void RuntimeMenuItemEnabledSetter(RuntimeObject* self, uint32_t, bool value) {
  if (Menu* menu = MenuOrRaise(self)) value ? menu->EnableItem() : menu->DisableItem();
}

void RuntimeEnableMenu(RuntimeObject* self) { RuntimeMenuItemEnabledSetter(self, 0, true); }

void* RuntimeMenuItemHandleGetter(RuntimeObject* self, uint32_t type) {
  Menu* menu = MenuOrRaise(self);
  if (!menu) return nullptr;
  if (type == kVellMenuItemWidgetHandle) return menu->GetOwnCopy().GetItemWidget();
  RaiseExceptionWithMessage(PlatformNotSupportedExceptionClass,
                            "Type passed to MenuItem.Handle is not supported on this platform.");
  return nullptr;
}

void* DesktopMenuItem_Handle(RuntimeObject* self) {
  return RuntimeMenuItemHandleGetter(self, kVellMenuItemWidgetHandle);
}
