#include <cmath>

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "core/object/class_decl.h"
#include "ui/window/screen.h"
#include "vell/screen.h"

namespace vell {
namespace {

struct ScreenObject : RuntimeObject {
  ScreenInfo info;
};

ClassDecl<ScreenObject> ScreenClass("Screen");
ClassDecl<ScreenObject> DesktopDisplayClass("DesktopDisplay");

RuntimeObject* MakeScreenObject(const ClassDecl<ScreenObject>& decl) {
  ObjectHandle screen = decl.NewInstance();
  if (screen) decl.GetData(screen)->info = ReadScreen();
  return screen.Release();
}

// Nil raises NilObjectException, and reads as a screen of zeros.
ScreenInfo InfoOf(RuntimeObject* self) {
  const ScreenObject* screen = RecordOrRaise<ScreenObject>(self);
  return screen ? screen->info : ScreenInfo{};
}

// A fractional scale factor can leave an edge between two points.
int64_t Nearest(Points length) { return Saturate<int64_t>(std::round(length.value)); }

}  // namespace
}  // namespace vell

using namespace vell;

int64_t getScreenCount() { return CountScreens(); }

RuntimeObject* getScreen(int64_t index) {
  if (index >= 0 && index < CountScreens()) return MakeScreenObject(ScreenClass);
  RaiseFrameworkException(OutOfBoundsExceptionClass);
  return nullptr;
}

RuntimeObject* DesktopDisplay_DisplayAt(int64_t) { return MakeScreenObject(DesktopDisplayClass); }

int64_t screenLeftGetter(RuntimeObject* self) { return Nearest(InfoOf(self).bounds.left); }

int64_t screenTopGetter(RuntimeObject* self) { return Nearest(InfoOf(self).bounds.top); }

int64_t screenWidthGetter(RuntimeObject* self) { return Nearest(InfoOf(self).bounds.Width()); }

int64_t screenHeightGetter(RuntimeObject* self) { return Nearest(InfoOf(self).bounds.Height()); }

int64_t ScreenAvailableLeftGetter(RuntimeObject* self) {
  return Nearest(InfoOf(self).available.left);
}

int64_t ScreenAvailableTopGetter(RuntimeObject* self) {
  return Nearest(InfoOf(self).available.top);
}

int64_t ScreenAvailableWidthGetter(RuntimeObject* self) {
  return Nearest(InfoOf(self).available.Width());
}

int64_t ScreenAvailableHeightGetter(RuntimeObject* self) {
  return Nearest(InfoOf(self).available.Height());
}

int32_t screenDepthGetter(RuntimeObject* self) { return InfoOf(self).depth; }

double ScreenScaleFactorGetter(RuntimeObject* self) { return InfoOf(self).scaleFactor; }
