// The classes of pop-up menus and combo boxes, their events, and the making of their panes.
#include "ui/controls/popup_control.h"

#include <utility>

#include "base/saturate.h"
#include "base/scoped_flag.h"
#include "core/exception/raise.h"
#include "core/object/event.h"
#include "ui/control/line_list.h"
#include "ui/control/pane_creation.h"
#include "ui/gtk/entry_editor.h"
#include "ui/menus/menu_item.h"
#include "ui/pane/event_scope.h"
#include "vell/popup_menu.h"

namespace vell {

ClassDecl<ComboBoxControl> PopupMenuClass("PopupMenu", &RectControlClass,
                                          {"MouseDown", "MouseUp", "GotFocus", "LostFocus"});
ClassDecl<ComboBoxControl> DesktopPopupMenuClass("DesktopPopupMenu", &DesktopUIControlClass);

namespace {

ClassDecl<ComboBoxControl> ComboBoxClass("ComboBox", &PopupMenuClass, {"KeyDown"});
ClassDecl<ComboBoxControl> DesktopComboBoxClass("DesktopComboBox", &DesktopPopupMenuClass);

const Event<void()> kChange(PopupMenuClass, "Change");
const Event<void(RuntimeObject* item)> kSelectionChanged(DesktopPopupMenuClass, "SelectionChanged");
const Event<void()> kTextChanged(DesktopComboBoxClass, ComboBoxClass, "TextChanged");

// The handler gets the selected row as a menu item, so without one there is no event.
void FireSelectionChanged(ComboBoxControl& control, const PopupMenu& pane) {
  const int32_t row = pane.GetSelection();
  if (row == kNoRow || !kSelectionChanged.IsHandled(&control)) return;
  const ObjectHandle item = DesktopMenuItemClass.NewInstance();
  Menu* menu = MenuOf(item.Get());
  if (!menu) return;
  menu->SetText(pane.GetText());
  menu->SetTag(pane.GetRowTag(row).Get());
  menu->SetIndex(row);
  kSelectionChanged.Fire(&control, item.Get());
}

void FillNewPane(ComboBoxControl& control, PopupMenu& pane) {
  AdoptPane(control, pane);
  const EventScope scope(pane);
  pane.SetFont(GetControlFontStyle(control.mFont));
  for (const string& row : SplitLineList(std::exchange(control.mInitialValue, {})))
    pane.AddRow(row);
  if (pane.Entry() && pane.GetCount() > 0) control.mLastAddedRowIndex = pane.GetCount() - 1;
  pane.SetSelection(Saturate<int32_t>(control.mPendingSelection), PopupMenu::Report::kNo);
  control.Bind();
}

}  // namespace

RuntimePopupRouter::RuntimePopupRouter(RuntimeControl& control)
    : ControlRouter(control, PopupMenuClass) {}

void RuntimePopupRouter::SelectionChanged(PopupMenu& pane) {
  if (mIsReporting) return;
  auto& control = Control<ComboBoxControl>();
  const EventScope scope(pane);
  const ScopedFlag reporting(mIsReporting);
  // A selection from code has shown the row's text in a combo box first, and what its TextChanged
  // raised is offered before this report.
  HandOverPendingException();
  if (DesktopPopupMenuClass.IsInstance(&control)) {
    FireSelectionChanged(control, pane);
  } else {
    kChange.Fire(&control);
  }
  if (scope.Closed() || control.mDataReceivers.Receivers().empty()) return;
  // The receivers hear of it with nothing pending from the event, whose exception otherwise stays
  // with the caller.
  HandOverPendingException();
  NotifyDataReceivers(control.mDataReceivers);
}

// Only the classic class hears of the text that a selection from code puts into the entry.
void RuntimePopupRouter::TextChanged(PopupMenu& pane) {
  auto& control = Control<ComboBoxControl>();
  if (pane.IsChangingRows() && DesktopComboBoxClass.IsInstance(&control)) return;
  kTextChanged.Fire(&control);
}

}  // namespace vell

using namespace vell;

void PopupMenuCreatePane(RuntimeObject* self) {
  if (DesktopComboBoxClass.IsInstance(self) || ComboBoxClass.IsInstance(self)) {
    return ComboBoxCreatePane(self);
  }
  ComboBoxControl* control = RecordOrRaise<ComboBoxControl>(self);
  if (!control) return;
  FillNewPane(*control, *NewPopupMenuPane(PlaceOfControl(*control),
                                          &RouterOf<RuntimePopupRouter>(*control), *control));
}

void ComboBoxCreatePane(RuntimeObject* self) {
  ComboBoxControl* control = RecordOrRaise<ComboBoxControl>(self);
  if (!control) return;
  PopupMenu* pane =
      NewComboBoxPane(PlaceOfControl(*control), &RouterOf<RuntimePopupRouter>(*control), *control);
  pane->SetAutoComplete(control->mAutoComplete);
  pane->Entry()->SetHint(control->mHint);
  FillNewPane(*control, *pane);
}

void popupMenuDestructor(RuntimeObject* self) {
  if (auto* control = RecordOrRaise<ComboBoxControl>(self)) control->mDataReceivers.Clear();
}
