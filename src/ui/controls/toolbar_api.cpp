/*
 * Keeps a toolbar's list of items and mirrors it in the toolbar's pane. The list in the control is
 * what counts: it can be filled before a pane exists, and a new pane is loaded from it. Later
 * insertions and removals change both at the same index, so positions in the two stay equal.
 * Clicks and menu choices travel the other way, from the pane through the router to the
 * application's events. A global list of toolbars lets a changed item find the panes that show it.
 */
#include "vell/toolbar.h"

#include <algorithm>
#include <vector>

#include "core/object/event.h"
#include "ui/control/control_router.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/toolbar_items.h"
#include "ui/menus/menu.h"
#include "vell/exception.h"

namespace vell {
namespace {

struct ToolbarControl : RuntimeControl {
  // Null until a pane is adopted, so callers test the result. The cast is unchecked and relies on
  // ToolbarCreatePane adopting a ToolbarImp.
  ToolbarImp* Pane() const { return static_cast<ToolbarImp*>(mPane); }

  // Each entry holds a reference, and an item may stand more than once.
  std::vector<ObjectHandle> mItems;
};

ClassDecl<ToolbarControl> ToolbarClass("Toolbar", &RectControlClass);
ClassDecl<ToolbarControl> DesktopToolbarClass("DesktopToolbar", &DesktopUIControlClass);

const Event<void(RuntimeObject* item)> kPressed(DesktopToolbarClass, "Pressed", ToolbarClass,
                                                "Action");
const Event<void(RuntimeObject* item, RuntimeObject* entry)> kMenuItemSelected(
    DesktopToolbarClass, "MenuItemSelected", ToolbarClass, "DropDownMenuAction");

class ToolbarRouter final : public ControlRouter<ToolbarDelegate> {
 public:
  explicit ToolbarRouter(RuntimeControl& control) : ControlRouter(control) {}

  void ItemPressed(ToolbarImp&, ToolItemImp& item) override {
    kPressed.Fire(&Control<ToolbarControl>(), &item.GetObject());
  }

  void DropDownChosen(ToolbarImp&, ToolItemImp& item, Menu& entry) override {
    kMenuItemSelected.Fire(&Control<ToolbarControl>(), &item.GetObject(), entry.GetOwner());
  }
};

// Every toolbar that has had a pane and lives, in the order in which they got their first panes.
// It holds no references: a toolbar leaves it when it is finalized.
std::vector<ToolbarControl*>& ToolbarList() {
  // Allocated once and never freed, so no destructor runs at exit and a toolbar finalized late can
  // still leave the list.
  static auto& sToolbars = *new std::vector<ToolbarControl*>;
  return sToolbars;
}

ToolbarControl* ToolbarOf(RuntimeObject* self) {
  ToolbarControl* toolbar = DesktopToolbarClass.GetDataIfInstance(self);
  return toolbar ? toolbar : ToolbarClass.GetDataIfInstance(self);
}

// For the entry points, whose object the compiler vouches for.
ToolbarControl* ToolbarOrRaise(RuntimeObject* self) {
  if (self) return ToolbarOf(self);
  RaiseNilObjectException();
  return nullptr;
}

// Compares object identity. With the items A, B, A, looking for A gives 0 and the later place is
// not found.
int64_t FirstPositionOf(const ToolbarControl& toolbar, const RuntimeObject* item) {
  const auto entry = std::ranges::find(toolbar.mItems, item, &ObjectHandle::Get);
  return entry == toolbar.mItems.end() ? -1 : entry - toolbar.mItems.begin();
}

// A copy to walk while handlers run, which keeps the toolbars alive.
std::vector<Handle<ToolbarControl>> SnapshotOfToolbars() {
  std::vector<Handle<ToolbarControl>> toolbars;
  for (ToolbarControl* toolbar : ToolbarList()) toolbars.emplace_back(toolbar);
  return toolbars;
}

}  // namespace

void ForEachPaneShowing(const ToolItemImp& item, const std::function<bool(ToolbarImp&)>& visit) {
  for (const Handle<ToolbarControl>& toolbar : SnapshotOfToolbars()) {
    // Read at its turn rather than in the snapshot, since an earlier visit may have closed this
    // pane or taken the item out of it.
    ToolbarImp* pane = toolbar->Pane();
    if (pane && pane->PositionOf(item) >= 0 && !visit(*pane)) return;
  }
}

void RefreshToolItem(RuntimeObject* item) {
  if (!item) return;
  // The removal below drops the toolbar's reference, which may be the last one before the item is
  // inserted again.
  const ObjectHandle keepAlive(item);
  for (const Handle<ToolbarControl>& toolbar : SnapshotOfToolbars()) {
    const int64_t position = FirstPositionOf(*toolbar, item);
    if (position < 0) continue;
    ToolbarRemoveItem(toolbar.Get(), position);
    ToolbarInsertItem(toolbar.Get(), position, item);
  }
}

}  // namespace vell

