#include "ui/menus/menu_item.h"

#include <string>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/object/code.h"

namespace vell {

ClassDecl<RunMenuItem> MenuItemClass("MenuItem");
ClassDecl<RunMenuItem> DesktopMenuItemClass("DesktopMenuItem");

namespace {

ClassDecl<RunMenuItem> MenuBarClass("MenuBar", &MenuItemClass);
ClassDecl<RunMenuItem> PrefsMenuItemClass("PrefsMenuItem", &MenuItemClass);
ClassDecl<RunMenuItem> AppleMenuItemClass("AppleMenuItem", &MenuItemClass);
ClassDecl<RunMenuItem> ApplicationMenuItemClass("ApplicationMenuItem", &MenuItemClass);
ClassDecl<RunMenuItem> QuitMenuItemClass("QuitMenuItem", &MenuItemClass);

ClassDecl<RunMenuItem> DesktopMenuBarClass("DesktopMenuBar", &DesktopMenuItemClass);
ClassDecl<RunMenuItem> DesktopPreferencesMenuItemClass("DesktopPreferencesMenuItem",
                                                       &DesktopMenuItemClass);
ClassDecl<RunMenuItem> DesktopApplicationMenuItemClass("DesktopApplicationMenuItem",
                                                       &DesktopMenuItemClass);
ClassDecl<RunMenuItem> DesktopQuitMenuItemClass("DesktopQuitMenuItem", &DesktopMenuItemClass);

const Event<bool()> kQuitSelected(DesktopQuitMenuItemClass, "MenuItemSelected", QuitMenuItemClass,
                                  "Action");
const Event<bool()> kPreferencesSelected(DesktopPreferencesMenuItemClass, "MenuItemSelected",
                                         PrefsMenuItemClass, "Action");

RunMenuItem* AsMenuItem(RuntimeObject* object) {
  RunMenuItem* item = DesktopMenuItemClass.GetDataIfInstance(object);
  return item ? item : MenuItemClass.GetDataIfInstance(object);
}

void GiveNode(RuntimeObject* self, Menu::Kind kind) {
  RunMenuItem* obj = AsMenuItem(self);
  if (VELL_CHECK(obj)) obj->mImp = std::make_unique<Menu>(*obj, kind);
}

using CopyConstructor = void(RuntimeObject* copy, RuntimeObject* source);

CopyConstructor* FindCopyConstructor(const RuntimeClass* searchClass) {
  for (; searchClass; searchClass = searchClass->base) {
    const std::string signature = std::string("%%o<") + searchClass->name + ">";
    for (const RuntimeMethod& method : MethodsOf(*searchClass)) {
      if (IsNamed(method.name, "Constructor") && IsNamed(method.signature, signature)) {
        return CodeAs<CopyConstructor>(method.code);
      }
    }
  }
  VELL_FAIL("searchClass");
  return nullptr;
}

// The constructors are the application's, and may change the source meanwhile. One that raises
// ends the copy, and no other is called with its exception pending.
ObjectHandle CloneItem(const Menu& source) {
  const ObjectHandle original(source.GetOwner());
  const auto copy = ObjectHandle::Adopt(RuntimeNewObject(original->classPtr));
  Menu* menu = MenuOf(copy.Get());
  if (!menu) return nullptr;
  if (CopyConstructor* const construct = FindCopyConstructor(original->classPtr)) {
    construct(copy.Get(), original.Get());
  }
  for (size_t position = 0; position < source.GetCount() && !IsExceptionPending(); ++position) {
    const ObjectHandle child = CloneItem(source.GetItem(position));
    if (child) RuntimeMenuItemAppend(copy.Get(), child.Get());
  }
  return IsExceptionPending() ? nullptr : copy;
}

}  // namespace

Menu* MenuOf(RuntimeObject* item) {
  const RunMenuItem* record = AsMenuItem(item);
  return record ? record->mImp.get() : nullptr;
}

Menu* MenuOrRaise(RuntimeObject* item) {
  if (!RecordOrRaise<RunMenuItem>(item)) return nullptr;
  Menu* menu = MenuOf(item);
  VELL_CHECK_AS(menu, "self->mImp");
  return menu;
}

bool IsQuitMenuItem(RuntimeObject* item) {
  return QuitMenuItemClass.IsInstance(item) || DesktopQuitMenuItemClass.IsInstance(item);
}

}  // namespace vell

using namespace vell;

void MenuItemInitializer(RuntimeObject* self) { GiveNode(self, Menu::Kind::kItem); }

void MenuBarInitializer(RuntimeObject* self) { GiveNode(self, Menu::Kind::kMenuBar); }

void MenuItemFinalizer(RuntimeObject* self) {
  RunMenuItem* item = AsMenuItem(self);
  if (VELL_CHECK_AS(item, "m")) item->mImp.reset();
}

void MenuItemConstructor(RuntimeObject* self, stringStorage* text, RuntimeObject* tag) {
  if (!VELL_CHECK(self)) return;
  RuntimeMenuItemTextSetter(self, 0, text);
  RuntimeMenuItemTagSetter(self, 0, tag);
}

void RuntimeMenuItemDefaultConstructor(RuntimeObject*) {}

RuntimeObject* RuntimeMenuItemClone(RuntimeObject* self) {
  const Menu* menu = MenuOrRaise(self);
  return menu ? CloneItem(*menu).Release() : nullptr;
}

bool QuitMenuAction(RuntimeObject* self) { return kQuitSelected.Fire(self); }

bool PrefsMenuAction(RuntimeObject* self) { return kPreferencesSelected.Fire(self); }
