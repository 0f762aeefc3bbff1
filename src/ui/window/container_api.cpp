// The properties that a container has as a control. They are those of the control that stands for
// it.

#include <cstddef>

#include "base/bytes.h"
#include "base/check.h"
#include "ui/controls/canvas_control.h"
#include "vell/container.h"

using namespace vell;

namespace {

// Null for Nil and for a container that has no control. The functions below build on this: without
// a control most getters give zero, false or null, and setters do nothing.
EmbeddedWindowControl* ControlOf(RuntimeObject* self) {
  return self ? RecordOrRaise<RuntimeView>(self)->mEmbeddedControl : nullptr;
}

// T comes from the getter's return type, and T{} is the answer without a control. The getter's
// second argument is passed as 0.
template <typename T>
T Get(RuntimeObject* self, T (*getter)(RuntimeObject*, uint32_t)) {
  return ControlOf(self) ? getter(ControlOf(self), 0) : T{};
}

// T is deduced from the setter and from the value, and the two must agree exactly. An int passed
// to a setter that takes int64_t does not compile.
template <typename T>
void Set(RuntimeObject* self, void (*setter)(RuntimeObject*, uint32_t, T), T value) {
  if (ControlOf(self)) setter(ControlOf(self), 0, value);
}

// The flag is a member of CanvasControl, reached through the embedded control, which therefore has
// to derive from that class.
bool GetFlag(RuntimeObject* self, bool CanvasControl::*flag) {
  return ControlOf(self) && ControlOf(self)->*flag;
}

// Writes the field directly. No setter of the control runs, so anything that must follow a change
// has to be done elsewhere.
void SetFlag(RuntimeObject* self, bool CanvasControl::*flag, bool value) {
  if (ControlOf(self)) ControlOf(self)->*flag = value;
}

// Null without a control and, after a report, for a field that is not wholly inside its record.
template <typename T>
std::byte* FieldAt(RuntimeObject* self, size_t offset) {
  EmbeddedWindowControl* control = ControlOf(self);
  // The whole value has to fit: in a record of 800 bytes an int64_t may start at 792 at the
  // latest. The check covers the bounds only; that a field of type T lies at the offset is up to
  // the caller.
  if (!control || !VELL_CHECK(offset + sizeof(T) <= sizeof *control)) return nullptr;
  return reinterpret_cast<std::byte*>(control) + offset;
}

template <typename T>
T LoadField(RuntimeObject* self, size_t offset) {
  const std::byte* field = FieldAt<T>(self, offset);
  // Read as unaligned, because an offset counted in bytes need not suit the alignment of T.
  return field ? LoadUnaligned<T>(field) : T{};
}

}  // namespace

// The offset counts words of eight bytes here, unlike in the other pass-through functions, which
// count bytes: 3 means byte 24.
int64_t eWindowIntPassThroughGetter(RuntimeObject* self, uint32_t wordOffset) {
  return LoadField<int64_t>(self, wordOffset * sizeof(int64_t));
}

bool eWindowBoolPassThroughGetter(RuntimeObject* self, uint32_t byteOffset) {
  // Read as a number and compared with 0, since loading a byte other than 0 or 1 as a bool would
  // be undefined.
  return LoadField<uint8_t>(self, byteOffset) != 0;
}

void eWindowBoolPassThroughSetter(RuntimeObject* self, uint32_t byteOffset, bool value) {
  // Checked as a bool and stored as a bool, so the size tested is the size written.
  if (std::byte* field = FieldAt<bool>(self, byteOffset)) StoreUnaligned(field, value);
}

stringStorage* eWindowStringPassThroughGetter(RuntimeObject* self, uint32_t byteOffset) {
  // The field holds a pointer to the string. It passes through a string object so that Release
  // gives the caller a reference while the field keeps its own.
  return string(LoadField<stringStorage*>(self, byteOffset)).Release();
}

RuntimeObject* eWindowControlGetter(RuntimeObject* self, uint32_t) {
  return RuntimeLockObject(ControlOf(self));
}

RuntimeObject* eWindowContainingWindowGettter(RuntimeObject* self, uint32_t) {
  return Get(self, controlWindowGetter);
}

RuntimeObject* DesktopContainer_WindowGetter(RuntimeObject* self) {
  // Does not go through Get, so the null of a container without a control is passed on.
  return DesktopControl_WindowGetter(ControlOf(self));
}

// Kept in the view rather than in the control, so it can be set while there is no control yet.
void eWindowInitialParentSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  if (self) RecordOrRaise<RuntimeView>(self)->mInitialParentName = string(name);
}

// A desktop container has its own pair of parent functions. The class is tested first here and in
// the setter, so that both use the same pair for one object.
RuntimeObject* eWindowParentGetter(RuntimeObject* self, uint32_t) {
  if (!DesktopContainerClass.IsInstance(self)) return Get(self, ControlParentGetter);
  return ControlOf(self) ? DesktopUIControl_ParentGetter(ControlOf(self)) : nullptr;
}

void eWindowParentSetter(RuntimeObject* self, uint32_t, RuntimeObject* parent) {
  if (!DesktopContainerClass.IsInstance(self)) return Set(self, ControlParentSetter, parent);
  if (ControlOf(self)) DesktopUIControl_ParentSetter(ControlOf(self), parent);
}

