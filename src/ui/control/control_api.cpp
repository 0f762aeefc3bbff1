// The properties and methods of all controls that concern no other control.

#include "base/check.h"
#include "ui/control/runtime_control.h"
#include "ui/input/mouse_cursor.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/sub_pane.h"

using namespace vell;

namespace {

// The pane of an entry point's control, if it has one. Nil raises NilObjectException.
SubPane* PaneOf(RuntimeObject* self) {
  const RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  // Callers must expect null, both for a control that has no pane and where no record came back.
  return control ? control->mPane : nullptr;
}

void AcceptDataDrop(RuntimeObject* self, const string& type) {
  // Nothing is kept in the record, so the request reaches only a pane that exists at the time of
  // the call.
  if (SubPane* pane = PaneOf(self)) pane->AcceptDataDrop(type);
}

}  // namespace

// The getters that use GetField read the record and not the pane, so they can answer for a control
// that has no pane.
stringStorage* ControlNameGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mName>(self);
}

void ControlNameSetter(RuntimeObject* self, stringStorage* name) {
  SetField<&RuntimeControl::mName>(self, name);
}

int64_t ControlIndexGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mIndex>(self);
}

void ControlIndexSetter(RuntimeObject* self, int64_t index) {
  // Only the record changes here, and the window's table of members is not touched. When the
  // control closes, LeaveWindow looks it up by name and index, and renumbers the rest of the set
  // only if that key still leads to this control.
  SetField<&RuntimeControl::mIndex>(self, index);
}

bool controlAutoDeactivateGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mAutoDeactivate>(self);
}

void controlAutoDeactivateSetter(RuntimeObject* self, uint32_t, bool value) {
  // The record is set first and holds the value even without a pane. The pane is told only if
  // there is one. The setters for transparency and the tab stop work the same way.
  SetField<&RuntimeControl::mAutoDeactivate>(self, value);
  if (SubPane* pane = PaneOf(self)) pane->SetAutoDeactivate(value);
}

bool controlActiveGetter(RuntimeObject* self, uint32_t) {
  const SubPane* pane = PaneOf(self);
  // This state has no copy in the record, so a control without a pane is reported as inactive.
  return pane && pane->IsActive();
}

bool ControlTransparentGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mTransparent>(self);
}

void ControlTransparentSetter(RuntimeObject* self, uint32_t, bool transparent) {
  SetField<&RuntimeControl::mTransparent>(self, transparent);
  if (SubPane* pane = PaneOf(self)) pane->SetTransparent(transparent);
}

stringStorage* RectControlHelpTagGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mHelpTag>(self);
}

void controlHelpTagSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return;
  // The string is stored first, and the pane is then given the record's copy, so both start from
  // the same text.
  control->mHelpTag = string(text);
  if (control->mPane) control->mPane->SetHelpTag(control->mHelpTag);
}

RuntimeObject* RectControlMouseCursorGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mMouseCursor>(self);
}

void controlMouseCursorSetter(RuntimeObject* self, uint32_t, RuntimeObject* cursor) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return;
  // The pane only borrows the cursor, so it lets go of the old one first.
  if (control->mPane) control->mPane->SetMouseCursor(CursorOfObject(cursor));
  // Assigning the handle lets go of the old cursor object. If this came before the pane had
  // switched, and the handle was the last one, the pane would be left with a cursor that no longer
  // exists.
  control->mMouseCursor = ObjectHandle(cursor);
}

bool RectControlTabStopGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mTabStop>(self);
}

void ControlTabStopSetter(RuntimeObject* self, uint32_t, bool tabStop) {
  SetField<&RuntimeControl::mTabStop>(self, tabStop);
  if (SubPane* pane = PaneOf(self)) pane->SetTabStop(tabStop);
}

int64_t ControlTabIndexGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mTabIndex>(self);
}

void ControlTabIndexSetter(RuntimeObject* self, uint32_t, int64_t index) {
  SetField<&RuntimeControl::mTabIndex>(self, index);
  SubPane* pane = PaneOf(self);
  // A negative index is recorded, and the getter returns it, but the pane is not told and keeps
  // the place it had. Zero is a valid index and is applied.
  if (index >= 0 && pane) pane->ApplyTabIndex(index);
}

void RuntimeSetFocus(RuntimeObject* self) {
  SubPane* pane = PaneOf(self);
  if (!pane) return;
  // The scope opens before the focus moves and lasts until the function returns, so whatever
  // SetFocus sets off runs inside it. ClosePane wraps its work in the same way.
  EventScope scope(*pane);
  pane->SetFocus();
}

bool controlLockLeftGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mLockLeft>(self);
}

void controlLockLeftSetter(RuntimeObject* self, uint32_t, bool locked) {
  // The four lock setters change the record alone. No pane is told, so a new value moves or
  // resizes nothing by itself.
  SetField<&RuntimeControl::mLockLeft>(self, locked);
}

bool controlLockTopGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mLockTop>(self);
}

void controlLockTopSetter(RuntimeObject* self, uint32_t, bool locked) {
  SetField<&RuntimeControl::mLockTop>(self, locked);
}

bool controlLockRightGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mLockRight>(self);
}

void controlLockRightSetter(RuntimeObject* self, uint32_t, bool locked) {
  SetField<&RuntimeControl::mLockRight>(self, locked);
}

bool controlLockBottomGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeControl::mLockBottom>(self);
}

void controlLockBottomSetter(RuntimeObject* self, uint32_t, bool locked) {
  SetField<&RuntimeControl::mLockBottom>(self, locked);
}

void ControlAddMenuHandler(RuntimeObject* self, stringStorage* name, VellMenuHandler handler) {
  // Both arguments are tested before the record is fetched, because the record is used at once,
  // without a test for null.
  if (!VELL_CHECK(self) || !VELL_CHECK(name)) return;
  AddMenuHandler(RecordOrRaise<RuntimeControl>(self)->mMenuHandlers, string(name), handler);
}

void controlAcceptTextDrop(RuntimeObject* self) {
  // Text is registered under two types, each with its own call, and both go to the same pane.
  AcceptDataDrop(self, string("TEXT", kEncodingASCII));
  AcceptDataDrop(self, string("utxt", kEncodingASCII));
}

void controlAcceptPictureDrop(RuntimeObject* self) {
  AcceptDataDrop(self, string("PICT", kEncodingASCII));
}

void controlAcceptMacDataDrop(RuntimeObject* self, stringStorage* type) {
  AcceptDataDrop(self, string(type));
}

void controlAcceptFileDrop(RuntimeObject* self, stringStorage* fileType) {
  // File types go to the pane by a method of their own, apart from the data types that the other
  // drop methods register.
  if (SubPane* pane = PaneOf(self)) pane->AcceptFileDrop(string(fileType));
}
