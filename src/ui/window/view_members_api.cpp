// Adding the controls and other objects of a window or container, and finding them again.

#include <limits>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/object/code.h"
#include "ui/control/control_events.h"
#include "ui/control/control_tree.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/canvas_control.h"
#include "ui/pane/event_scope.h"
#include "vell/window.h"

namespace vell {
namespace {

using Listing = ViewMembers::Listing;
using Member = ViewMembers::Member;

// A method of a language interface that is known by its place alone.
template <typename Signature>
struct InterfaceMethod {
  // Null, after a report, when the object's class leaves it out.
  Signature* Of(RuntimeObject* object) const {
    const RuntimeInterface* methods = FindInterface(*object->classPtr, interface.Resolve());
    const RuntimeCode code =
        methods && methods->methodTable ? methods->methodTable[place] : nullptr;
    if (!code) VELL_FAIL(checkText);
    return CodeAs<Signature>(code);
  }

  const ClassDefinition& interface;
  size_t place;
  const char* checkText = "fp";
};

// An object other than a control that lives in a window, such as a timer.
constinit const ClassDefinition kPaneChild("_PaneChild");
constexpr InterfaceMethod<void(RuntimeObject*, RuntimeObject* window)> kSetWindow{kPaneChild, 0};
constexpr InterfaceMethod<int64_t(RuntimeObject*)> kGetIndex{kPaneChild, 2};
constexpr InterfaceMethod<void(RuntimeObject*, int64_t index)> kSetIndex{kPaneChild, 3};
constexpr InterfaceMethod<void(RuntimeObject*, int64_t index)> kSetFirstIndex{kPaneChild, 3, "fp2"};

constinit const ClassDefinition kMenuBarInstaller("_MenuBarInstaller");
constexpr InterfaceMethod<void(RuntimeObject*, RuntimeObject* menuBar)> kSetMenuBar{
    kMenuBarInstaller, 0};

// Negative outside a control set.
int32_t DesignedIndexOf(RuntimeObject* object) {
  if (const RuntimeControl* control = AsControl(object))
    return static_cast<int32_t>(control->mIndex);
  auto* getIndex = kPaneChild.IsInstance(object) ? kGetIndex.Of(object) : nullptr;
  return getIndex ? static_cast<int32_t>(getIndex(object)) : std::numeric_limits<int32_t>::min();
}

int64_t AssignFreeIndex(RuntimeView& view, const string& name, RuntimeObject* object) {
  const int64_t index = view.mMembers.FirstFreeIndex(name);
  if (RuntimeControl* control = AsControl(object)) {
    control->mIndex = index;
  } else if (auto* setIndex = kPaneChild.IsInstance(object) ? kSetIndex.Of(object) : nullptr) {
    setIndex(object, index);
  }
  return index;
}

// A control that is added to an open window goes where the first of its class is.
void OpenLateControl(RuntimeView& view, RuntimeControl& control) {
  control.mTabIndex = kNoTabIndex;
  CreateControlPane(&control);
  if (!control.mPane) return FireControlOpening(control);

  SubPane& pane = *control.mPane;
  EventScope scope(pane);
  if (const RuntimeControl* first = AsControl(view.mMembers.FindFirstOfClass(control.classPtr))) {
    ControlParentSetter(&control, 0, ParentControlOf(*first));
  }
  SubPane* parent = pane.GetParent();
  if (!scope.Closed() && parent && !parent->IsWindow()) parent->SetShown(parent->GetShown());
  FireControlOpening(control);
  if (!scope.Closed()) pane.Invalidate(false);
}

int64_t CountOf(RuntimeObject* self, Listing listing) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  return view ? std::ssize(view->mMembers.List(listing)) : 0;
}

const Member* MemberAt(RuntimeObject* self, Listing listing, int64_t index) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return nullptr;
  const std::vector<Member>& members = view->mMembers.List(listing);
  return index >= 0 && index < std::ssize(members) ? &members[index] : nullptr;
}

RuntimeObject* ObjectAt(RuntimeObject* self, Listing listing, int64_t index) {
  const Member* member = MemberAt(self, listing, index);
  return member ? RuntimeLockObject(member->object) : nullptr;
}

RuntimeObject* ObjectAtOrRaise(RuntimeObject* self, Listing listing, int64_t index) {
  RuntimeObject* object = ObjectAt(self, listing, index);
  if (!object) RaiseOutOfBoundsException();
  return object;
}

stringStorage* KeyAt(RuntimeObject* self, Listing listing, int64_t index) {
  const Member* member = MemberAt(self, listing, index);
  return member ? member->key.Retain() : nullptr;
}

}  // namespace
}  // namespace vell

using namespace vell;