using namespace vell;

void ToolbarInitializer(RuntimeObject* self) {
  if (ToolbarControl* toolbar = ToolbarOf(self)) toolbar->mItems.clear();
}

void ToolbarFinalizer(RuntimeObject* self) {
  ToolbarControl* toolbar = ToolbarOf(self);
  if (!toolbar) return;
  std::erase(ToolbarList(), toolbar);
  // The items are released on return, when the toolbar has left the global list and its own list
  // is empty.
  const std::vector<ObjectHandle> released = std::move(toolbar->mItems);
  toolbar->mItems.clear();
}

void ToolbarCreatePane(RuntimeObject* self) {
  ToolbarControl* toolbar = ToolbarOrRaise(self);
  if (!toolbar) return;
  toolbar->mLockLeft = toolbar->mLockTop = toolbar->mLockRight = true;
  ToolbarImp* pane =
      ToolbarImp::Create(PlaceOfControl(*toolbar), &RouterOf<ToolbarRouter>(*toolbar));
  AdoptPane(*toolbar, *pane);
  // A toolbar may get a pane more than once. It keeps its first place in the list, and a second
  // entry would have it visited twice.
  if (std::ranges::find(ToolbarList(), toolbar) == ToolbarList().end()) {
    ToolbarList().push_back(toolbar);
  }
  // The result needs no null test: an object enters the list only after ToolItemImpOf has accepted
  // it.
  for (const ObjectHandle& item : toolbar->mItems) pane->AppendItem(*ToolItemImpOf(item.Get()));
}

void ToolbarAppendItem(RuntimeObject* self, RuntimeObject* item) {
  ToolbarControl* toolbar = ToolbarOrRaise(self);
  ToolItemImp* imp = ToolItemImpOf(item);
  if (!toolbar || !imp) return;
  toolbar->mItems.emplace_back(item);
  if (ToolbarImp* pane = toolbar->Pane()) pane->AppendItem(*imp);
}

void ToolbarInsertItem(RuntimeObject* self, int64_t index, RuntimeObject* item) {
  ToolbarControl* toolbar = ToolbarOrRaise(self);
  ToolItemImp* imp = ToolItemImpOf(item);
  if (!toolbar || !imp || index < 0) return;
  // An index past the end appends: 7 with three items becomes 3. Negative ones have returned
  // already, so the unsigned comparison is exact.
  const size_t position = std::min<uint64_t>(index, toolbar->mItems.size());
  toolbar->mItems.emplace(toolbar->mItems.begin() + position, item);
  if (ToolbarImp* pane = toolbar->Pane()) pane->InsertItem(position, *imp);
}

void ToolbarRemoveItem(RuntimeObject* self, int64_t index) {
  ToolbarControl* toolbar = ToolbarOrRaise(self);
  if (!toolbar || index < 0 || index >= std::ssize(toolbar->mItems)) return;
  if (ToolbarImp* pane = toolbar->Pane()) pane->RemoveItemAt(index);
  // Holds the reference until return, so that whatever the item's release sets off finds the entry
  // gone from both pane and list.
  const ObjectHandle released = std::move(toolbar->mItems[index]);
  toolbar->mItems.erase(toolbar->mItems.begin() + index);
}

RuntimeObject* ToolbarGetItem(RuntimeObject* self, int64_t index) {
  const ToolbarControl* toolbar = ToolbarOrRaise(self);
  if (!toolbar || index < 0 || index >= std::ssize(toolbar->mItems)) return nullptr;
  // The caller gets a reference of its own, which outlasts the item's removal from the toolbar.
  return toolbar->mItems[index].Retain();
}

int64_t ToolbarItemCount(RuntimeObject* self) {
  const ToolbarControl* toolbar = ToolbarOrRaise(self);
  return toolbar ? std::ssize(toolbar->mItems) : 0;
}
