#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/gobject_ref.h"
#include "core/string/string.h"
#include "graphics/surface/pane.h"
#include "ui/gtk/gtk_types.h"
#include "ui/pane/pane_list.h"
#include "vell/types.h"

namespace vell {

class MouseCursor;
class Window;
struct RuntimeControl;

// What the control layer tells a pane through SubPane::StateChanged.
enum class PaneState : int32_t { kEnabled = 5, kDisabled = 6, kShown = 7, kHidden = 8 };

// How SubPane::SetBounds treats a rectangle. Children that move along get the same options.
struct BoundsOptions {
  bool force = false;  // apply the rectangle even when it equals the present bounds
};

// A pane that is only a piece of a control stays out of the window's hit testing.
enum class PaneRole { kControl, kPiece };

enum class Rounding { kNearest, kUp, kDown };

// The direction in which the Tab key moves, and the end from which a search for focus starts.
enum class TabDirection { kForward = 1, kBackward = 2 };

// The GtkFixed that holds a child's widget. The offsets are subtracted from the child's position
// relative to the pane that answered.
struct ChildContainer {
  GtkWidget* fixed = nullptr;
  int32_t xOffset = 0;
  int32_t yOffset = 0;
};

// The base of every control pane and of Window: one GTK widget, a place in a tree of panes and at
// most one language control. Bounds are in the coordinates of the window. Main thread only.
//
// A pane is made with `new` and never deleted by its owner, who calls Close instead; it goes once
// nothing has it locked. Any call that can reach an application's handler may close any pane, so
// code that goes on afterwards holds an EventScope, and a pointer that is kept is a WeakPane.
class SubPane : public Pane {
 public:
  // Joins the parent's children and the pane order of its window. `panelIndex` is the 1-based page
  // of the enclosing tab or page panel, or 0. The subclass then calls InstallWidget.
  SubPane(SubPane* parent, const Rect& bounds, int32_t panelIndex = 0,
          PaneRole role = PaneRole::kControl);

  bool isSubPane() const override { return true; }
  virtual bool IsPagePanel() const { return false; }
  virtual bool IsTabPanel() const { return false; }
  virtual bool GetAuxFlag() const { return false; }
  virtual bool PluginOptionFlag() const { return false; }
  virtual void AfterPluginCreate() {}

  // Life cycle.

  // Gives up the owner's hold on the pane, once; the pane may be gone on return. An override may
  // call BeginClosing and fire events first, and ends by calling this.
  virtual void Close();
  bool IsClosing() const { return mStage != Stage::kOpen; }

  // Whether SubPane::Close itself has begun, which comes after an override's closing events.
  bool IsClosed() const { return mStage >= Stage::kClosed; }

  // The count behind EventScope, which is to be preferred. Unlock answers whether it deleted the
  // pane.
  void Lock() { ++mLockCount; }
  bool Unlock();

  // Binds the language control, or unbinds with null, which clears the old control's pane field.
  virtual void SetRunControl(RuntimeControl* control);
  RuntimeControl* GetRunControl() const { return mRunControl; }

  // The object that an EventScope keeps alive with the pane: the control, or a window's view.
  virtual RuntimeObject* GetLanguageObject() const;
  bool IsNewAPIControl() const;

  // The tree.

  SubPane* GetParent() const final { return mLinks.GetParent(); }

  // Back to front, which is also the tab order. Walk it through Snapshot if handlers can run.
  const std::vector<SubPane*>& GetChildren() const { return mLinks.Children(); }

  // Answers whether the child was adopted; a new pane that is refused goes to the window.
  virtual bool AddSubPane(SubPane* child);
  virtual void RemoveSubPane(SubPane* child);

  // Moves the pane and its widget; the bounds stay. `newParent` must not lie inside this pane.
  virtual void SetParent(SubPane* newParent);

  // Hands the children that are language controls to this pane's parent.
  void MoveChildrenToParent();

  // Whether `pane` is a child or, with `deep`, any descendant.
  bool ContainsSubPane(const SubPane* pane, bool deep) const;
  bool IsInTabPanel() const;

