/*
 * Implements the entry points of toolbar items, buttons and control items. An item's record owns a
 * ToolItemImp, which ToolItemInitializer makes to suit the item's class and ToolItemFinalizer
 * destroys. The other entry points reach it through ItemOrRaise, and ButtonOf or ControlItemOf
 * narrow it to its kind; getters give null, zero or false when that fails. Setters store the new
 * value first, and those that toolbars have to show then either have the item built again through
 * ChangeAndRefresh or update the panes in place through ForEachPaneShowing.
 */
#include <memory>

#include "core/object/class_decl.h"
#include "ui/controls/toolbar_items.h"
#include "vell/toolbar.h"

namespace vell {
namespace {

struct ToolItemObject : RuntimeObject {
  std::unique_ptr<ToolItemImp> imp;  // from the initializer to the finalizer
};

// These declarations form three separate trees, with ToolItem, DesktopToolbarItem and _ToolControl
// at their roots. A new class outside them must be added to the roots in ItemRecordOf, or its
// items will have no record there.
ClassDecl<ToolItemObject> ToolItemClass("ToolItem");
ClassDecl<ToolItemObject> ToolbarItemClass("ToolbarItem", &ToolItemClass);
ClassDecl<ToolItemObject> DesktopToolbarItemClass("DesktopToolbarItem");
ClassDecl<ToolItemObject> ToolButtonClass("ToolButton", &ToolItemClass);
ClassDecl<ToolItemObject> ToolbarButtonClass("ToolbarButton", &ToolbarItemClass);
ClassDecl<ToolItemObject> DesktopToolbarButtonClass("DesktopToolbarButton",
                                                    &DesktopToolbarItemClass);
ClassDecl<ToolItemObject> ToolControlClass("_ToolControl");

ToolItemObject* ItemRecordOf(RuntimeObject* item) {
  for (const ClassDecl<ToolItemObject>* root :
       {&ToolItemClass, &DesktopToolbarItemClass, &ToolControlClass}) {
    // Asking the root is enough for the classes below it: a ToolbarButton is found through
    // ToolbarItem and ToolItem.
    if (ToolItemObject* record = root->GetDataIfInstance(item)) return record;
  }
  return nullptr;
}

std::unique_ptr<ToolItemImp> NewImp(RuntimeObject& item) {
  // ToolbarButton has to be named by itself, since it descends from ToolbarItem and not from
  // ToolButton. A button class left out here would get a plain item, and ButtonOf would then give
  // null for it.
  if (DesktopToolbarButtonClass.IsInstance(&item) || ToolButtonClass.IsInstance(&item) ||
      ToolbarButtonClass.IsInstance(&item)) {
    return std::make_unique<ToolButtonImp>(item);
  }
  if (ToolControlClass.IsInstance(&item)) return std::make_unique<ToolControlImp>(item);
  return std::make_unique<ToolItemImp>(item);
}

// An entry point's item. Nil raises NilObjectException; it and an item without an implementation
// give null.
ToolItemImp* ItemOrRaise(RuntimeObject* self) {
  // Only nil raises. An object that is no toolbar item, or one whose implementation is gone,
  // quietly gives null.
  if (self) return ToolItemImpOf(self);
  RaiseNilObjectException();
  return nullptr;
}

// Null can mean nil, for which the exception has been raised, an item without an implementation,
// or an item of another kind; the last two raise nothing.
ToolButtonImp* ButtonOf(RuntimeObject* item) {
  ToolItemImp* imp = ItemOrRaise(item);
  return imp ? imp->AsButton() : nullptr;
}

ToolControlImp* ControlItemOf(RuntimeObject* item) {
  ToolItemImp* imp = ItemOrRaise(item);
  return imp ? imp->AsControl() : nullptr;
}

// A change that every toolbar shows by building the item again. An item without an
// implementation changes nothing, and is looked for all the same.
template <typename Imp, typename Change>
void ChangeAndRefresh(RuntimeObject* item, Imp* imp, Change change) {
  // The change must come before the refresh, because the toolbars build the new widget from the
  // stored properties.
  if (imp) change(*imp);
  RefreshToolItem(item);
}

}  // namespace

ToolItemImp* ToolItemImpOf(RuntimeObject* item) {
  ToolItemObject* record = ItemRecordOf(item);
  return record ? record->imp.get() : nullptr;
}

}  // namespace vell

using namespace vell;

void ToolItemInitializer(RuntimeObject* self) {
  // The object's class decides the kind once and for all, as an implementation's kind is constant.
  if (ToolItemObject* record = ItemRecordOf(self)) record->imp = NewImp(*self);
}

void ToolItemFinalizer(RuntimeObject* self) {
  // The record itself stays, so a later lookup finds it with an empty pointer and gets null. The
  // strings and handles that the implementation held go with it.
  if (ToolItemObject* record = ItemRecordOf(self)) record->imp.reset();
}

stringStorage* ToolItemCaptionGetter(RuntimeObject* self) {
  const ToolItemImp* imp = ItemOrRaise(self);
  // The item keeps its reference, and the caller gets one of its own.
  return imp ? imp->Caption().Retain() : nullptr;
}

void ToolItemCaptionSetter(RuntimeObject* self, stringStorage* caption) {
  ChangeAndRefresh(self, ItemOrRaise(self),
                   [&](ToolItemImp& imp) { imp.SetCaption(string(caption)); });
}

stringStorage* ToolItemHelpTagGetter(RuntimeObject* self) {
  const ToolItemImp* imp = ItemOrRaise(self);
  return imp ? imp->HelpTag().Retain() : nullptr;
}