RuntimeObject* WindowAllocateObject(RuntimeObject* self, RuntimeClass* type) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return nullptr;
  RuntimeObject* object = RuntimeNewObject(type);
  if (RuntimeControl* control = AsControl(object)) {
    control->SetWindow(AsView(self));
  } else if (kPaneChild.IsInstance(object)) {
    if (auto* setWindow = kSetWindow.Of(object)) setWindow(object, self);
    if (auto* setIndex = kSetFirstIndex.Of(object)) setIndex(object, VELL_NO_CONTROL_INDEX);
  } else if (kMenuBarInstaller.IsInstance(object)) {
    if (auto* setMenuBar = kSetMenuBar.Of(object)) setMenuBar(object, view->mMenuBar.Get());
  }
  return object;
}

void WindowAddControl(RuntimeObject* self, stringStorage* name, RuntimeObject* object) {
  if (!VELL_CHECK(self) || !object) return;
  const ViewHandle view(RecordOrRaise<RuntimeView>(self));
  const ObjectHandle member(object);
  const string setName(name);
  const int64_t index =
      view->mControlsCreated ? AssignFreeIndex(*view, setName, object) : DesignedIndexOf(object);

  RuntimeControl* control = AsControl(object);
  if (control) {
    control->SetWindow(view.Get());
    control->mWindowPane = view->OutermostView().mWindowPane;
    if (control->mName.IsEmpty()) control->mName = setName;
  }
  view->mMembers.Add(ViewMembers::KeyOf(setName, index), object);

  const bool needsPane =
      control && control->mWindowPane && !control->mPane && !view->LiesInClosedView();
  if (view->mControlsCreated && needsPane && !AsEmbeddedWindowControl(control)) {
    OpenLateControl(*view, *control);
  }
}

void WindowAddMenuHandler(RuntimeObject* self, stringStorage* name, VellMenuHandler handler) {
  if (!VELL_CHECK(self) || !VELL_CHECK(name)) return;
  AddMenuHandler(RecordOrRaise<RuntimeView>(self)->mMenuHandlers, string(name), handler);
}

RuntimeObject* RuntimeControlFetch(RuntimeObject* self, stringStorage* name) {
  return self ? RecordOrRaise<RuntimeView>(self)->mMembers.Find(string(name)) : nullptr;
}

RuntimeObject* RuntimeControlReference(RuntimeObject* self, stringStorage* name) {
  return RuntimeLockObject(RuntimeControlFetch(self, name));
}

RuntimeObject* RuntimeControlArrayItemReference(RuntimeObject* self, stringStorage* name,
                                                int64_t index) {
  if (index < 0) return nullptr;
  return RuntimeControlReference(self, ViewMembers::KeyOf(string(name), index).Get());
}

int64_t WindowGetObjectCount(RuntimeObject* self) { return CountOf(self, Listing::kAll); }

RuntimeObject* WindowGetObject(RuntimeObject* self, int64_t index) {
  return ObjectAt(self, Listing::kAll, index);
}

stringStorage* WindowGetObjectName(RuntimeObject* self, int64_t index) {
  return KeyAt(self, Listing::kAll, index);
}

RuntimeObject* WindowGetAscendingOrderedObject(RuntimeObject* self, int64_t index) {
  return ObjectAt(self, Listing::kAscending, index);
}

stringStorage* WindowGetAscendingOrderedObjectName(RuntimeObject* self, int64_t index) {
  return KeyAt(self, Listing::kAscending, index);
}

RuntimeObject* WindowGetDescendingOrderedObject(RuntimeObject* self, int64_t index) {
  return ObjectAt(self, Listing::kDescending, index);
}

stringStorage* WindowGetDescendingOrderedObjectName(RuntimeObject* self, int64_t index) {
  return KeyAt(self, Listing::kDescending, index);
}

int64_t windowControlCountGetter(RuntimeObject* self) {
  return CountOf(self, Listing::kClassicControls);
}

RuntimeObject* windowControl(RuntimeObject* self, int64_t index) {
  return ObjectAtOrRaise(self, Listing::kClassicControls, index);
}

int64_t DesktopWindow_ControlCountGetter(RuntimeObject* self) {
  return CountOf(self, Listing::kControls);
}

RuntimeObject* DesktopWindow_ControlGetter(RuntimeObject* self, int64_t index) {
  auto control = ObjectHandle::Adopt(ObjectAtOrRaise(self, Listing::kControls, index));
  RuntimeView* container = TemplateWindowOf(control.Get());
  return container ? RuntimeLockObject(container) : control.Release();
}

int64_t DesktopWindow_ObjectCountGetter(RuntimeObject* self) {
  return CountOf(self, Listing::kOtherObjects);
}

RuntimeObject* DesktopWindow_ObjectGetter(RuntimeObject* self, int64_t index) {
  return ObjectAtOrRaise(self, Listing::kOtherObjects, index);
}
