#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/gobject_ref.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "graphics/surface/pane.h"
#include "ui/gtk/gtk_types.h"
#include "ui/pane/mouse_event_info.h"
#include "ui/pane/pane_delegate.h"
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

// The base of every control pane and of Window: one GTK widget, a place in a tree of panes, at most
// one language control, and the delegate that the pane reports to. Bounds are in the coordinates
// of the window. Main thread only.
//
// A pane is made with `new` and never deleted by its owner, who calls Close instead; it goes once
// nothing has it locked. Any call that can reach an application's handler may close any pane, so
// code that goes on afterwards holds an EventScope, and a pointer that is kept is a WeakPane.
//
// The virtual functions come in groups by concern, each saying who calls it, so that a kind of pane
// overrides those of its concerns only. What a pane reports goes to its delegate: the base
// functions of the keys, focus and drags concerns report there, and ControlPane adds the mouse's,
// so a control that only reports needs few overrides or none.
class SubPane : public Pane {
 public:
  // Joins the parent's children and the pane order of its window. `panelIndex` is the 1-based page
  // of the enclosing tab or page panel, or 0. The subclass then calls InstallWidget.
  SubPane(SubPane* parent, const Rect& bounds, int32_t panelIndex = 0,
          PaneRole role = PaneRole::kControl);

  bool isSubPane() const override { return true; }

  // Life, binding and the delegate.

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

  // Binds the language control, which the pane keeps alive until it closes, and whose router the
  // pane reports to if it was made without a delegate. Null unbinds: it clears the old control's
  // pane field, and the pane stops reporting to that control's router.
  void SetRunControl(RuntimeControl* control);
  RuntimeControl* GetRunControl() const { return mRunControl.Get(); }
  // The control's Close calls it just before it unbinds the open pane and closes it: the last
  // moment at which the pane still reports to the control's router.
  virtual void ControlClosing() {}

  // The object that an EventScope keeps alive with the pane: the control, or a window's view.
  virtual RuntimeObject* GetLanguageObject() const;
  bool IsNewAPIControl() const;

  // Where the pane reports; a second, other delegate replaces the first after a failed check. The
  // delegate is not owned, and lives at least until the pane closes or is unbound.
  void SetDelegate(PaneDelegate* delegate);

  // Null once the pane has closed, or been unbound from the control whose router it was. Keys,
  // drags, the wheel and LostFocus go here.
  PaneDelegate* GetDelegate() const { return mDelegate; }

  // The delegate, as the kind that the pane was given, for the other events. Null also while a
  // pane around this one is closing, since no further event is due then.
  template <typename Delegate = PaneDelegate>
  Delegate* LiveDelegate() const {
    return IsInClosingPane() ? nullptr : static_cast<Delegate*>(mDelegate);
  }

  // The tree. Making, moving and closing a pane call AddSubPane and RemoveSubPane; SetPanelIndex
  // and the focus code ask the type queries.

  SubPane* GetParent() const final { return mLinks.GetParent(); }

  // Back to front, which is also the tab order. Walk it through Snapshot if handlers can run.
  const std::vector<SubPane*>& GetChildren() const { return mLinks.Children(); }

  void AddSubPane(SubPane* child);
  virtual void RemoveSubPane(SubPane* child);

  // Moves the pane and its widget; the bounds stay. `newParent` must not lie inside this pane.
  void SetParent(SubPane* newParent);

  // Hands the children that are language controls to this pane's parent.
  virtual void MoveChildrenToParent();

  // Whether `pane` is a child or, with `deep`, any descendant.
  bool ContainsSubPane(const SubPane* pane, bool deep) const;
  bool IsInTabPanel() const;

  // Visits the panes without children, depth first, until `visit` answers false.
  bool ForEachLeaf(const std::function<bool(SubPane&)>& visit);

  virtual bool IsPagePanel() const { return false; }
  virtual bool IsTabPanel() const { return false; }

  // The 1-based current page. Tab and page panels override it.
  virtual int32_t CurrentPanel() const { return 0; }

  int32_t GetPanelIndex() const { return mPanelIndex; }

  // Moves the pane, with what it contains, to another page and shows or hides it accordingly. The
  // control layer calls it when TabPanelIndex changes, and panels for the pages that move.
  virtual void SetPanelIndex(int32_t index);

  // Changes the page number and nothing else.
  void StorePanelIndex(int32_t index) { mPanelIndex = index; }

  // Geometry. The control layer's position entry points and the layout of a resized parent call
  // these; the window calls ScaleFactorChanged when the desktop's scale changes under it.

  // Moves the widget, the control's record and the children along.
  virtual void SetBounds(const Rect& bounds, BoundsOptions options = {});
  virtual void SetBoundsAndLayout(const Rect& bounds, bool resizing);
  void MoveChildrenBy(Points dx, Points dy, BoundsOptions options = {});