// Without a control the answer is true, whereas the other flags read as false then. That is why
// this does not use Get.
bool eWindowTransparentGetter(RuntimeObject* self, uint32_t) {
  return !ControlOf(self) || ControlOf(self)->mTransparent;
}

void eWindowTransparentSetter(RuntimeObject* self, uint32_t, bool value) {
  Set(self, ControlTransparentSetter, value);
}

// A 0 may be the control's own answer or mean that there is no control; the same goes for the tab
// index.
int64_t eWindowTabPanelIndexGetter(RuntimeObject* self, uint32_t) {
  return Get(self, ControlTabPanelIndexGetter);
}

void eWindowTabPanelIndexSetter(RuntimeObject* self, uint32_t, int64_t page) {
  Set(self, ControlTabPanelIndexSetter, page);
}

int64_t eWindowTabIndexGetter(RuntimeObject* self, uint32_t) {
  return Get(self, ControlTabIndexGetter);
}

void eWindowTabIndexSetter(RuntimeObject* self, uint32_t, int64_t index) {
  Set(self, ControlTabIndexSetter, index);
}

stringStorage* eWindowHelpTagGetter(RuntimeObject* self, uint32_t) {
  return Get(self, RectControlHelpTagGetter);
}

void eWindowHelpTagSetter(RuntimeObject* self, uint32_t, stringStorage* text) {
  Set(self, controlHelpTagSetter, text);
}

bool eWindowTabStopGetter(RuntimeObject* self, uint32_t) {
  return Get(self, RectControlTabStopGetter);
}

void eWindowTabStopSetter(RuntimeObject* self, uint32_t, bool value) {
  Set(self, ControlTabStopSetter, value);
}

// False also when there is no control, so it does not prove that a control was disabled.
bool eWindowEnabledGetter(RuntimeObject* self, uint32_t) { return Get(self, controlEnabledGetter); }

void eWindowEnabledSetter(RuntimeObject* self, uint32_t, bool value) {
  Set(self, controlEnabledSetter, value);
}

bool eWindowAutoDeactivateGetter(RuntimeObject* self, uint32_t) {
  return Get(self, controlAutoDeactivateGetter);
}

void eWindowAutoDeactivateSetter(RuntimeObject* self, uint32_t, bool value) {
  Set(self, controlAutoDeactivateSetter, value);
}

// Each of the four lock properties is passed on by itself; setting one here does not touch the
// opposite side.
bool eWindowLockLeftGetter(RuntimeObject* self, uint32_t) {
  return Get(self, controlLockLeftGetter);
}

void eWindowLockLeftSetter(RuntimeObject* self, uint32_t, bool value) {
  Set(self, controlLockLeftSetter, value);
}

bool eWindowLockTopGetter(RuntimeObject* self, uint32_t) { return Get(self, controlLockTopGetter); }

void eWindowLockTopSetter(RuntimeObject* self, uint32_t, bool value) {
  Set(self, controlLockTopSetter, value);
}

bool eWindowLockRightGetter(RuntimeObject* self, uint32_t) {
  return Get(self, controlLockRightGetter);
}

void eWindowLockRightSetter(RuntimeObject* self, uint32_t, bool value) {
  Set(self, controlLockRightSetter, value);
}

bool eWindowLockBottomGetter(RuntimeObject* self, uint32_t) {
  return Get(self, controlLockBottomGetter);
}

void eWindowLockBottomSetter(RuntimeObject* self, uint32_t, bool value) {
  Set(self, controlLockBottomSetter, value);
}

// From here on the properties are plain flags of CanvasControl, read and written in place by
// GetFlag and SetFlag rather than through functions of the control.
bool eWindowAcceptFocusGetter(RuntimeObject* self, uint32_t) {
  return GetFlag(self, &CanvasControl::mAcceptFocus);
}

void eWindowAcceptFocusSetter(RuntimeObject* self, uint32_t, bool value) {
  SetFlag(self, &CanvasControl::mAcceptFocus, value);
}

bool eWindowAcceptTabsGetter(RuntimeObject* self, uint32_t) {
  return GetFlag(self, &CanvasControl::mAcceptTabs);
}

void eWindowAcceptTabsSetter(RuntimeObject* self, uint32_t, bool value) {
  SetFlag(self, &CanvasControl::mAcceptTabs, value);
}

bool eWindowUseFocusRingGetter(RuntimeObject* self, uint32_t) {
  return GetFlag(self, &CanvasControl::mUseFocusRing);
}

void eWindowUseFocusRingSetter(RuntimeObject* self, uint32_t, bool value) {
  SetFlag(self, &CanvasControl::mUseFocusRing, value);
}

bool eWindowEraseBackgroundGetter(RuntimeObject* self, uint32_t) {
  return GetFlag(self, &CanvasControl::mEraseBackground);
}

void eWindowEraseBackgroundSetter(RuntimeObject* self, uint32_t, bool value) {
  SetFlag(self, &CanvasControl::mEraseBackground, value);
}

bool eWindowDoubleBufferGetter(RuntimeObject* self, uint32_t) {
  return GetFlag(self, &CanvasControl::mDoubleBuffer);
}

// As with the flags above, a value set while there is no control is dropped and not applied later.
void eWindowDoubleBufferSetter(RuntimeObject* self, uint32_t, bool value) {
  SetFlag(self, &CanvasControl::mDoubleBuffer, value);
}
