/*
 * Joins radio group objects to their panes. Without a pane the record answers: the initial
 * captions give the count and mSelectedIndex the selection. Once there is a pane, it is asked
 * instead, since items and selection can change there without the record. Calls that insert,
 * remove or select in an existing pane hold an EventScope, because application code may run and
 * close it. A choice comes back through RadioGroupRouter as the SelectionChanged event.
 */
#include "vell/radio_group.h"

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "core/object/event.h"
#include "ui/control/control_router.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/radio_group.h"
#include "ui/pane/event_scope.h"
#include "values/array/array.h"

namespace vell {
namespace {

const Event<void(RuntimeObject* item)> kSelectionChanged(DesktopRadioGroupClass,
                                                         "SelectionChanged");

class RadioGroupRouter final : public ControlRouter<RadioGroupDelegate> {
 public:
  using ControlRouter::ControlRouter;

  void SelectionChanged(DesktopRadioGroup&, RuntimeObject* item) override {
    // The records and the focus are settled by now, and silent selections have been held back by
    // the group, so nothing is left to test.
    kSelectionChanged.Fire(&Control<DesktopRadioGroupControl>(), item);
  }
};

}  // namespace
}  // namespace vell

using namespace vell;

void DesktopRadioGroup_CreatePane(RuntimeObject* self) {
  DesktopRadioGroupControl* group = RecordOrRaise<DesktopRadioGroupControl>(self);
  if (!group) return;
  auto* pane =
      new DesktopRadioGroup(PlaceOfControl(*group), &RouterOf<RadioGroupRouter>(*group), *group);
  AdoptPane(*group, *pane);
  // The items must exist before an index can select one of them. The selection is silent, so
  // creating the pane neither fires the event nor moves the focus.
  pane->CreateInitialItems();
  pane->SetSelectedIndexSilently(Saturate<int32_t>(group->mSelectedIndex));
}

void DesktopRadioGroup_InitialValueSetter(RuntimeObject* self, RuntimeArray* captions) {
  DesktopRadioGroupControl* group = RecordOrRaise<DesktopRadioGroupControl>(self);
  if (!group || !captions) return;
  group->mInitialCaptions = ArrayToVector<string>(captions);
  DesktopRadioGroup* pane = group->Pane();
  if (!pane) return;

  const EventScope scope(*pane);
  // Items added one by one go too, as only the captions are built again.
  pane->RemoveAll();
  pane->CreateInitialItems();
  // Selects the index last set from code, not a later choice of the user. Unlike at creation, the
  // event fires for it, though the focus stays where it is.
  pane->SetSelectedIndex(Saturate<int32_t>(group->mSelectedIndex));
}

int64_t DesktopRadioGroup_Count(RuntimeObject* self) {
  const DesktopRadioGroupControl* group = RecordOrRaise<DesktopRadioGroupControl>(self);
  if (!group) return 0;
  return group->Pane() ? group->Pane()->Count() : std::ssize(group->mInitialCaptions);
}

RuntimeObject* DesktopRadioGroup_ItemAt(RuntimeObject* self, int64_t index) {
  DesktopRadioGroupControl* group = RecordOrRaise<DesktopRadioGroupControl>(self);
  if (!group) return nullptr;
  const DesktopRadioGroup* pane = group->Pane();
  // ItemAt only lends the item, so it is locked for the caller.
  return pane ? RuntimeLockObject(pane->ItemAt(index)) : nullptr;
}

void DesktopRadioGroup_Add(RuntimeObject* self, RuntimeObject* radio) {
  // The count is always one past the last index, which InsertAt takes as a request to append. With
  // three items that is index 3.
  DesktopRadioGroup_AddAt(self, DesktopRadioGroup_Count(self), radio);
}

void DesktopRadioGroup_AddAt(RuntimeObject* self, int64_t index, RuntimeObject* radio) {
  DesktopRadioGroupControl* group = RecordOrRaise<DesktopRadioGroupControl>(self);
  if (!group) return;
  if (!radio) return RaiseNilObjectException();
  DesktopRadioGroup* pane = group->Pane();
  if (!pane) return;
  // A selected button takes the focus, and the control that loses it may close the window.
  const EventScope scope(*pane);
  // False means that the group is unchanged, which is reported as an exception.
  if (pane->InsertAt(index, *RecordOrRaise<RadioControl>(radio))) return;
  RaiseExceptionWithMessage(InvalidArgumentExceptionClass,
                            "The DesktopRadioButton has already been added to the layout.");
}