  // Moves and stretches the children that are locked to the right or bottom edge by the change in
  // size since the last layout.
  void LayoutChildren(bool resizing);

  // The bounds, cut to the hit rectangle of the pane around a control's, for hit tests.
  Rect GetHitRect();

  // Whether the pane is visible and its hit rectangle contains a point of the window.
  bool IsHitBy(const Point& point);

  // GTK applies the desktop's scale itself, which only GetWidgetScaleFactor reports.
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

  // Visibility, enabling and activation. The control layer's Visible and Enabled setters call
  // StateChanged; panels call SetShown for their pages; a window calls Activate and Deactivate
  // when it becomes the active one or stops being it, and each pane passes them to its children.

  // These two ask the ancestors as well.
  bool IsVisible() const;
  bool IsEnabled() const;

  bool GetOwnVisible() const { return mVisible; }
  bool GetOwnEnabled() const { return mEnabled; }

  // The visibility that the pane inherits: false on a page that is not the current one.
  bool GetShown() const { return mShown; }
  bool IsActive() const { return mActive; }

  virtual void StateChanged(PaneState state);
  virtual void SetVisible(bool visible);
  virtual void SetShown(bool shown);
  virtual void ShowWidget(bool show);
  void SetEnabled(bool enabled, bool invalidate);
  virtual void Activate();
  virtual void Deactivate();
  // Marks the pane and those within it inactive without telling them, so that the next Activate
  // announces itself to each.
  void ForgetActivation();

  bool GetAutoDeactivate() const { return mAutoDeactivate; }
  void SetAutoDeactivate(bool on) { mAutoDeactivate = on; }

  // Focus. The focus code (ui/pane/focus.h) tells the pane that loses the focus LostFocus and the
  // one that gains it GotFocus; the base tells the delegate. Tab traversal and SetFocus ask
  // AcceptFocus. The window's keys ask AcceptsTabKey of an editable text, and push the pane that
  // FindDefaultButton or FindCancelButton finds for Return or Escape.

  virtual bool AcceptFocus();

  // Takes the keyboard focus, or will when the window is next activated.
  virtual void SetFocus();
  virtual void GotFocus();
  virtual void LostFocus();

  // Whether an editable text widget types the Tab key instead of losing the focus to it.
  virtual bool AcceptsTabKey(TabDirection) { return false; }

  // Where the focus ring is drawn, when a pane draws it elsewhere than around its bounds. The focus
  // code redraws that area, widened by the ring's margin, when the focus leaves.
  virtual bool GetFocusRingBounds(Rect& /*bounds*/) { return false; }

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

  // Mouse. A true answer means that the event was used. The window hit-tests a press through its
  // pane order, front to back, and offers it to MouseDown or ContextualClick (ui/window/
  // window_panes.cpp). While the button is held the mouse capture (ui/pane/mouse.h) calls MouseDrag
  // every 30 ms, and the release calls MouseUp. The window's motion reaches MouseMove, which tracks
  // the children, and its wheel MouseWheel. Positions are in the window's coordinates, but those of
  // MouseMove, which come relative to the pane's top-left corner, wherever its parent cuts it off.

  virtual bool MouseDown(const MouseEventInfo& /*event*/) { return false; }
  virtual bool ContextualClick(const MouseEventInfo& event);
  virtual void MouseDrag(Points /*x*/, Points /*y*/) {}
  virtual void MouseUp(Points /*x*/, Points /*y*/) {}

  // Sends the children their exits, entries and moves.
  virtual void MouseMove(Points x, Points y);
  virtual void MouseEnter() {}
  virtual void MouseExit() {}
  virtual bool MouseWheel(Points x, Points y, Points deltaX, Points deltaY);

  // Whether a press that this pane leaves unused goes on to the panes behind it.
  virtual bool IsClickThrough() const { return false; }

  // Whether the pane puts up its own cursor while the pointer is over it, so that the window
  // leaves the cursor as the pane made it.
  virtual bool SetsOwnCursor() const { return false; }

  // Whether the pointer is over the pane, as tracked by its parent.
  bool IsMouseInside() const { return mMouseInside; }
  void SetMouseInside(bool inside) { mMouseInside = inside; }

  // Turns the event loop after a press until the pointer moves, half a second passes or the button
  // is released. Answers whether a drag begins.
  bool WaitForDrag();

  // The cursor is borrowed: whoever owns it sets another, or null, before deleting it.
  const MouseCursor* GetMouseCursor() const { return mMouseCursor; }
  void SetMouseCursor(const MouseCursor* cursor);

