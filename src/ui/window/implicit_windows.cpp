#include "ui/window/implicit_windows.h"

#include "ui/window/runtime_view.h"
#include "vell/window.h"

namespace vell {
namespace {

// By class name. Nil marks a class whose instance was asked for and is about to be made.
auto& sImplicitWindows = *new StringMap<ViewHandle>;

string ClassNameOf(const RuntimeView& window) {
  return string(window.classPtr->name, kEncodingUTF8);
}

}  // namespace

void OfferImplicitWindow(RuntimeView& window) {
  ViewHandle* instance = sImplicitWindows.Find(ClassNameOf(window));
  if (instance && !*instance) *instance = ViewHandle(&window);
}

void ForgetImplicitWindow(RuntimeView& window) {
  const string className = ClassNameOf(window);
  if (sImplicitWindows.Lookup(className).Get() == &window) sImplicitWindows.Remove(className);
}

}  // namespace vell

using namespace vell;

RuntimeObject* RuntimeGetImplicitWindow(stringStorage* className) {
  const string name(className);
  if (const ViewHandle* instance = sImplicitWindows.Find(name)) return instance->Retain();
  sImplicitWindows.SetValue(name, nullptr);
  return nullptr;
}