  // Visits the panes without children, depth first, until `visit` answers false.
  bool ForEachLeaf(const std::function<bool(SubPane&)>& visit);

  // Bounds and layout.

  // Moves the widget, the control's record and the children along.
  virtual void SetBounds(const Rect& bounds, BoundsOptions options = {});
  virtual void SetBoundsAndLayout(const Rect& bounds, bool resizing);
  void MoveChildrenBy(Points dx, Points dy, BoundsOptions options = {});

  // Moves and stretches the children that are locked to the right or bottom edge by the change in
  // size since the last layout.
  void LayoutChildren(bool resizing);

  // The bounds as the delegate cuts them for hit tests.
  Rect GetHitRect();

  // Whether the pane is visible and its hit rectangle contains a point of the window.
  bool IsHitBy(const Point& point);

  // Visibility, enabling and activation.

  // These two ask the ancestors as well.
  bool IsVisible() const;
  bool IsEnabled() const;

  bool GetOwnVisible() const { return mVisible; }
  bool GetOwnEnabled() const { return mEnabled; }

  // The visibility that the pane inherits: false on a page that is not the current one.
  bool GetShown() const { return mShown; }
  bool IsActive() const { return mActive; }

  virtual void SetVisible(bool visible);
  virtual void SetShown(bool shown);
  virtual void ShowWidget(bool show);
  virtual void SetEnabled(bool enabled, bool invalidate);
  virtual void StateChanged(PaneState state);
  virtual void Activate();
  virtual void Deactivate();

  bool GetAutoDeactivate() const { return mAutoDeactivate; }
  void SetAutoDeactivate(bool on) { mAutoDeactivate = on; }

  int32_t GetPanelIndex() const { return mPanelIndex; }

  // Moves the pane, with what it contains, to another page and shows or hides it accordingly.
  virtual void SetPanelIndex(int32_t index);

  // Changes the page number and nothing else.
  void StorePanelIndex(int32_t index) { mPanelIndex = index; }

  // The 1-based current page. Tab and page panels override it.
  virtual int32_t CurrentPanel() const { return 0; }

  // Focus and tab order.

  virtual bool AcceptFocus();

  // Takes the keyboard focus, or will when the window is next activated.
  virtual void SetFocus();
  virtual void GotFocus() {}
  virtual void LostFocus() {}

  // Called before SetFocus when the Tab key brings the focus here.
  virtual void PrepareTabFocus() {}

  // Whether an editable text widget types the Tab key instead of losing the focus to it.
  virtual bool AcceptsTabKey(TabDirection) { return false; }

  void SetTabStop(bool tabStop) { mTabStop = tabStop; }
  bool GetTabStop() const { return mTabStop; }

  // The control's TabIndex, or -1.
  int64_t GetTabIndex() const;

  // Moves the pane before the first sibling whose tab index is at least `index`.
  void ApplyTabIndex(int64_t index);

  // The first descendant, depth first from one end, that is a tab stop and accepts the focus.
  SubPane* FindFocusableChild(TabDirection direction);
  bool ContainsFocusable(const SubPane* excluded);

  virtual SubPane* FindDefaultButton();
  virtual SubPane* FindCancelButton();

  // Acts as if clicked; answers whether the pane can.
  virtual bool Push() { return false; }

  // Mouse and keys. A true answer means that the event was used.

  bool ContextualClick(const MouseEventInfo& event) override;

  // Takes a point relative to this pane; sends the children their exits, entries and moves.
  void MouseMove(Points x, Points y) override;
  virtual bool MouseWheel(Points x, Points y, Points deltaX, Points deltaY);

  // Whether a press that this pane leaves unused goes on to the panes behind it.
  virtual bool IsClickThrough() const { return false; }

  // Whether the application handles these events of the control.
  virtual bool WantsMouseEnterExit();
  virtual bool WantsMouseMove();