  // Keys and menus. The window offers a key to its focus pane (ui/window/window_keys.cpp), a typed
  // character of one byte to KeyDown and any other to UnicodeKeyDown, and a release to KeyUp; the
  // base hands the key's text to the delegate. `keyCode` is the GDK key value and `modifiers` a
  // word of ui/input/modifiers.h. The menu bar asks the focus pane to enable its items and to
  // perform a chosen one, and each pane passes the request on to its parent.

  virtual bool KeyDown(uint8_t character, uint32_t keyCode, uint32_t modifiers);
  virtual bool UnicodeKeyDown(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers);
  virtual bool KeyUp(uint32_t codePoint, uint32_t keyCode, uint32_t modifiers);
  // Offered every press to the focus pane before anything else, the window's menus included.
  virtual bool UnfilteredKeyDown(uint32_t /*keyCode*/, uint32_t /*modifiers*/) { return false; }

  virtual void EnableMenuItems();
  virtual bool MenuAction(RuntimeObject* item);

  // Drag and drop. Application drags (ui/transfer/application_drag.h) and drops from other programs
  // (ui/transfer/drop_destination.h) ask the window for FindDropTarget, and tell the pane found
  // DragEnter, DragOver, DragExit and DropObject; the base tells the delegate. DragEnter and
  // DragOver answer true to refuse the drag, and DragOver's position is relative to the pane.
  // DropObject's is in the window, for an application's drag as for a drop from another program.
  // The control layer's Accept...Drop entry points call the first two.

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

  // Drawing and the widget. The shared "draw" handler calls Paint (ui/gtk/pane_signals.h); the
  // DrawInto entry points of controls and windows draw into a Graphics with DrawInto and
  // DrawContentInto, which draw each pane in turn; Invalidate asks GetRedrawBounds; placing a
  // widget asks the ancestors for GetChildContainer; a window passes ThemeChanged on. Rectangles
  // are in the coordinates of the window; null stands for the whole pane.

  GtkWidget* GetWidget() const override { return mWidget.Get(); }

  // The widget that takes the focus, when the pane's is only a frame around it.
  virtual GtkWidget* GetRenderWidget() const { return GetWidget(); }
  GdkWindow* GetGdkWindow() const override;

  // Where the widget of a descendant goes; no `fixed` sends the question to the parent.
  virtual ChildContainer GetChildContainer(SubPane* child);

  // Whether the widget has a place of its own outside the ancestors' containers, which it keeps
  // whatever the pane lies in. Such a pane stands in no pane order of its window.
  virtual bool HasOwnPlace() const { return false; }

  // The nearest ancestor that has a container for this pane and is not transparent.
  SubPane* FindContainerAncestor() const final;
  bool IsTransparent() const override;
  virtual void SetTransparent(bool transparent);
  void SetHelpTag(const string& text);

  virtual void Paint(const GraphicsRef& graphics, const std::vector<Rect>& areas);
  virtual void ThemeChanged() {}

  // Requests made from inside the pane's own Paint are dropped.
  void Invalidate(bool erase);
  void InvalidateRect(const Rect* rect, bool erase);
  void Validate() override { ValidateRect(mBounds); }
  void ValidateRect(const Rect& rect) override;

  // Draws what is invalid now.
  void Update();

  // An override that answers true names the area that Invalidate covers.
  virtual bool GetRedrawBounds(Rect& bounds);

  // Draws the pane and its visible descendants where their bounds are.
  virtual void DrawContentInto(const GraphicsRef& graphics);

  // The same, with the pane's top-left corner at (x, y).
  virtual void DrawInto(const GraphicsRef& graphics, Points x, Points y);

  // Lends a context on the widget's GdkWindow until EndCairo; null while there is none.
  cairo_t* BeginCairo();
  void EndCairo();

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

  // A Graphics whose (0, 0) is the pane's top-left corner in `target`, clipped to the pane, for
  // panes that draw themselves into another Graphics as they paint their own widget.
  GraphicsRef GraphicsInside(Graphics& target) const;

 private:
  // kClosed once the owner's hold is given up.
  enum class Stage : uint8_t { kOpen, kClosing, kClosed, kDeleting };

  void JoinParent(SubPane& parent, PaneRole role);
  void LeaveParent();
  void Unbind();
  void CloseChildren();
  void ForEachInTree(const std::function<void(SubPane&)>& visit);
  void DropFocus();
  bool IsInClosingPane() const;
  bool DeliverKey(bool (PaneDelegate::*deliver)(SubPane&, const string&), const string& key);
  void RehomeWidget();
  bool IsBeingPainted() const;

  Stage mStage = Stage::kOpen;
  int32_t mLockCount = 0;
  Handle<RuntimeControl> mRunControl;
  PaneDelegate* mDelegate = nullptr;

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
  bool mMouseInside = false;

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
