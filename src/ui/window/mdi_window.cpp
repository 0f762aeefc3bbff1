#include "vell/mdi_window.h"

#include "core/object/class_decl.h"
#include "graphics/geometry/rect.h"
#include "ui/control/coordinates.h"
#include "vell/control.h"

namespace vell {
namespace {

constexpr uint16_t kInitialMinimum = 64;
constexpr uint16_t kInitialMaximum = 32000;

struct MDIWindowObject : RuntimeObject {
  Rect frame;
  uint16_t minWidth = 0;
  uint16_t minHeight = 0;
  uint16_t maxWidth = 0;
  uint16_t maxHeight = 0;
  bool visible = false;
  void* handle = nullptr;
};

ClassDecl<MDIWindowObject> MDIWindowClass("MDIWindow", nullptr,
                                          {"Open", "Resized", "Moved", "Minimize", "Maximize",
                                           "Restore"});
ClassDecl<MDIWindowObject> DesktopMDIWindowClass("DesktopMDIWindow", nullptr,
                                                 {"Opening", "Resized", "Moved", "Minimized",
                                                  "Maximized", "Restored"});

}  // namespace
}  // namespace vell

using namespace vell;

void MDIWindowConstructor(RuntimeObject* self) {
  MDIWindowObject* window = RecordOrRaise<MDIWindowObject>(self);
  if (!window) return;
  window->minWidth = window->minHeight = kInitialMinimum;
  window->maxWidth = window->maxHeight = kInitialMaximum;
  window->visible = true;
}

void MDIWindowDestructor(RuntimeObject*) {}

int64_t MDIWindowMinWidthGetter(RuntimeObject* self) {
  return GetField<&MDIWindowObject::minWidth>(self);
}

void MDIWindowMinWidthSetter(RuntimeObject* self, int64_t value) {
  SetField<&MDIWindowObject::minWidth>(self, static_cast<uint16_t>(value));
}

int64_t MDIWindowMinHeightGetter(RuntimeObject* self) {
  return GetField<&MDIWindowObject::minHeight>(self);
}

void MDIWindowMinHeightSetter(RuntimeObject* self, int64_t value) {
  SetField<&MDIWindowObject::minHeight>(self, static_cast<uint16_t>(value));
}

int64_t MDIWindowMaxWidthGetter(RuntimeObject* self) {
  return GetField<&MDIWindowObject::maxWidth>(self);
}

void MDIWindowMaxWidthSetter(RuntimeObject* self, int64_t value) {
  SetField<&MDIWindowObject::maxWidth>(self, static_cast<uint16_t>(value));
}

int64_t MDIWindowMaxHeightGetter(RuntimeObject* self) {
  return GetField<&MDIWindowObject::maxHeight>(self);
}

void MDIWindowMaxHeightSetter(RuntimeObject* self, int64_t value) {
  SetField<&MDIWindowObject::maxHeight>(self, static_cast<uint16_t>(value));
}

int64_t MDIWindowPosGetter(RuntimeObject* self, uint32_t which) {
  const MDIWindowObject* window = RecordOrRaise<MDIWindowObject>(self);
  return window ? ToInteger(GetPosition(window->frame, which)) : 0;
}

void MDIWindowPosSetter(RuntimeObject* self, uint32_t which, int64_t value) {
  if (MDIWindowObject* window = RecordOrRaise<MDIWindowObject>(self)) {
    SetPosition(window->frame, which, FromInteger(value));
  }
}

bool MDIWindowVisibleGetter(RuntimeObject* self) {
  return GetField<&MDIWindowObject::visible>(self);
}

void MDIWindowVisibleSetter(RuntimeObject* self, uint32_t, bool visible) {
  SetField<&MDIWindowObject::visible>(self, visible);
}

stringStorage* MDIWindowTitleGetter(RuntimeObject*) { return nullptr; }

void MDIWindowTitleSetter(RuntimeObject*, uint32_t, stringStorage*) {}

void* MDIWindowHandleGetter(RuntimeObject* self) {
  return GetField<&MDIWindowObject::handle>(self);
}

void MDIWindowMaximize(RuntimeObject*) {}

void MDIWindowMinimize(RuntimeObject*) {}

void MDIWindowRestore(RuntimeObject*) {}