void ToolItemHelpTagSetter(RuntimeObject* self, stringStorage* helpTag) {
  ChangeAndRefresh(self, ItemOrRaise(self),
                   [&](ToolItemImp& imp) { imp.SetHelpTag(string(helpTag)); });
}

stringStorage* ToolItemNameGetter(RuntimeObject* self) {
  const ToolItemImp* imp = ItemOrRaise(self);
  return imp ? imp->Name().Retain() : nullptr;
}

void ToolItemNameSetter(RuntimeObject* self, stringStorage* name) {
  // The name is stored without a refresh, so the widgets in the toolbars are left alone.
  if (ToolItemImp* imp = ItemOrRaise(self)) imp->SetName(string(name));
}

RuntimeObject* ToolItemTagGetter(RuntimeObject* self) {
  const ToolItemImp* imp = ItemOrRaise(self);
  return imp ? imp->Tag().Retain() : nullptr;
}

void ToolItemTagSetter(RuntimeObject* self, RuntimeObject* tag) {
  if (ToolItemImp* imp = ItemOrRaise(self)) imp->SetTag(tag);
}

bool ToolItemEnabledGetter(RuntimeObject* self) {
  const ToolItemImp* imp = ItemOrRaise(self);
  return imp && imp->IsEnabled();
}

void ToolItemEnabledSetter(RuntimeObject* self, bool enabled) {
  ChangeAndRefresh(self, ItemOrRaise(self), [&](ToolItemImp& imp) { imp.SetEnabled(enabled); });
}

// Nothing is left to do for a button, as ToolItemInitializer has NewImp make its implementation
// and ToolItemFinalizer drops it.
void ToolButtonInitializer(RuntimeObject*) {}
void ToolButtonFinalizer(RuntimeObject*) {}

int32_t ToolButtonStyleGetter(RuntimeObject* self) {
  const ToolButtonImp* button = ButtonOf(self);
  // This is the number as it was set, not the style it amounts to: 9 reads back as 9, although
  // StyleKind treats it as a push button.
  return button ? button->Style() : 0;
}

void ToolButtonStyleSetter(RuntimeObject* self, int32_t style) {
  ChangeAndRefresh(self, ButtonOf(self), [&](ToolButtonImp& button) { button.SetStyle(style); });
}

bool ToolButtonPushedGetter(RuntimeObject* self) {
  const ToolButtonImp* button = ButtonOf(self);
  return button && button->IsPushed();
}

// A toggle that a toolbar shows turns there, and reports it; any other button is built with it.
void ToolButtonPushedSetter(RuntimeObject* self, bool pushed) {
  ToolButtonImp* button = ButtonOf(self);
  if (!button) return;
  button->SetPushed(pushed);
  if (button->StyleKind() != ToolButtonStyle::kToggle) return;
  // Turning the toggle in a pane reports it, and the handler may let go of the item; the handle
  // keeps the object, and with it the button, until the loop is over.
  const ObjectHandle keepAlive(self);
  ForEachPaneShowing(*button, [button](ToolbarImp& pane) {
    // The state is read again for each pane, so if a handler sets it anew in the meantime, the
    // panes that follow get the newer state.
    pane.SetPushed(*button, button->IsPushed());
    return true;
  });
}

RuntimeObject* ToolButtonIconGetter(RuntimeObject* self) {
  const ToolButtonImp* button = ButtonOf(self);
  return button ? button->Icon().Retain() : nullptr;
}

// A drop-down button changes its icon in place, in every toolbar; any other is built again.
void ToolButtonIconSetter(RuntimeObject* self, RuntimeObject* picture) {
  ToolButtonImp* button = ButtonOf(self);
  // The same picture again costs no rebuild. Without a button the call goes on to
  // ChangeAndRefresh, which takes a null implementation.
  if (button && button->Icon().Get() == picture) return;
  if (!button || !button->IsDropDown()) {
    return ChangeAndRefresh(self, button, [&](ToolButtonImp& imp) { imp.SetIcon(picture); });
  }
  // Stored as well as sent to the panes, so that a toolbar that builds the item later has the icon
  // too.
  button->SetIcon(picture);
  ForEachPaneShowing(*button, [button, picture](ToolbarImp& pane) {
    pane.SetIcon(*button, picture);
    return true;
  });
}

RuntimeObject* ToolButtonDropDownMenuGetter(RuntimeObject* self) {
  const ToolButtonImp* button = ButtonOf(self);
  return button ? button->DropDownMenu().Retain() : nullptr;
}

void ToolButtonDropDownMenuSetter(RuntimeObject* self, RuntimeObject* menu) {
  ToolButtonImp* button = ButtonOf(self);
  if (!button) return;
  button->SetDropDownMenu(menu);
  // Any other style just keeps the menu. If the style later becomes 3, ToolButtonStyleSetter has
  // the item built again, and the menu is there to be used.
  if (!button->IsDropDown()) return;
  ForEachPaneShowing(*button, [button](ToolbarImp& pane) {
    pane.SetDropDownMenu(*button, button->DropDownMenu().Get());
    return true;
  });
}

// As with buttons, NewImp has already made the implementation for this class.
void ToolControlInitializer(RuntimeObject*) {}
void ToolControlFinalizer(RuntimeObject*) {}

RuntimeObject* ToolControlControlGetter(RuntimeObject* self) {
  const ToolControlImp* item = ControlItemOf(self);
  // Null stands both for an item that shows no control and for an object that is no control item.
  return item ? item->Control().Retain() : nullptr;
}

void ToolControlControlSetter(RuntimeObject* self, RuntimeObject* control) {
  ChangeAndRefresh(self, ControlItemOf(self),
                   [&](ToolControlImp& item) { item.SetControl(control); });
}
