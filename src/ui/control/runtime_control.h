#pragma once

#include <cstdint>
#include <memory>

#include "core/loop/application.h"
#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "core/string/string_map.h"
#include "graphics/geometry/rect.h"
#include "ui/pane/pane_delegate.h"
#include "vell/control.h"

namespace vell {

class SubPane;
class Window;
struct LoadedControl;
struct RuntimeView;

inline constexpr int64_t kNoTabIndex = -1;

// The record with which every control's record begins. The object exists before its pane and
// outlives it, so the record is the truth: a setter stores its value here and then tells the pane,
// if there is one, and a new pane starts from what is here.
//
// Applications read these fields by offset, through a container's pass-through properties.
struct RuntimeControl : RuntimeObject {
  RuntimeControl() {}  // Leaves the object's header alone.
  ~RuntimeControl();

  // Moves the control to the view that owns it, or to none. It does not become a member.
  void SetWindow(RuntimeView* view);

  // The control inside which the pane will be made. Held only until then.
  ObjectHandle mInitialParent;

  // What the control's panes report to, which fires the control's events. Made by the first
  // "CreatePane", and ended with the record.
  std::unique_ptr<PaneDelegate> mRouter;

  // Null before "CreatePane" and after closing.
  SubPane* mPane = nullptr;

  string mName;
  int64_t mIndex = 0;          // in its control set, or VELL_NO_CONTROL_INDEX
  int64_t mTabPanelIndex = 0;  // the 1-based page that holds the control, or 0
  bool mVisible = true;
  bool mEnabled = true;
  bool mAutoDeactivate = false;
  bool mMouseInside = false;
  bool mLockLeft = false;
  bool mLockTop = false;
  bool mLockRight = false;
  bool mLockBottom = false;
  bool mTabStop = true;
  bool mTransparent = false;

  // These have "Opening" and "Closing" fire once each, however handlers open and close things.
  bool mOpeningFired = false;
  bool mClosingFired = false;
  bool mCloseUnderWay = false;

  Rect mBounds;  // in the outermost window

  // Neither is counted, and each is cleared before its target goes.
  Window* mWindowPane = nullptr;   // of the outermost window
  RuntimeView* mWindow = nullptr;  // the window or container that owns the control

  ObjectHandle mMouseCursor;
  LoadedControl* mPluginControl = nullptr;
  string mHelpTag;
  std::unique_ptr<MenuHandlerMap> mMenuHandlers;  // null until the first handler
  int64_t mTabIndex = 0;
};

using ControlHandle = Handle<RuntimeControl>;

extern ClassDecl<RuntimeControl> ControlClass;
extern ClassDecl<RuntimeControl> RectControlClass;
extern ClassDecl<RuntimeControl> DesktopControlClass;
extern ClassDecl<RuntimeControl> DesktopUIControlClass;

// The object as a control, classic or newer; null when it is none.
RuntimeControl* AsControl(RuntimeObject* object);

// The same for the controls that have a place in their window: "RectControl", "DesktopUIControl".
RuntimeControl* AsUIControl(RuntimeObject* object);

// Stores a handler in a map that is made on first use. A null handler is ignored.
void AddMenuHandler(std::unique_ptr<MenuHandlerMap>& handlers, const string& name,
                    VellMenuHandler handler);

}  // namespace vell
