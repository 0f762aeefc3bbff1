// The entry points that find, add and remove the children of a menu.

#include <algorithm>
#include <optional>
#include <vector>

#include "base/check.h"
#include "core/exception/raise.h"
#include "ui/menus/menu_item.h"
#include "ui/window/menu_enabling.h"

namespace vell {
namespace {

RuntimeObject* RetainOwner(const Menu* menu) {
  return menu ? ObjectHandle(menu->GetOwner()).Release() : nullptr;
}

bool IsBelowOrRaise(int64_t position, size_t limit) {
  if (position >= 0 && static_cast<size_t>(position) < limit) return true;
  RaiseOutOfBoundsException();
  return false;
}

bool CanAdoptOrRaise(const Menu& menu, const Menu& child) {
  if (!menu.IsWithin(child)) return true;
  RaiseExceptionWithMessage(UnsupportedOperationExceptionClass,
                            "A MenuItem cannot be added to itself or to one of its own submenus");
  return false;
}

std::optional<size_t> PositionOfName(const Menu& menu, const string& name) {
  for (size_t position = 0; position < menu.GetCount(); ++position) {
    if (menu.GetItem(position).GetName() == name) return position;
  }
  return std::nullopt;
}

// The menu and all in it that have children, breadth first.
std::vector<Menu*> MenusIn(Menu& root) {
  std::vector<Menu*> menus = {&root};
  for (size_t next = 0; next < menus.size(); ++next) {
    const Menu& menu = *menus[next];
    for (size_t position = 0; position < menu.GetCount(); ++position) {
      if (menu.GetItem(position).GetCount() > 0) menus.push_back(&menu.GetItem(position));
    }
  }
  return menus;
}

// Adds the item behind the items of its name that begin at `position`.
void JoinArray(Menu& menu, size_t position, Menu& item) {
  int64_t highest = -1;
  for (; position < menu.GetCount(); ++position) {
    const Menu& member = menu.GetItem(position);
    if (member.GetName() != item.GetName()) break;
    highest = std::max(highest, member.GetIndex());
  }
  item.SetIndex(highest == INT64_MAX ? highest : highest + 1);
  menu.Insert(item, position);
}

}  // namespace
}  // namespace vell

using namespace vell;

int64_t RuntimeMenuItemCount(RuntimeObject* self) {
  const Menu* menu = MenuOrRaise(self);
  return menu ? static_cast<int64_t>(menu->GetCount()) : 0;
}

RuntimeObject* RuntimeMenuItemItem(RuntimeObject* self, int64_t position) {
  const Menu* menu = MenuOrRaise(self);
  if (!menu || !IsBelowOrRaise(position, menu->GetCount())) return nullptr;
  return RetainOwner(&menu->GetItem(position));
}

RuntimeObject* RuntimeMenuItemChild(RuntimeObject* self, stringStorage* name) {
  const Menu* menu = MenuOrRaise(self);
  return menu ? RetainOwner(menu->FindChildByNameOrText(string(name))) : nullptr;
}

RuntimeObject* RuntimeMenuItemLookup(RuntimeObject* self, stringStorage* name) {
  return RuntimeMenuItemLookupArray(self, name, VELL_NO_MENU_INDEX);
}

RuntimeObject* RuntimeMenuItemLookupArray(RuntimeObject* self, stringStorage* name, int64_t index) {
  const Menu* menu = self && name ? MenuOrRaise(self) : nullptr;
  return menu ? RetainOwner(menu->FindDescendant(string(name), index)) : nullptr;
}

RuntimeObject* RuntimeMenuReference(stringStorage* name) {
  const Window* window = GetFrontRunWindow();
  return window ? RuntimeMenuItemLookup(MenuBarFor(window), name) : nullptr;
}

void RuntimeMenuItemAppend(RuntimeObject* self, RuntimeObject* child) {
  Menu* menu = MenuOrRaise(self);
  Menu* item = menu ? MenuOrRaise(child) : nullptr;
  if (item && CanAdoptOrRaise(*menu, *item)) menu->Append(*item);
}

void RuntimeMenuItemInsert(RuntimeObject* self, int64_t position, RuntimeObject* child) {
  Menu* menu = MenuOrRaise(self);
  Menu* item = menu ? MenuOrRaise(child) : nullptr;
  if (!item || !IsBelowOrRaise(position, menu->GetCount() + 1)) return;
  if (CanAdoptOrRaise(*menu, *item)) menu->Insert(*item, position);
}

void RuntimeMenuItemSwap(RuntimeObject* self, stringStorage* name, RuntimeObject* child) {
  Menu* menu = MenuOrRaise(self);
  Menu* item = menu ? MenuOrRaise(child) : nullptr;
  if (!item) return;
  const std::optional<size_t> position = PositionOfName(*menu, string(name));
  if (!position || !CanAdoptOrRaise(*menu, *item)) return;

  // Released last: its destructor may change the menu.
  const ObjectHandle replaced(menu->GetItem(*position).GetOwner());
  menu->RemoveAt(*position);
  menu->Insert(*item, *position);
}

void MenuBarInstallClone(RuntimeObject* menuBar, RuntimeObject* item) {
  Menu* root = MenuOf(menuBar);
  Menu* installThis = MenuOf(item);
  if (!VELL_CHECK_AS(root, "menuBar") || !VELL_CHECK(installThis)) return;
  for (Menu* menu : MenusIn(*root)) {
    const std::optional<size_t> first = PositionOfName(*menu, installThis->GetName());
    if (!first) continue;
    if (CanAdoptOrRaise(*menu, *installThis)) JoinArray(*menu, *first, *installThis);
    return;
  }
}

void RuntimeMenuItemRemoveIndex(RuntimeObject* self, int64_t position) {
  Menu* menu = MenuOrRaise(self);
  if (menu && IsBelowOrRaise(position, menu->GetCount())) menu->RemoveAt(position);
}

void RuntimeMenuItemRemoveItem(RuntimeObject* self, RuntimeObject* child) {
  Menu* menu = MenuOrRaise(self);
  Menu* item = MenuOf(child);
  if (menu && item) menu->Remove(*item);
}

void RuntimeMenuItemRemoveByName(RuntimeObject* self, stringStorage* name) {
  Menu* menu = MenuOrRaise(self);
  if (!menu) return;
  if (const std::optional<size_t> position = PositionOfName(*menu, string(name))) {
    menu->Remove(menu->GetItem(*position));
  }
}

void RuntimeCloseMenuItem(RuntimeObject* self) {
  Menu* item = MenuOrRaise(self);
  if (!item) return;
  if (item->IsInUse()) {
    return RaiseExceptionWithMessage(UnsupportedOperationExceptionClass,
                                     "Cannot Close a MenuItem that is currently in use");
  }
  Menu* menuBar = MenuOf(MenuBarFor(nullptr));
  if (!menuBar) return;

  // While the item is held no menu is freed, and no destructor runs.
  const ObjectHandle keepAlive(self);
  for (Menu* menu : MenusIn(*menuBar)) menu->Remove(*item);
}
