// The properties and methods of all controls that concern no other control.

#include "base/check.h"
#include "ui/control/runtime_control.h"
#include "ui/input/mouse_cursor.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/sub_pane.h"

using namespace vell;

namespace {

SubPane* PaneOf(RuntimeObject* self) { return RecordOf(self).mPane; }

void AcceptDataDrop(RuntimeObject* self, const string& type) {
  if (SubPane* pane = PaneOf(self)) pane->AcceptDataDrop(type);
}

}  // namespace

stringStorage* ControlNameGetter(RuntimeObject* self, uint32_t) {
  return RecordOf(self).mName.Retain();
}

void ControlNameSetter(RuntimeObject* self, stringStorage* name) {
  RecordOf(self).mName = string(name);
}

int64_t ControlIndexGetter(RuntimeObject* self, uint32_t) { return RecordOf(self).mIndex; }
void ControlIndexSetter(RuntimeObject* self, int64_t index) { RecordOf(self).mIndex = index; }

bool controlAutoDeactivateGetter(RuntimeObject* self, uint32_t) {
  return RecordOf(self).mAutoDeactivate;
}

void controlAutoDeactivateSetter(RuntimeObject* self, uint32_t, bool value) {
  RecordOf(self).mAutoDeactivate = value;
  if (SubPane* pane = PaneOf(self)) pane->SetAutoDeactivate(value);
}

bool controlActiveGetter(RuntimeObject* self, uint32_t) {
  return PaneOf(self) && PaneOf(self)->IsActive();
}

bool ControlTransparentGetter(RuntimeObject* self, uint32_t) { return RecordOf(self).mTransparent; }

void ControlTransparentSetter(RuntimeObject* self, uint32_t, bool transparent) {
  RecordOf(self).mTransparent = transparent;
  if (SubPane* pane = PaneOf(self)) pane->SetTransparent(transparent);
}

stringStorage* RectControlHelpTagGetter(RuntimeObject* self, uint32_t) {
  return RecordOf(self).mHelpTag.Retain();
}

void controlHelpTagSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  RuntimeControl& control = RecordOf(self);
  control.mHelpTag = string(text);
  if (control.mPane) control.mPane->SetHelpTag(control.mHelpTag);
}

RuntimeObject* RectControlMouseCursorGetter(RuntimeObject* self, uint32_t) {
  return RecordOf(self).mMouseCursor.Retain();
}

void controlMouseCursorSetter(RuntimeObject* self, uint32_t, RuntimeObject* cursor) {
  RuntimeControl& control = RecordOf(self);
  // The pane only borrows the cursor, so it lets go of the old one first.
  if (control.mPane) control.mPane->SetMouseCursor(CursorOfObject(cursor));
  control.mMouseCursor = ObjectHandle(cursor);
}

bool RectControlTabStopGetter(RuntimeObject* self, uint32_t) { return RecordOf(self).mTabStop; }

void ControlTabStopSetter(RuntimeObject* self, uint32_t, bool tabStop) {
  RecordOf(self).mTabStop = tabStop;
  if (SubPane* pane = PaneOf(self)) pane->SetTabStop(tabStop);
}

int64_t ControlTabIndexGetter(RuntimeObject* self, uint32_t) { return RecordOf(self).mTabIndex; }

void ControlTabIndexSetter(RuntimeObject* self, uint32_t, int64_t index) {
  RecordOf(self).mTabIndex = index;
  if (index >= 0 && PaneOf(self)) PaneOf(self)->ApplyTabIndex(index);
}

void RuntimeSetFocus(RuntimeObject* self) {
  SubPane* pane = PaneOf(self);
  if (!pane) return;
  EventScope scope(*pane);
  pane->SetFocus();
}

bool controlLockLeftGetter(RuntimeObject* self, uint32_t) { return RecordOf(self).mLockLeft; }

void controlLockLeftSetter(RuntimeObject* self, uint32_t, bool locked) {
  RecordOf(self).mLockLeft = locked;
}

bool controlLockTopGetter(RuntimeObject* self, uint32_t) { return RecordOf(self).mLockTop; }

void controlLockTopSetter(RuntimeObject* self, uint32_t, bool locked) {
  RecordOf(self).mLockTop = locked;
}

bool controlLockRightGetter(RuntimeObject* self, uint32_t) { return RecordOf(self).mLockRight; }

void controlLockRightSetter(RuntimeObject* self, uint32_t, bool locked) {
  RecordOf(self).mLockRight = locked;
}

bool controlLockBottomGetter(RuntimeObject* self, uint32_t) { return RecordOf(self).mLockBottom; }

void controlLockBottomSetter(RuntimeObject* self, uint32_t, bool locked) {
  RecordOf(self).mLockBottom = locked;
}

void ControlAddMenuHandler(RuntimeObject* self, stringStorage* name, VellMenuHandler handler) {
  if (!VELL_CHECK(self) || !VELL_CHECK(name)) return;
  AddMenuHandler(RecordOf(self).mMenuHandlers, string(name), handler);
}

void controlAcceptTextDrop(RuntimeObject* self) {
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
  if (SubPane* pane = PaneOf(self)) pane->AcceptFileDrop(string(fileType));
}
