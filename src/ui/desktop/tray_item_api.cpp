/*
 * Connects the language's two tray item classes to TrayItemImp. The initializer gives each object
 * its implementation, and properties and clicks pass through it until the finalizer deletes it.
 * AddTrayItem and RemoveTrayItem keep the list of added items, which ReportTrayClick searches to
 * turn an implementation back into its object. Application code can run during an event or when an
 * item is released, and may change that list, so handles are copied or moved out of it first.
 */
#include "vell/tray_item.h"

#include <algorithm>
#include <vector>

#include "core/object/event.h"
#include "ui/desktop/tray_item.h"

namespace vell {
namespace {

struct TrayItemObject : RuntimeObject {
  std::unique_ptr<TrayItemImp> imp;  // from the initializer to the finalizer
};

ClassDecl<TrayItemObject> TrayItemClass("TrayItem");
ClassDecl<TrayItemObject> DesktopTrayItemClass("DesktopTrayItem");

// One event under two names: Pressed for DesktopTrayItem and Action for TrayItem.
const Event<void(int64_t code)> kPressed(DesktopTrayItemClass, "Pressed", TrayItemClass, "Action");

// The items that the application has added, in order, once for each time.
std::vector<ObjectHandle>& TrayList() {
  static auto& sItems = *new std::vector<ObjectHandle>;
  return sItems;
}

TrayItemImp* ImpOf(RuntimeObject* item) {
  TrayItemObject* record = DesktopTrayItemClass.GetDataIfInstance(item);
  if (!record) record = TrayItemClass.GetDataIfInstance(item);
  return record ? record->imp.get() : nullptr;
}

// An entry point's item: Nil raises NilObjectException, and gives null like an item that was never
// made.
TrayItemImp* ImpOrRaise(RuntimeObject* self) {
  if (self) return ImpOf(self);
  RaiseNilObjectException();
  return nullptr;
}

}  // namespace

void ReportTrayClick(const TrayItemImp& imp, TrayClick click) {
  const std::vector<ObjectHandle>& items = TrayList();
  const auto entry = std::ranges::find_if(
      items, [&imp](const ObjectHandle& item) { return ImpOf(item.Get()) == &imp; });
  if (entry == items.end()) return;
  // The handler may remove the item, which invalidates `entry`; this handle keeps the object alive
  // until the event is over.
  const ObjectHandle item = *entry;
  FireTrayItemActionEvent(item.Get(), static_cast<int64_t>(click));
}

// An item's destructor may add or remove others meanwhile.
void RemoveAllTrayItems() {
  const std::vector<ObjectHandle>& items = TrayList();
  // The count is taken again after `item` is released. If releasing the third of three items also
  // removes another, one is left, and min(2, 1) keeps the index in range. It falls by at least one
  // each time, so the loop ends even if items are added.
  for (size_t count = items.size(); count > 0; count = std::min(count - 1, items.size())) {
    const ObjectHandle item = items[count - 1];
    RemoveTrayItem(nullptr, item.Get());
  }
}

}  // namespace vell

using namespace vell;

void TrayItemInitializer(RuntimeObject* self) {
  TrayItemObject* record = DesktopTrayItemClass.GetDataIfInstance(self);
  if (!record) record = TrayItemClass.GetData(self);
  // No icon appears yet; that waits for AddTrayItem.
  if (record) record->imp = TrayItemImp::Create();
}

// Deleting the implementation takes the icon away.
void TrayItemFinalizer(RuntimeObject* self) {
  TrayItemObject* record = DesktopTrayItemClass.GetDataIfInstance(self);
  if (!record) record = TrayItemClass.GetData(self);
  if (record) record->imp.reset();
}

bool AddTrayItem(RuntimeObject*, RuntimeObject* item) {
  TrayItemImp* imp = ImpOf(item);
  if (!imp) return false;
  // Adding an item twice makes a second entry but no second icon, since Install keeps the one it
  // has.
  TrayList().emplace_back(item);
  return imp->Install();
}

void RemoveTrayItem(RuntimeObject*, RuntimeObject* item) {
  TrayItemImp* imp = ImpOf(item);
  if (!imp) return;
  imp->Remove();
  std::vector<ObjectHandle>& items = TrayList();
  const auto entry = std::ranges::find(items, item, &ObjectHandle::Get);
  if (entry == items.end()) return;
  // Moved out so that the reference is dropped only after the erase; a destructor that changes the
  // list would otherwise run in the middle of it.
  const ObjectHandle released = std::move(*entry);
  items.erase(entry);
}

RuntimeObject* TrayItemIconGetter(RuntimeObject* self, uint32_t) {
  const TrayItemImp* imp = ImpOrRaise(self);
  // The caller receives a reference of its own.
  return imp ? imp->GetIcon().Retain() : nullptr;
}

void TrayItemSetPicture(RuntimeObject* self, uint32_t, RuntimeObject* picture) {
  if (TrayItemImp* imp = ImpOrRaise(self)) imp->SetIcon(picture);
}

stringStorage* TrayItemHelpTagGetter(RuntimeObject* self, uint32_t) {
  const TrayItemImp* imp = ImpOrRaise(self);
  return imp ? imp->GetHelpTag().Retain() : nullptr;
}

void TrayItemSetHelpTag(RuntimeObject* self, uint32_t, stringStorage* helpTag) {
  if (TrayItemImp* imp = ImpOrRaise(self)) imp->SetHelpTag(string(helpTag));
}

void* TrayItemHandle(RuntimeObject* self, uint32_t) {
  const TrayItemImp* imp = ImpOrRaise(self);
  return imp ? imp->Handle() : nullptr;
}

void FireTrayItemActionEvent(RuntimeObject* self, int64_t code) {
  // An item whose implementation is gone fires nothing.
  if (ImpOrRaise(self)) kPressed.Fire(self, code);
}
