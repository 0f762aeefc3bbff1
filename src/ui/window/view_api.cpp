// The simple properties and methods of windows.

#include "base/check.h"
#include "ui/controls/canvas_control.h"
#include "ui/input/mouse_cursor.h"
#include "ui/window/view_events.h"
#include "ui/window/window.h"
#include "vell/window.h"

using namespace vell;

namespace {

void AcceptDataDrop(RuntimeObject* self, const string& type) {
  if (SubPane* pane = GetViewPane(ViewOf(self))) pane->AcceptDataDrop(type);
}

}  // namespace

int64_t windowFrameGetter(RuntimeObject* self, uint32_t) { return ViewOf(self).mFrame; }

void windowFrameSetter(RuntimeObject* self, uint32_t, int64_t frame) {
  ViewOf(self).mFrame = frame;
}

int64_t windowPlacementGetter(RuntimeObject* self, uint32_t) { return ViewOf(self).mPlacement; }

void windowPlacementSetter(RuntimeObject* self, uint32_t, int64_t placement) {
  ViewOf(self).mPlacement = placement;
}

bool windowCloseBoxGetter(RuntimeObject* self, uint32_t) { return ViewOf(self).mCloseBox; }

void windowCloseBoxSetter(RuntimeObject* self, uint32_t, bool value) {
  ViewOf(self).mCloseBox = value;
}

bool windowGrowIconGetter(RuntimeObject* self, uint32_t) { return ViewOf(self).mGrowIcon; }

void windowGrowIconSetter(RuntimeObject* self, uint32_t, bool value) {
  ViewOf(self).mGrowIcon = value;
}

bool windowZoomIconGetter(RuntimeObject* self, uint32_t) { return ViewOf(self).mZoomIcon; }

void windowZoomIconSetter(RuntimeObject* self, uint32_t, bool value) {
  ViewOf(self).mZoomIcon = value;
}

bool WindowMinimizeButtonGetter(RuntimeObject* self, uint32_t) {
  return ViewOf(self).mMinimizeButton;
}

void WindowMinimizeButtonSetter(RuntimeObject* self, bool value) {
  ViewOf(self).mMinimizeButton = value;
}

int64_t WindowMacProcIDGetter(RuntimeObject* self, uint32_t) { return ViewOf(self).mMacProcID; }

void WindowMacProcIDSetter(RuntimeObject* self, int64_t value) { ViewOf(self).mMacProcID = value; }

bool WindowFullScreenButtonGetter(RuntimeObject* self, uint32_t) {
  return ViewOf(self).mFullScreenButton;
}

void WindowFullScreenButtonSetter(RuntimeObject* self, bool value) {
  ViewOf(self).mFullScreenButton = value;
}

bool WindowCompositeGetter(RuntimeObject* self, uint32_t) { return ViewOf(self).mComposite; }

void WindowCompositeSetter(RuntimeObject* self, bool value) { ViewOf(self).mComposite = value; }

bool windowLiveResizeGetter(RuntimeObject* self, uint32_t) {
  return VELL_CHECK_AS(self, "window") && (ViewOf(self).mWindowPane || ViewOf(self).mLiveResize);
}

void windowLiveResizeSetter(RuntimeObject* self, uint32_t, bool value) {
  if (VELL_CHECK_AS(self, "window")) ViewOf(self).mLiveResize = value;
}

stringStorage* windowTitleGetter(RuntimeObject* self, uint32_t) {
  return self ? ViewOf(self).mTitle.Retain() : nullptr;
}

void windowTitleSetter(RuntimeObject* self, uint32_t, stringStorage* title) {
  if (!VELL_CHECK_FORMAT(self, "view", "Trying to set the window's title, but there was no window"))
    return;
  RuntimeView& view = ViewOf(self);
  view.mTitle = string(title);
  if (view.mWindowPane) view.mWindowPane->SetTitle(view.mTitle);
}

bool DesktopWindow_HasTitleBarGetter(RuntimeObject* self) { return ViewOf(self).mHasTitleBar; }

void DesktopWindow_HasTitleBarSetter(RuntimeObject* self, bool value) {
  ViewOf(self).mHasTitleBar = value;
  if (Window* window = ViewOf(self).mWindowPane) window->SetHasTitleBar(value);
}

bool WindowGetContentsChanged(RuntimeObject* self) { return ViewOf(self).mContentsChanged; }

void WindowSetContentsChanged(RuntimeObject* self, bool changed) {
  ViewOf(self).mContentsChanged = changed;
  if (ViewOf(self).mOpened) view_events::kContentsChanged.Fire(self);
}

RuntimeObject* WindowMouseCursorGetter(RuntimeObject* self, uint32_t) {
  return ViewOf(self).mMouseCursor.Retain();
}

void formMouseCursorSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* cursor) {
  RuntimeView& view = ViewOf(self);
  // The pane only borrows the cursor, so it lets go of the old one first.
  if (view.mWindowPane) {
    view.mWindowPane->SetMouseCursor(CursorOfObject(cursor));
  } else if (view.mEmbeddedControl) {
    controlMouseCursorSetter(view.mEmbeddedControl, parameter, cursor);
  }
  view.mMouseCursor = ObjectHandle(cursor);
}

void* WindowHandleGetter(RuntimeObject* self, uint32_t) {
  const RuntimeView& view = ViewOf(self);
  if (view.mWindowPane) return view.mWindowPane->GetGtkWindow();
  const SubPane* pane = GetViewPane(view);
  return pane ? pane->GetWidget() : nullptr;
}

void* WindowToWindowPtr(RuntimeObject* self) {
  return self ? WindowHandleGetter(self, 0) : nullptr;
}

void* windowWindowPtrGetter(RuntimeObject*, uint32_t) { return nullptr; }
void* windowHWNDGetter(RuntimeObject*, uint32_t) { return nullptr; }
RuntimeObject* WindowControlFromPoint(RuntimeObject*, int64_t, int64_t) { return nullptr; }

RuntimeObject* WindowDockItemGetter(RuntimeObject* self) {
  VELL_CHECK_AS(self, "win");
  return nullptr;
}

void formAcceptTextDrop(RuntimeObject* self) {
  AcceptDataDrop(self, string("utxt", kEncodingASCII));
  AcceptDataDrop(self, string("TEXT", kEncodingASCII));
}

void formAcceptPictureDrop(RuntimeObject* self) {
  AcceptDataDrop(self, string("PICT", kEncodingASCII));
}

void formAcceptMacDataDrop(RuntimeObject* self, stringStorage* type) {
  AcceptDataDrop(self, string(type));
}

void formAcceptFileDrop(RuntimeObject* self, stringStorage* fileType) {
  if (SubPane* pane = GetViewPane(ViewOf(self))) pane->AcceptFileDrop(string(fileType));
}
