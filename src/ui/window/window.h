#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/object/handle.h"
#include "ui/gtk/x11.h"
#include "ui/pane/sub_pane.h"
#include "ui/pane/weak_pane.h"
#include "ui/window/frame_type.h"

namespace vell {

// What a window is made from.
struct WindowOptions {
  string title;
  double scaleFactor = 1.0;
  Rect bounds;  // of the content, on the screen
  FrameType frameType = FrameType::kDocument;
  bool hasCloseBox = true;
  bool resizable = true;
  bool hasMaximizeBox = true;
  bool hasMinimizeBox = true;
  bool hasTitleBar = true;
  int32_t definition = 0;  // the language's MacProcID; only 1040, no decorations, has a meaning
};

// The sizes to which the user can bring a window's content. 0 is no limit.
struct SizeLimits {
  Points minWidth{64.0};
  Points minHeight{64.0};
  Points maxWidth{32000.0};
  Points maxHeight{32000.0};
};

// The pane of a top-level window and the root of its controls' panes. Its own bounds always start
// at (0, 0), and its widget is the GtkFixed of the content:
//
//   GtkWindow > outer box > top box > menu bar, tool bars
//                         > GtkLayout > content
//
// A new window counts as shown, and appears in the next pass of the main loop.
class Window : public SubPane {
 public:
  explicit Window(const WindowOptions& options);

  bool IsWindow() const override { return true; }
  virtual bool IsRuntimeWindow() const { return false; }
  FrameType GetFrameType() const { return mFrameType; }

  // False for a plain box, although GTK treats that as modal.
  virtual bool IsModal() const;

  void Close() override;
  void RemoveSubPane(SubPane* child) override;
  ChildContainer GetChildContainer(SubPane* child) override;

  // Pointers by name, whatever its case. An unknown name gives null.
  void SetNamedData(const string& name, void* value);
  void* GetNamedData(const string& name) const;

  // Showing.

  bool IsShown() const { return mMarkedShown; }

  // Whether GTK has been told to show it, which follows IsShown by up to a pass.
  bool IsOnScreen() const;

  // Has the next pass of the main loop show the window; raises one that is on the screen.
  void MarkShown();
  void Hide();

  // These show all windows that are marked, now.
  virtual bool Show();
  bool ShowWithin(Window* parent);
  Window* GetShowWithinParent() const { return mShowWithinParent.Get(); }
  void ClearShowWithinParent() { mShowWithinParent = nullptr; }

  // Turns the main loop until the window is hidden or closed, or the application quits. What the
  // turns raise goes to the application's unhandled-exception handling.
  void RunModalLoop();

  void Maximize();
  void Minimize();
  void Restore();
  bool IsMaximized() const { return mMaximized; }
  bool IsMinimized() const { return mMinimized; }

  // Appearance.

  const string& GetTitle() const { return mTitle; }
  void SetTitle(const string& title);
  void SetHasTitleBar(bool hasTitleBar);

  std::optional<RGBAColor> CustomBackgroundColor() const override { return mBackgroundColor; }
  void SetBackgroundColor(Color color);

  // Takes the colour from an object that converts to one, now and when the theme changes. A
  // conversion that raises, or that sets another object, changes nothing.
  void SetBackgroundColorObject(RuntimeObject* object);
  // The same with the colour that the object has just converted to.
  void SetBackgroundColorObject(RuntimeObject* object, Color color);
  void ClearBackgroundColor();

  void Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas) override;
  void ThemeChanged() override;

  // The pane whose Paint is running.
  bool IsPaintingPane(const SubPane* pane) const { return pane && pane == mPaintingPane.Get(); }
  SubPane* GetPaintingPane() const { return mPaintingPane.Get(); }
  void SetPaintingPane(SubPane* pane) { mPaintingPane = pane; }

  // Position and size. The content excludes the menu bar and tool bars; the frame is the outer
  // rectangle with the window manager's decorations.

  virtual void MoveTo(Points left, Points top);
  // A resizable window takes the nearest size within its limits.
  virtual void SetSize(Points width, Points height, bool layOut);

  // The content on the screen; for a window that is not there, where it was asked to be.
  Rect GetScreenBounds() const;

