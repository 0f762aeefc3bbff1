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
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (SubPane* pane = GetViewPane(*view)) pane->AcceptDataDrop(type);
}

}  // namespace

int64_t windowFrameGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mFrame>(self);
}

void windowFrameSetter(RuntimeObject* self, uint32_t, int64_t frame) {
  SetField<&RuntimeView::mFrame>(self, frame);
}

int64_t windowPlacementGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mPlacement>(self);
}

void windowPlacementSetter(RuntimeObject* self, uint32_t, int64_t placement) {
  SetField<&RuntimeView::mPlacement>(self, placement);
}

bool windowCloseBoxGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mCloseBox>(self);
}

void windowCloseBoxSetter(RuntimeObject* self, uint32_t, bool value) {
  SetField<&RuntimeView::mCloseBox>(self, value);
}

bool windowGrowIconGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mGrowIcon>(self);
}

void windowGrowIconSetter(RuntimeObject* self, uint32_t, bool value) {
  SetField<&RuntimeView::mGrowIcon>(self, value);
}

bool windowZoomIconGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mZoomIcon>(self);
}

void windowZoomIconSetter(RuntimeObject* self, uint32_t, bool value) {
  SetField<&RuntimeView::mZoomIcon>(self, value);
}

bool WindowMinimizeButtonGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mMinimizeButton>(self);
}

void WindowMinimizeButtonSetter(RuntimeObject* self, bool value) {
  SetField<&RuntimeView::mMinimizeButton>(self, value);
}

int64_t WindowMacProcIDGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mMacProcID>(self);
}

void WindowMacProcIDSetter(RuntimeObject* self, int64_t value) {
  SetField<&RuntimeView::mMacProcID>(self, value);
}

bool WindowFullScreenButtonGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mFullScreenButton>(self);
}

void WindowFullScreenButtonSetter(RuntimeObject* self, bool value) {
  SetField<&RuntimeView::mFullScreenButton>(self, value);
}

bool WindowCompositeGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mComposite>(self);
}

void WindowCompositeSetter(RuntimeObject* self, bool value) {
  SetField<&RuntimeView::mComposite>(self, value);
}

bool windowLiveResizeGetter(RuntimeObject* self, uint32_t) {
  if (!VELL_CHECK_AS(self, "window")) return false;
  const RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  return view->mWindowPane || view->mLiveResize;
}

void windowLiveResizeSetter(RuntimeObject* self, uint32_t, bool value) {
  if (VELL_CHECK_AS(self, "window")) RecordOrRaise<RuntimeView>(self)->mLiveResize = value;
}

stringStorage* windowTitleGetter(RuntimeObject* self, uint32_t) {
  return self ? RecordOrRaise<RuntimeView>(self)->mTitle.Retain() : nullptr;
}

void windowTitleSetter(RuntimeObject* self, uint32_t, stringStorage* title) {
  if (!VELL_CHECK_FORMAT(self, "view", "Trying to set the window's title, but there was no window"))
    return;
  RuntimeView& view = *RecordOrRaise<RuntimeView>(self);
  view.mTitle = string(title);
  if (view.mWindowPane) view.mWindowPane->SetTitle(view.mTitle);
}

bool DesktopWindow_HasTitleBarGetter(RuntimeObject* self) {
  return GetField<&RuntimeView::mHasTitleBar>(self);
}

void DesktopWindow_HasTitleBarSetter(RuntimeObject* self, bool value) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  view->mHasTitleBar = value;
  if (Window* window = view->mWindowPane) window->SetHasTitleBar(value);
}

bool WindowGetContentsChanged(RuntimeObject* self) {
  return GetField<&RuntimeView::mContentsChanged>(self);
}

void WindowSetContentsChanged(RuntimeObject* self, bool changed) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  view->mContentsChanged = changed;
  if (view->mOpened) view_events::kContentsChanged.Fire(self);
}

RuntimeObject* WindowMouseCursorGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeView::mMouseCursor>(self);
}

void formMouseCursorSetter(RuntimeObject* self, uint32_t parameter, RuntimeObject* cursor) {
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  // The pane only borrows the cursor, so it lets go of the old one first.
  if (view->mWindowPane) {
    view->mWindowPane->SetMouseCursor(CursorOfObject(cursor));
  } else if (view->mEmbeddedControl) {
    controlMouseCursorSetter(view->mEmbeddedControl, parameter, cursor);
  }
  view->mMouseCursor = ObjectHandle(cursor);
}

void* WindowHandleGetter(RuntimeObject* self, uint32_t) {
  const RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return nullptr;
  if (view->mWindowPane) return view->mWindowPane->GetGtkWindow();
  const SubPane* pane = GetViewPane(*view);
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
  RuntimeView* view = RecordOrRaise<RuntimeView>(self);
  if (!view) return;
  if (SubPane* pane = GetViewPane(*view)) pane->AcceptFileDrop(string(fileType));
}
