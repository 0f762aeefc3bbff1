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

MDIWindowObject& DataOf(RuntimeObject* self) { return *static_cast<MDIWindowObject*>(self); }

}  // namespace
}  // namespace vell

using namespace vell;

void MDIWindowConstructor(RuntimeObject* self) {
  MDIWindowObject& window = DataOf(self);
  window.minWidth = window.minHeight = kInitialMinimum;
  window.maxWidth = window.maxHeight = kInitialMaximum;
  window.visible = true;
}

void MDIWindowDestructor(RuntimeObject*) {}

int64_t MDIWindowMinWidthGetter(RuntimeObject* self) { return DataOf(self).minWidth; }

void MDIWindowMinWidthSetter(RuntimeObject* self, int64_t value) {
  DataOf(self).minWidth = static_cast<uint16_t>(value);
}

int64_t MDIWindowMinHeightGetter(RuntimeObject* self) { return DataOf(self).minHeight; }

void MDIWindowMinHeightSetter(RuntimeObject* self, int64_t value) {
  DataOf(self).minHeight = static_cast<uint16_t>(value);
}

int64_t MDIWindowMaxWidthGetter(RuntimeObject* self) { return DataOf(self).maxWidth; }

void MDIWindowMaxWidthSetter(RuntimeObject* self, int64_t value) {
  DataOf(self).maxWidth = static_cast<uint16_t>(value);
}

int64_t MDIWindowMaxHeightGetter(RuntimeObject* self) { return DataOf(self).maxHeight; }

void MDIWindowMaxHeightSetter(RuntimeObject* self, int64_t value) {
  DataOf(self).maxHeight = static_cast<uint16_t>(value);
}

int64_t MDIWindowPosGetter(RuntimeObject* self, uint32_t which) {
  return ToInteger(GetPosition(DataOf(self).frame, which));
}

void MDIWindowPosSetter(RuntimeObject* self, uint32_t which, int64_t value) {
  SetPosition(DataOf(self).frame, which, FromInteger(value));
}

bool MDIWindowVisibleGetter(RuntimeObject* self) { return DataOf(self).visible; }

void MDIWindowVisibleSetter(RuntimeObject* self, uint32_t, bool visible) {
  DataOf(self).visible = visible;
}

stringStorage* MDIWindowTitleGetter(RuntimeObject*) { return nullptr; }

void MDIWindowTitleSetter(RuntimeObject*, uint32_t, stringStorage*) {}

void* MDIWindowHandleGetter(RuntimeObject* self) { return DataOf(self).handle; }

void MDIWindowMaximize(RuntimeObject*) {}

void MDIWindowMinimize(RuntimeObject*) {}

void MDIWindowRestore(RuntimeObject*) {}
