/*
 * Lets programs that use a XAML container run without one: the content is kept as plain text and
 * can be read back, while calls that would reach the hosted control do nothing or answer null.
 */
#include "vell/xaml_container.h"

#include "ui/control/runtime_control.h"

namespace vell {
namespace {

struct XAMLContainerControl : RuntimeControl {
  string mContent;
  bool mIsPaneCreated = false;
};

ClassDecl<XAMLContainerControl> DesktopXAMLContainerClass("DesktopXAMLContainer",
                                                          &DesktopUIControlClass,
                                                          {"EventTriggered"});

}  // namespace
}  // namespace vell

using namespace vell;

// Notes that creation was requested and builds no widget, so mPane is not set here.
void XAMLContainer_CreatePane(RuntimeObject* self) {
  SetField<&XAMLContainerControl::mIsPaneCreated>(self, true);
}

stringStorage* XAMLContainer_GetContent(RuntimeObject* self) {
  return GetField<&XAMLContainerControl::mContent>(self);
}

// The text is stored as given, without being parsed, so malformed markup raises no error here.
void XAMLContainer_SetContent(RuntimeObject* self, stringStorage* content) {
  SetField<&XAMLContainerControl::mContent>(self, content);
}

void XAMLContainer_CanProcessMessages(RuntimeObject*, bool) {}

void XAMLContainer_DrawIntoAsync(RuntimeObject*, RuntimeObject*, RuntimeObject*) {}

void* XAMLContainer_GetHandle(RuntimeObject*) { return nullptr; }

// Null comes back whatever the name, so a caller cannot tell an unknown method from one without a
// result.
RuntimeObject* XAMLContainer_Invoke(RuntimeObject*, stringStorage*) { return nullptr; }

void XAMLContainer_InvokeNoReturnValue(RuntimeObject*, stringStorage*) {}

RuntimeObject* XAMLContainer_InvokeWithParams(RuntimeObject*, stringStorage*, RuntimeArray*) {
  return nullptr;
}

void XAMLContainer_InvokeWithParamsNoReturnValue(RuntimeObject*, stringStorage*, RuntimeArray*) {}

RuntimeObject* XAMLContainer_PropertyGetter(RuntimeObject*, stringStorage*) { return nullptr; }

void XAMLContainer_PropertySetter(RuntimeObject*, stringStorage*, RuntimeObject*) {}