void DesktopRadioGroup_RemoveRowAt(RuntimeObject* self, int64_t index) {
  DesktopRadioGroupControl* group = RecordOrRaise<DesktopRadioGroupControl>(self);
  if (!group) return;
  // RemoveAt uses the index unchecked, so it is tested here. With a count of 3, indexes 0 to 2
  // pass. The count comes from the pane or from the captions, whichever the removal below works
  // on.
  if (index < 0 || index >= DesktopRadioGroup_Count(self)) return RaiseOutOfBoundsException();
  if (DesktopRadioGroup* pane = group->Pane()) {
    const EventScope scope(*pane);
    return pane->RemoveAt(index);
  }
  // Without a pane each caption stands for an item to come, so removing one keeps that item from
  // being made.
  group->mInitialCaptions.erase(group->mInitialCaptions.begin() + index);
}

void DesktopRadioGroup_RemoveAllRows(RuntimeObject* self) {
  DesktopRadioGroupControl* group = RecordOrRaise<DesktopRadioGroupControl>(self);
  if (!group) return;
  // Cleared with or without a pane, so that no pane created later brings the old items back.
  group->mInitialCaptions.clear();
  DesktopRadioGroup* pane = group->Pane();
  if (!pane) return;
  const EventScope scope(*pane);
  pane->RemoveAll();
}

RuntimeObject* DesktopRadioGroup_SelectedItem(RuntimeObject* self) {
  DesktopRadioGroupControl* group = RecordOrRaise<DesktopRadioGroupControl>(self);
  if (!group) return nullptr;
  const DesktopRadioGroup* pane = group->Pane();
  return pane ? RuntimeLockObject(pane->SelectedItem()) : nullptr;
}

int64_t DesktopRadioGroup_SelectedIndexGetter(RuntimeObject* self) {
  const DesktopRadioGroupControl* group = RecordOrRaise<DesktopRadioGroupControl>(self);
  if (!group) return 0;
  // The user may have chosen another item since mSelectedIndex was set, so the pane is asked
  // first.
  return group->Pane() ? group->Pane()->SelectedIndex() : group->mSelectedIndex;
}

void DesktopRadioGroup_SelectedIndexSetter(RuntimeObject* self, int64_t index) {
  DesktopRadioGroupControl* group = RecordOrRaise<DesktopRadioGroupControl>(self);
  if (!group) return;
  // Kept in full, even when no item has this index yet. DesktopRadioGroup_CreatePane and
  // DesktopRadioGroup_InitialValueSetter apply it once they have made the items.
  group->mSelectedIndex = index;
  DesktopRadioGroup* pane = group->Pane();
  if (!pane) return;
  const EventScope scope(*pane);
  // A plain cast would turn 4294967296 into 0 and select the first item. Held at 2147483647, it
  // lies outside the items and changes nothing.
  pane->SetSelectedIndex(Saturate<int32_t>(index));
}

bool DesktopRadioGroup_HorizontalGetter(RuntimeObject* self) {
  return GetField<&DesktopRadioGroupControl::mHorizontal>(self);
}

void DesktopRadioGroup_HorizontalSetter(RuntimeObject* self, bool value) {
  DesktopRadioGroupControl* group = RecordOrRaise<DesktopRadioGroupControl>(self);
  if (!group) return;
  group->mHorizontal = value;
  // LayOutItems reads mHorizontal from the record, so the field is set first. The items keep their
  // panes and only move.
  if (DesktopRadioGroup* pane = group->Pane()) pane->LayOutItems();
}

// The group reads mFont twice: for the font of the items made from captions, and for measuring all
// items in LayOutItems.
VELL_FONT_PROPERTY(DesktopRadioGroupControl, name, DesktopRadioGroup_FontNameGetter,
                   DesktopRadioGroup_FontNameSetter)
VELL_FONT_PROPERTY(DesktopRadioGroupControl, size, DesktopRadioGroup_FontSizeGetter,
                   DesktopRadioGroup_FontSizeSetter)
VELL_FONT_PROPERTY(DesktopRadioGroupControl, unit, DesktopRadioGroup_FontUnitGetter,
                   DesktopRadioGroup_FontUnitSetter)
VELL_FONT_PROPERTY(DesktopRadioGroupControl, bold, DesktopRadioGroup_BoldGetter,
                   DesktopRadioGroup_BoldSetter)
VELL_FONT_PROPERTY(DesktopRadioGroupControl, italic, DesktopRadioGroup_ItalicGetter,
                   DesktopRadioGroup_ItalicSetter)
VELL_FONT_PROPERTY(DesktopRadioGroupControl, underline, DesktopRadioGroup_UnderlineGetter,
                   DesktopRadioGroup_UnderlineSetter)