  // Where the content was while the window was last neither minimized nor maximized.
  const Rect& GetNormalBounds() const { return mNormalBounds; }

  // Waits, if need be, for the window manager to publish the size of its frame.
  virtual void SetFrameBounds(const Rect& frame);

  // False while the frame is not known; `frame` is then what was last asked for.
  virtual bool GetFrameExtents(Rect& frame) const;

  // Hands the window manager the size limits before it takes the window on, since it decorates a
  // window that cannot be resized otherwise.
  void RealizeWithGeometryHints();

  virtual SizeLimits GetSizeLimits() const { return mSizeLimits; }
  void SetSizeLimits(const SizeLimits& limits);
  bool IsResizable() const { return mResizable; }
  void SetResizable(bool resizable) { mResizable = resizable; }
  bool IsLiveResize() const { return true; }

  // The height in pixels of the visible menu bar, of the visible tool bars, and of both.
  int32_t GetMenuBarHeight() const;
  int32_t GetToolbarsHeight() const;
  int32_t GetTopChromeHeight() const { return GetMenuBarHeight() + GetToolbarsHeight(); }

  // The panes.

  // All panes in the window, however deep, in the order of hit testing: the last is in front.
  const std::vector<SubPane*>& GetPaneOrder() const { return mPaneOrder.Children(); }
  void AppendToPaneOrder(SubPane* pane) { mPaneOrder.Append(pane); }
  void RemoveFromPaneOrder(SubPane* pane) { mPaneOrder.Remove(pane); }

  // Puts `pane` just in front of `after`, or at the back without one.
  void InsertInPaneOrder(SubPane* pane, SubPane* after);

  // Puts `pane`, with the panes inside it, in front of the panes that `parent` held before, as a
  // pane that moves to `parent` is drawn.
  void BringInFrontWithin(const SubPane& pane, const SubPane& parent);

  // GDK gives a press to the topmost input window under the pointer, and GTK raises each window
  // as it maps it. Soon, before the events that wait, the windows of the panes' widgets are
  // stacked again in the pane order.
  void RestackPaneWindowsSoon();

  // The front-most pane whose hit rectangle contains the point.
  SubPane* PaneAtPoint(bool visibleOnly, Points x, Points y) const;

  // Every pane whose hit rectangle contains the point and that is visible, front to back.
  std::vector<WeakPane<>> PanesHitBy(const Point& point) const;

  // Focus.

  bool AcceptFocus() override { return false; }
  void SetFocus() override;
  void Activate() override;
  void Deactivate() override;

  // The pane that gets the focus when the window is activated; the window itself if none can.
  SubPane* GetFocusedPane();
  SubPane* GetRememberedFocusPane() const { return mFocusPane.Get(); }
  void RememberFocusPane(SubPane* pane) { mFocusPane = pane; }

  // Where Tab and Shift+Tab lead from a pane or from nowhere, wrapping around.
  SubPane* NextFocusPane(SubPane* from);
  SubPane* PreviousFocusPane(SubPane* from);

  // Input.

  // Offers the press to the panes under it, front to back. True also when one of them left it
  // unused but is not click-through: that one is the clicked pane until the next press.
  bool MouseDown(const MouseEventInfo& event) override;
  bool MouseWheel(Points x, Points y, Points deltaX, Points deltaY) override;

