/*
 * Keeps the ordered list of items that a toolbar shows, and passes presses and drop-down choices
 * to the delegate. An entry pairs an item with a handle on its object, so the item's pointer stays
 * good while it is listed.
 */
#include "ui/controls/toolbar.h"

#include <algorithm>

#include "ui/menus/menu.h"
#include "ui/pane/event_scope.h"

namespace vell {

ToolbarImp::ToolbarImp(const PanePlace& place, ToolbarDelegate* delegate)
    : ControlPane(place, delegate) {}

ToolItemImp* ToolbarImp::GetItem(int64_t position) const {
  return position >= 0 && position < std::ssize(mItems) ? mItems[position].item : nullptr;
}

void ToolbarImp::InsertItem(size_t position, ToolItemImp& item) {
  // A position past the end appends: with 3 items, 9 becomes 3.
  mItems.insert(mItems.begin() + std::min(position, mItems.size()),
                {&item, ObjectHandle(&item.GetObject())});
}

void ToolbarImp::RemoveItemAt(int64_t position) {
  if (!GetItem(position)) return;
  // The handle is moved out so that the object is released only on return, after the entry has
  // left the list; letting go of the last reference destroys the item.
  const ObjectHandle released = std::move(mItems[position].object);
  mItems.erase(mItems.begin() + position);
}

int64_t ToolbarImp::PositionOf(const ToolItemImp& item) const {
  // Items are compared by address, and the first match counts.
  const auto entry = std::ranges::find(mItems, &item, &Shown::item);
  return entry == mItems.end() ? -1 : entry - mItems.begin();
}

// The item's object lives on while its event runs, whatever the handler removes.
void ToolbarImp::ReportPress(ToolItemImp& item) {
  auto* delegate = LiveDelegate<ToolbarDelegate>();
  if (!delegate) return;
  const EventScope scope(*this);
  const ObjectHandle keepAlive(&item.GetObject());
  delegate->ItemPressed(*this, item);
}

void ToolbarImp::ReportDropDownChoice(ToolItemImp& item, Menu& entry) {
  auto* delegate = LiveDelegate<ToolbarDelegate>();
  if (!delegate) return;
  const EventScope scope(*this);
  const ObjectHandle keepAlive(&item.GetObject());
  // The handler may also replace the menu, so the chosen entry's object is held until the delegate
  // returns.
  const ObjectHandle keepEntry(entry.GetOwner());
  delegate->DropDownChosen(*this, item, entry);
}

}  // namespace vell
