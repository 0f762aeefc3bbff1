#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "ui/control/runtime_control.h"
#include "ui/window/view_members.h"
#include "values/color/color.h"

namespace vell {

class MenuBarCopy;
struct EmbeddedWindowControl;

// The record of a window or a container. An open window has a pane of its own; an embedded
// container has none, and is shown through the control that stands for it in its host.
struct RuntimeView : RuntimeObject {
  RuntimeView();
  ~RuntimeView();

  // The view at the end of the chain of hosts: itself, unless it is embedded.
  RuntimeView& OutermostView();

  // True from the start of closing. A container that is not embedded yet has not closed.
  bool HasClosed() const;

  // True when this view or one that it is embedded in has closed. Such a view takes no new panes:
  // it has fired the "Closing" of its controls already, and would fire none for them.
  bool LiesInClosedView() const;

  // Gives up the references to the members. The controls that live on keep their entries.
  void ReleaseMembers();

  bool mVisible = false;
  bool mCloseBox = false;
  bool mGrowIcon = false;
  bool mZoomIcon = false;
  bool mFullScreenButton = false;
  bool mMinimizeButton = false;
  bool mComposite = false;
  bool mLiveResize = false;
  bool mHasTitleBar = false;
  bool mHasBackColor = false;
  bool mMenusVisible = true;
  bool mFullScreen = false;
  bool mFullScreenRequested = false;  // for when the window opens
  bool mContentsChanged = false;

  bool mControlsCreated = false;  // "CreateControls" is over
  bool mOpeningBegun = false;     // the opening events have begun, and fire no second time
  bool mOpened = false;           // "Opening" is over
  bool mBeingClosed = false;      // from the first "CancelClosing" until the close is over

  // Set for a window, and for a container whose control does not take the focus itself.
  bool mReceivesWindowKeys = false;

  // Null before the window opens and after it has closed. The pane holds a reference to the view.
  Window* mWindowPane = nullptr;

  Rect mBounds;            // a window's content on the screen, or a container's place in its host
  Rect mWindowedBounds;    // what that was before the window filled the screen
  Point mPlacementOffset;  // what the placement added to the bounds when the window last opened
  string mTitle;
  ObjectHandle mBackdrop;
  ObjectHandle mMouseCursor;
  int64_t mFrame = 0;
  int64_t mPlacement = 0;  // 0: as is usual for the frame
  int64_t mMacProcID = 0;
  Color mBackColor = 0;
  ObjectHandle mBackgroundColor;  // an object that converts to a Color

  // 0 is no limit.
  int32_t mMinWidth = 0;
  int32_t mMinHeight = 0;
  int32_t mMaxWidth = 0;
  int32_t mMaxHeight = 0;

  ViewMembers mMembers;

  // The controls whose window this is, members or not. RuntimeControl::SetWindow keeps it.
  std::unordered_set<RuntimeControl*> mOwnedControls;

  ObjectHandle mMenuBar;
  std::unique_ptr<MenuBarCopy> mMenuBarCopy;  // while the window pane shows it
  std::unique_ptr<MenuHandlerMap> mMenuHandlers;

  // The rest is a container's. The control is null once the container is closed. Until the first
  // embedding the container holds the control; from then on the control holds the container.
  EmbeddedWindowControl* mEmbeddedControl = nullptr;
  ObjectHandle mUnembeddedControl;
  RuntimeView* mHostView = nullptr;  // not counted; null unless embedded
  string mInitialParentName;

  // The first size that the container was given, which is the one it was designed for.
  std::optional<Points> mInitialWidth;
  std::optional<Points> mInitialHeight;
};

using ViewHandle = Handle<RuntimeView>;

extern ClassDecl<RuntimeView> WindowClass;
extern ClassDecl<RuntimeView> DesktopWindowClass;
extern ClassDecl<RuntimeView> ContainerControlClass;
extern ClassDecl<RuntimeView> DesktopContainerClass;

// The object as a window or container, and as a container alone; null when it is none.
RuntimeView* AsView(RuntimeObject* object);
RuntimeView* AsContainer(RuntimeObject* object);

// The view that a window pane shows; null for a pane of the library's own, a closed one, and null.
RuntimeView* ViewOfWindow(const Window* window);

// The view's window pane or, for an embedded container, that of its outermost window.
Window* GetViewWindowPane(const RuntimeView& view);

// The view's window pane or, for an embedded container, the pane of its control.
SubPane* GetViewPane(const RuntimeView& view);

// The view and all containers in it, however deep, each before those that it hosts.
std::vector<ViewHandle> GatherEmbeddedViews(RuntimeView& view);

// The same, but of the containers only those that are visible and not inside one that takes the
// focus itself: the views that share the window's keys and menus.
std::vector<ViewHandle> GatherViewHierarchy(RuntimeView& view);

// The controls of a view and of the containers in it, in the order in which they get events: those
// of a container before those of its host, and each view's as they were added.
std::vector<ControlHandle> GatherViewControls(RuntimeView& view);

}  // namespace vell
