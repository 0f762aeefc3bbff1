/*
 * Keeps a control's record and its links to its view and its pane. Views and panes point back at
 * the control without counting it, so SetWindow and Detach undo both ends of a link together.
 * Finalizer and destructor both go through Detach, which finds nothing left to do the second time.
 * The assertions hold the record to its layout, and the casts accept a control of either class
 * family.
 */
#include "ui/control/runtime_control.h"

#include "base/check.h"
#include "ui/controls/canvas_control.h"
#include "ui/pane/pane_delegate.h"
#include "ui/pane/sub_pane.h"
#include "ui/window/runtime_view.h"

namespace vell {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
// A field that moves stops the build here. There is room for small ones: the three flags after
// mTransparent take bytes 106 to 108, and mBounds starts at 112.
VELL_ASSERT_OFFSET(RuntimeControl, mInitialParent, 48);
VELL_ASSERT_OFFSET(RuntimeControl, mRouter, 56);
VELL_ASSERT_OFFSET(RuntimeControl, mPane, 64);
VELL_ASSERT_OFFSET(RuntimeControl, mName, 72);
VELL_ASSERT_OFFSET(RuntimeControl, mIndex, 80);
VELL_ASSERT_OFFSET(RuntimeControl, mTabPanelIndex, 88);
VELL_ASSERT_OFFSET(RuntimeControl, mVisible, 96);
VELL_ASSERT_OFFSET(RuntimeControl, mEnabled, 97);
VELL_ASSERT_OFFSET(RuntimeControl, mAutoDeactivate, 98);
VELL_ASSERT_OFFSET(RuntimeControl, mMouseInside, 99);
VELL_ASSERT_OFFSET(RuntimeControl, mLockLeft, 100);
// With mLockLeft at 100, this also holds the two locks between them to 101 and 102.
VELL_ASSERT_OFFSET(RuntimeControl, mLockBottom, 103);
VELL_ASSERT_OFFSET(RuntimeControl, mTabStop, 104);
VELL_ASSERT_OFFSET(RuntimeControl, mTransparent, 105);
VELL_ASSERT_OFFSET(RuntimeControl, mBounds, 112);
VELL_ASSERT_OFFSET(RuntimeControl, mWindowPane, 144);
VELL_ASSERT_OFFSET(RuntimeControl, mWindow, 152);
VELL_ASSERT_OFFSET(RuntimeControl, mMouseCursor, 160);
VELL_ASSERT_OFFSET(RuntimeControl, mPluginControl, 168);
VELL_ASSERT_OFFSET(RuntimeControl, mHelpTag, 176);
VELL_ASSERT_OFFSET(RuntimeControl, mMenuHandlers, 184);
VELL_ASSERT_OFFSET(RuntimeControl, mTabIndex, 192);
// mTabIndex ends at 192 + 8 = 200. The records of particular controls go on from there, so a
// longer base would shift their fields.
VELL_ASSERT_SIZE(RuntimeControl, 200);
#pragma GCC diagnostic pop

// Two separate families, each with a base and a class for controls that have a place. An object of
// one is no instance of the other, so code that takes both has to ask twice, as AsControl does.
ClassDecl<RuntimeControl> ControlClass("Control");
ClassDecl<RuntimeControl> DesktopControlClass("DesktopControl");
ClassDecl<RuntimeControl> RectControlClass("RectControl", &ControlClass);
ClassDecl<RuntimeControl> DesktopUIControlClass("DesktopUIControl", &DesktopControlClass);

namespace {

// Leaves nothing that points at the control.
void Detach(RuntimeControl& control) {
  if (control.mWindow) {
    control.mWindow->mMembers.RemoveUncounted(&control);
    control.mWindow->mOwnedControls.erase(&control);
  }
  control.mWindow = nullptr;
  control.mWindowPane = nullptr;
  // The pane may live on, but from here it has no control, which RuntimeCanvas sees as a null
  // Canvas().
  if (control.mPane) control.mPane->SetRunControl(nullptr);
  control.mPane = nullptr;
}

}  // namespace

RuntimeControl::~RuntimeControl() { Detach(*this); }

void RuntimeControl::SetWindow(RuntimeView* view) {
  // Setting the same view again must not take the control out of the view's sets.
  if (view == mWindow) return;
  if (RuntimeView* previous = std::exchange(mWindow, view)) {
    previous->mOwnedControls.erase(this);
    previous->mMembers.RemoveUncounted(this);
  }
  if (view) {
    view->mOwnedControls.insert(this);
    // Only a move to no view goes on to clear mWindowPane. After a move to another view it still
    // holds the old value.
    return;
  }
  mWindowPane = nullptr;
  if (RuntimeView* container = TemplateWindowOf(this)) container->mHostView = nullptr;
}

RuntimeControl* AsControl(RuntimeObject* object) {
  RuntimeControl* newer = DesktopControlClass.GetDataIfInstance(object);
  return newer ? newer : ControlClass.GetDataIfInstance(object);
}

RuntimeControl* AsUIControl(RuntimeObject* object) {
  RuntimeControl* newer = DesktopUIControlClass.GetDataIfInstance(object);
  return newer ? newer : RectControlClass.GetDataIfInstance(object);
}

void AddMenuHandler(std::unique_ptr<MenuHandlerMap>& handlers, const string& name,
                    VellMenuHandler handler) {
  if (!handler) return;
  if (!handlers) handlers = std::make_unique<MenuHandlerMap>();
  handlers->SetValue(name, handler);
}

}  // namespace vell

using namespace vell;

void RuntimeControlInitializer(RuntimeObject* self) {
  RuntimeControl* control = RecordOrRaise<RuntimeControl>(self);
  if (!control) return;
  control->mIndex = VELL_NO_CONTROL_INDEX;
  // The declared default of 0 would count as a real index in ApplyRecord, which passes over
  // negative ones only.
  control->mTabIndex = kNoTabIndex;
}

void RuntimeControlFinalizer(RuntimeObject* self) {
  RuntimeControl* record = RecordOrRaise<RuntimeControl>(self);
  if (!record) return;
  RuntimeControl& control = *record;
  // Comes first, so that the pane lets go of the control while the router, which may be its
  // delegate, still exists. The fields emptied below are left null or empty, so a later destructor
  // releases nothing twice.
  Detach(control);
  control.mRouter.reset();
  control.mName = {};
  control.mHelpTag = {};
  control.mMouseCursor = nullptr;
  control.mMenuHandlers.reset();
}

void RectControlDefaultConstructor(RuntimeObject*) {}
void NilCreatePane(RuntimeObject*) {}