  // False: Tab, Escape and Return are acted on after this, by HandleWindowNavigationKey.
  bool KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers) override;

  SubPane* GetClickedPane() const { return mClickedPane.Get(); }
  void ClearClickedPane() { mClickedPane = nullptr; }
  bool IsMouseButtonDown() const { return mMouseButtonDown; }
  void SetMouseButtonDown(bool down) { mMouseButtonDown = down; }

  // Shows the application's cursor, that of the pane under the pointer, the current one or the
  // window's own, whichever exists first.
  void UpdateCursor();

  // What the desktop reports. Each is called inside an EventScope.

  virtual bool ContextualMenuAt(Points x, Points y);
  virtual void WindowMouseEnter() {}
  virtual void WindowMouseExit() {}
  virtual void WindowMouseMove(Points x, Points y);

  // GetScreenBounds has the new place. Resized comes before the pane's bounds have changed: an
  // override calls it first to have them follow.
  virtual void Moved() {}
  virtual void Resizing(const Rect& bounds);
  virtual void Resized();

  // The close box was clicked. True keeps the window; after false it is hidden, if still open.
  virtual bool CloseRequest() { return false; }
  virtual void Minimized();
  virtual void Maximized();
  virtual void Restored();

  // The widgets.

  GtkWindow* GetGtkWindow() const { return mGtkWindow.Get(); }
  GtkWidget* GetOuterBox() const { return mOuterBox.Get(); }
  GtkWidget* GetTopBox() const { return mTopBox.Get(); }
  GtkWidget* GetLayout() const { return mLayout.Get(); }

  // These only record a widget, with a reference; the caller packs it into the top box.
  GtkWidget* GetMenuBarWidget() const { return mMenuBar.Get(); }
  void SetMenuBarWidget(GtkWidget* menuBar);
  void AddToolbarWidget(GtkWidget* toolbar);
  void RemoveToolbarWidget(GtkWidget* toolbar);
  void SetAccelGroup(GtkAccelGroup* group);

  // The popover that shows the window's layout, if any. It is destroyed with the window, after
  // the handlers whose data is the window were disconnected.
  GtkWidget* GetPopoverWidget() const { return mPopover.Get(); }
  void SetPopoverWidget(GtkWidget* popover);

 protected:
  ~Window() override;

 private:
  friend struct WindowSignals;

  struct NamedValue {
    string name;
    void* value;
  };

  void BuildWidgets();
  void ApplyFrameStyle(const WindowOptions& options);
  void ChangeBackground(std::optional<RGBAColor> color);
  void ApplyMinimumSize();
  void ApplyGeometryHints();
  void SetGeometryHints(Points width, Points height);
  void HandleShow();
  void HandleMap();
  void ReportGeometry(const GdkRectangle& outer);
  void HandleConfigure(const GdkEventConfigure& event);
  void HandleScaleChange();
  void RestackPaneWindows();
  Rect ContentBounds(const GdkRectangle& outer) const;
  std::optional<FrameExtents> ReadKnownFrameExtents() const;

  const FrameType mFrameType;
  const bool mHasCloseBox;
  const bool mHasMaximizeBox;
  const bool mHasMinimizeBox;
  const bool mHasGrowBox;
  bool mResizable;
  bool mMarkedShown = true;
  // While the window manager takes a window on or gives it up, its position means nothing.
  bool mIsPlaced = false;
  bool mMaximized = false;
  bool mMinimized = false;
  // Minimize or Maximize asked the window manager, which has not answered yet.
  bool mMinimizePending = false;
  bool mMaximizePending = false;
  bool mMouseButtonDown = false;
  bool mGeometryHintsPending = true;
  bool mRestackPending = false;

  string mTitle;
  std::optional<RGBAColor> mBackgroundColor;
  ObjectHandle mBackgroundColorObject;
  std::vector<NamedValue> mNamedData;

  SizeLimits mSizeLimits;
  Rect mNormalBounds;
  // Where the window manager last reported the content; none once the application has asked for
  // another place, which the window manager may refuse.
  std::optional<Point> mLastPosition;
  std::optional<Rect> mPendingFrameBounds;
  // The frame that the window had when it was last hidden. Some window managers clear it on a
  // window that they give up, which keeps its size all the same.
  std::optional<FrameExtents> mHiddenFrameExtents;

  PaneList mPaneOrder;
  WeakPane<> mFocusPane;
  WeakPane<> mClickedPane;
  WeakPane<> mPaintingPane;
  WeakPane<Window> mShowWithinParent;

  GObjectRef<GtkWindow> mGtkWindow;
  GObjectRef<GtkWidget> mOuterBox;
  GObjectRef<GtkWidget> mTopBox;
  GObjectRef<GtkWidget> mLayout;
  GObjectRef<GtkWidget> mMenuBar;
  GObjectRef<GtkWidget> mPopover;
  std::vector<GObjectRef<GtkWidget>> mToolbars;
  GObjectRef<GtkAccelGroup> mAccelGroup;
};

// Window::UpdateCursor for a window or, with null, for the front window.
void UpdateWindowCursor(Window* window);

}  // namespace vell