  // These tell the pane and then fire the control's event. A pane that closes meanwhile gives true.
  virtual bool DoMouseEnter();
  virtual bool DoMouseExit();
  virtual bool DoMouseMove(Points x, Points y);
  virtual bool DoMouseWheel(Points x, Points y, Points deltaX, Points deltaY);

  // Turns the event loop after a press until the pointer moves, half a second passes or the button
  // is released. Answers whether a drag begins.
  bool WaitForDrag();

  // Makes the cursor for a point of the window the current one; false when no pane there has one.
  virtual bool AdjustCursor(Points x, Points y);
  const MouseCursor* GetMouseCursor() const { return mMouseCursor; }

  // The cursor is borrowed: whoever owns it sets another, or null, before deleting it.
  void SetMouseCursor(const MouseCursor* cursor);

  // `keyCode` is the GDK key value and `modifiers` a word of ui/input/modifiers.h.
  virtual bool KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers);
  virtual bool UnicodeKeyDown(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers);
  virtual bool KeyUp(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers);

  // Offered every key press of the focus pane first, before composing and menu shortcuts.
  virtual bool UnfilteredKeyDown(uint32_t keyCode, uint32_t modifiers);

  // Called on the focus pane once in every pass of the main loop.
  virtual void Idle() {}

  // Menu requests go up to the parent.
  virtual void EnableMenuItems();
  virtual bool MenuCommand(int32_t command);
  virtual bool MenuAction(RuntimeObject* item);

  // The widget.

  GtkWidget* GetWidget() const override { return mWidget.Get(); }

  // The widget that takes the focus when the pane's is only a frame around it.
  virtual GtkWidget* GetRenderWidget() const { return GetWidget(); }
  GdkWindow* GetGdkWindow() const override;

  // Where the widget of a descendant goes; no `fixed` sends the question to the parent.
  virtual ChildContainer GetChildContainer(SubPane* child);

  // The nearest ancestor that has a container for this pane and is not transparent.
  SubPane* FindContainerAncestor() const final;
  bool IsTransparent() const override;
  virtual void SetTransparent(bool transparent);
  virtual void SetHelpTag(const string& text);

  // Drawing. Rectangles are in the coordinates of the window; null stands for the whole pane.

