#include "vell/mdi_window.h"

#include "base/saturate.h"
#include "core/object/class_decl.h"
#include "graphics/geometry/rect.h"
#include "vell/control.h"

namespace vell {
namespace {

constexpr uint16_t kInitialMinimum = 64;
constexpr uint16_t kInitialMaximum = 32000;

struct MDIWindowObject : RuntimeObject {
  Rect frame;
  Rect unused;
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
  const Rect& frame = DataOf(self).frame;
  switch (which) {
    case kVellLeft: return Saturate<int64_t>(frame.left.value);
    case kVellTop: return Saturate<int64_t>(frame.top.value);
    case kVellWidth: return Saturate<int64_t>(frame.Width().value);
    case kVellHeight: return Saturate<int64_t>(frame.Height().value);
    default: return 0;
  }
}

void MDIWindowPosSetter(RuntimeObject* self, uint32_t which, int64_t value) {
  Rect& frame = DataOf(self).frame;
  const auto points = static_cast<double>(value);
  switch (which) {
    case kVellLeft: OffsetRect(frame, points - frame.left, 0); break;
    case kVellTop: OffsetRect(frame, 0, points - frame.top); break;
    case kVellWidth: frame.right = frame.left + points; break;
    case kVellHeight: frame.bottom = frame.top + points; break;
  }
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