  virtual bool WantsPaint() { return true; }
  virtual void Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas);
  virtual void ThemeChanged() {}

  // Requests made from inside the pane's own Paint are dropped.
  virtual void Invalidate(bool erase);
  virtual void InvalidateRect(const Rect* rect, bool erase);
  virtual void Refresh() { Invalidate(true); }
  virtual void RefreshRect(const Rect* rect);
  void Validate() override { ValidateRect(mBounds); }
  void ValidateRect(const Rect& rect) override;

  // Draws what is invalid now.
  virtual void Update();

  // An override that answers true names the area that Invalidate covers.
  virtual bool GetRedrawBounds(Rect& bounds);
  virtual bool GetFocusRingBounds(Rect& bounds);

  // An override that answers true gives the baseline of its caption, from the pane's top.
  virtual bool ComputeTextMetrics(Points& baseline);

  // Draws the pane and its visible descendants where their bounds are.
  virtual void DrawContentInto(const GraphicsRef& graphics);

  // The same, with the pane's top-left corner at (x, y).
  virtual void DrawInto(const GraphicsRef& graphics, Points x, Points y);

  // Lends a context on the widget's GdkWindow until EndCairo; null while there is none.
  cairo_t* BeginCairo();
  void EndCairo();

  // Scale. GTK applies the desktop's scale itself, which only GetWidgetScaleFactor reports.

  double GetScaleFactor() const final { return mScaleFactor; }
  void SetScaleFactor(double scale) { mScaleFactor = scale; }

  // The desktop's scale for the pane's window has changed to the given one. The factor between
  // points and the widget's pixels stays, since GTK follows the new scale by itself.
  virtual void ScaleFactorChanged(double) {}
  double GetWidgetScaleFactor() const final;

  Pixels ToDevicePixels(Points length, Rounding rounding = Rounding::kNearest) const;
  Points FromDevicePixels(Pixels length) const;
  PixelsPoint PointToDevicePixels(const Point& point) const;
  Point PointFromDevicePixels(const PixelsPoint& point) const;
  PixelsRect RectToDevicePixels(const Rect& rect) const;
  Rect RectFromDevicePixels(const PixelsRect& rect) const;

  // ToDevicePixels as the integer that GTK takes. A size below 0 gives 0.
  int32_t ToWidgetPosition(Points position) const;
  int32_t ToWidgetSize(Points size) const;

  // Drag and drop. DragEnter and DragOver answer true to refuse the drag.

  virtual void AcceptDataDrop(const string& type);
  virtual void AcceptFileDrop(const string& fileType);

  // Newest first.
  const std::vector<string>& GetAcceptedDataTypes() const { return mAcceptedDataTypes; }
  const std::vector<string>& GetAcceptedFileTypes() const { return mAcceptedFileTypes; }

  bool IsDragAccepted() const { return mDragAccepted; }
  void SetDragAccepted(bool accepted) { mDragAccepted = accepted; }

  // The innermost pane at a point of the window that takes such a drag, or null.
  virtual SubPane* FindDropTarget(DragItemObject* item, Points x, Points y);
  virtual bool DragEnter(DragItemObject* item);
  virtual bool DragOver(DragItemObject* item, Points x, Points y);
  virtual void DragExit(DragItemObject* item);
  virtual void DropObject(DragItemObject* item, Points x, Points y);

 protected:
  // For the root of a tree.
  SubPane(const Rect& bounds, int32_t panelIndex, double scaleFactor);
  ~SubPane() override;

  // From here on no event is delivered to the pane.
  void BeginClosing();

  // Takes a new widget, puts it at the pane's place in the nearest container and shows it. The
  // pane destroys it in the end, after disconnecting the handlers whose data is the pane.
  void InstallWidget(GtkWidget* widget);

  // Takes a new widget that the subclass places itself.
  void AdoptWidget(GtkWidget* widget);

  // SetShown for this pane alone, for panels that choose among their children.
  void SetOwnShown(bool shown);

  // The second half of DrawContentInto.
  void DrawChildrenInto(const GraphicsRef& graphics);

 private:
  // kClosed once the owner's hold is given up.
  enum class Stage : uint8_t { kOpen, kClosing, kClosed, kDeleting };

  void JoinParent(SubPane& parent, PaneRole role);
  void LeaveParent();
  void Unbind();
  void CloseChildren();
  void ForEachInTree(const std::function<void(SubPane&)>& visit);
  void DropFocus();
  bool DeliverMouseEvent(const std::function<void()>& tellPane,
                         const std::function<void(RuntimeControl&)>& fire);
  bool DeliverKey(bool (PaneDelegate::*deliver)(const string&), const string& key);
  void RehomeWidget();
  bool IsBeingPainted() const;

  Stage mStage = Stage::kOpen;
  int32_t mLockCount = 0;
  RuntimeControl* mRunControl = nullptr;

  PaneList mLinks;
  // Children that closed while locked: no longer listed, but they still point here.
  std::vector<SubPane*> mLeavingChildren;
  int32_t mPanelIndex;

  bool mVisible = true;
  bool mShown = true;
  bool mShowPending = false;
  bool mEnabled = true;
  bool mActive = false;
  bool mAutoDeactivate = true;
  bool mTabStop = true;
  bool mTransparent = false;
  bool mDragAccepted = false;

  double mScaleFactor;
  const MouseCursor* mMouseCursor = nullptr;
  std::vector<string> mAcceptedDataTypes;
  std::vector<string> mAcceptedFileTypes;
  cairo_t* mLentContext = nullptr;
  GObjectRef<GtkWidget> mWidget;
};

// The window at the root of the pane's tree (a window is its own), or null.
Window* GetPaneWindow(const SubPane* pane);

void InvalidatePaneArea(SubPane& pane, bool erase, Points left, Points top, Points right,
                        Points bottom);

}  // namespace vell
