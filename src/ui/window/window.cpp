// A window's life cycle, its widgets and its appearance.
#include "ui/window/window.h"

#include <algorithm>

#include "core/loop/main_loop.h"
#include "graphics/drawing/graphics.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"
#include "ui/gtk/pane_widget.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/focus.h"
#include "ui/pane/mouse.h"
#include "ui/window/window_list.h"
#include "ui/window/window_signals.h"
#include "values/color/color_object.h"

namespace vell {
namespace {

constexpr int32_t kNoPanel = -1;
constexpr int32_t kUndecoratedDefinition = 1040;

constexpr GtkStateType kBackgroundStates[] = {GTK_STATE_NORMAL, GTK_STATE_ACTIVE,
                                              GTK_STATE_PRELIGHT, GTK_STATE_SELECTED,
                                              GTK_STATE_INSENSITIVE};

Rect AtOrigin(const Rect& rect) { return Rect::FromSize(0, 0, rect.Width(), rect.Height()); }

}  // namespace

Window::Window(const WindowOptions& options)
    : SubPane(AtOrigin(options.bounds), kNoPanel, options.scaleFactor),
      mFrameType(options.frameType),
      mHasCloseBox(options.hasCloseBox),
      mHasMaximizeBox(options.hasMaximizeBox),
      mHasMinimizeBox(options.hasMinimizeBox),
      mHasGrowBox(options.resizable),
      mResizable(options.resizable),
      mNormalBounds(options.bounds),
      mLastPosition(Point{options.bounds.left, options.bounds.top}) {
  BuildWidgets();
  gtk_window_set_gravity(GetGtkWindow(), GDK_GRAVITY_STATIC);
  SetTitle(options.title);
  gtk_window_move(GetGtkWindow(), ToWidgetPosition(options.bounds.left),
                  ToWidgetPosition(options.bounds.top));
  gtk_window_set_default_size(GetGtkWindow(), ToWidgetSize(Width()), ToWidgetSize(Height()));
  ApplyFrameStyle(options);
  ConnectWindowSignals(*this);
  ChangeWindowOrder(*this, WindowOrderChange::kInsert);
}

Window::~Window() {
  ChangeWindowOrder(*this, WindowOrderChange::kRemove);
  if (mPopover) DestroyPaneWidget(mPopover.Get(), this);
  DestroyPaneWidget(GTK_WIDGET(GetGtkWindow()), this);
}

void Window::BuildWidgets() {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  mGtkWindow = GObjectRef<GtkWindow>::Retain(GTK_WINDOW(window));
  g_object_set_data(G_OBJECT(window), "Vell", GINT_TO_POINTER(1));

  GtkWidget* content = gtk_fixed_new();
  AdoptWidget(content);
  gtk_widget_set_has_window(content, TRUE);
  // Without asking for steps of the wheel here, the layout would get them as smooth scrolling.
  gtk_widget_add_events(content, kWindowEventMask | GDK_SCROLL_MASK);
  const int32_t width = ToWidgetSize(Width());
  const int32_t height = ToWidgetSize(Height());
  gtk_widget_set_size_request(content, width, height);

  mLayout = GObjectRef<GtkWidget>::Sink(gtk_layout_new(nullptr, nullptr));
  if (!mResizable) gtk_widget_set_size_request(GetLayout(), width, height);
  gtk_layout_put(GTK_LAYOUT(GetLayout()), content, 0, 0);

  mTopBox = GObjectRef<GtkWidget>::Sink(gtk_vbox_new(FALSE, 0));
  mOuterBox = GObjectRef<GtkWidget>::Sink(gtk_vbox_new(FALSE, 0));
  gtk_box_pack_start(GTK_BOX(GetOuterBox()), GetTopBox(), FALSE, TRUE, 0);
  gtk_box_pack_end(GTK_BOX(GetOuterBox()), GetLayout(), TRUE, TRUE, 0);
  gtk_container_add(GTK_CONTAINER(window), GetOuterBox());
  gtk_widget_show_all(GetOuterBox());
}

void Window::ApplyFrameStyle(const WindowOptions& options) {
  GtkWindow* window = GetGtkWindow();
  const bool isDialog = FrameTypeCategory(mFrameType) == FrameCategory::kDialog;
  gtk_window_set_modal(window, isDialog);
  const Window* front = FrontWindowExcept(this);
  if (front && (isDialog || mFrameType == FrameType::kModelessDialog)) {
    gtk_window_set_transient_for(window, front->GetGtkWindow());
  }

  const bool isBare = mFrameType == FrameType::kPlainBox || mFrameType == FrameType::kShadowedBox ||
                      options.definition == kUndecoratedDefinition;
  const bool isUtility =
      mFrameType == FrameType::kFloating || mFrameType == FrameType::kGlobalFloating;
  if (isUtility && !isBare) gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_UTILITY);
  SetHasTitleBar(options.hasTitleBar && !isBare);
}

bool Window::IsModal() const {
  return FrameTypeCategory(mFrameType) == FrameCategory::kDialog &&
         mFrameType != FrameType::kPlainBox;
}

void Window::Close() {
  const EventScope scope(*this);
  BeginClosing();
  if (GetPaneWindow(GetFocusPane()) == this) SetFocusPane(nullptr);
  Hide();
  SubPane::Close();
}

void Window::RemoveSubPane(SubPane* child) {
  SubPane::RemoveSubPane(child);
  if (child->IsClosing()) RemoveFromPaneOrder(child);
}

ChildContainer Window::GetChildContainer(SubPane*) { return {GetWidget()}; }

void Window::SetNamedData(const string& name, void* value) {
  const auto entry = std::ranges::find(mNamedData, name, &NamedValue::name);
  if (entry == mNamedData.end()) return mNamedData.push_back({name, value});
  entry->value = value;
}

void* Window::GetNamedData(const string& name) const {
  const auto entry = std::ranges::find(mNamedData, name, &NamedValue::name);
  return entry == mNamedData.end() ? nullptr : entry->value;
}

void Window::MarkShown() {
  if (mMarkedShown && !IsClosing() && IsOnScreen()) gtk_window_present(GetGtkWindow());
  mMarkedShown = true;
}

// A window that a Paint handler hides and shows again never leaves the screen: it keeps its place
// in front and the window manager's reports of it.
void Window::Hide() {
  if (!mMarkedShown) return;
  mMarkedShown = false;
  WhenNotDrawing([window = WeakPane(this)] {
    if (!window || window->IsShown()) return;
    if (!window->IsClosing()) window->mHiddenFrameExtents = window->ReadKnownFrameExtents();
    window->mIsPlaced = false;
    ChangeWindowOrder(*window, WindowOrderChange::kMoveToBack);
    const EventScope scope(*window);
    gtk_widget_hide(GTK_WIDGET(window->GetGtkWindow()));
    // X ends a press's grab with its window, so the release goes elsewhere.
    if (window->IsMouseButtonDown()) AbandonMousePress();
  });
}

bool Window::IsOnScreen() const { return gtk_widget_get_visible(GTK_WIDGET(GetGtkWindow())); }

bool Window::Show() { return ShowWithin(nullptr); }

bool Window::ShowWithin(Window* parent) {
  mShowWithinParent = parent;
  ShowPendingWindows();
  return true;
}

void Window::RunModalLoop() {
  const EventScope scope(*this);
  // Nothing raised behind the window ends it: only a button or the close box does.
  while (mMarkedShown && !scope.Closed() && !MainLoopQuitRequested()) {
    RunMainLoopStep(Blocking::kYes);
    HandOverPendingException();
  }
}

void Window::Maximize() {
  gtk_window_maximize(GetGtkWindow());
  if (!mMaximized) mMaximizePending = true;
}

void Window::Minimize() {
  if (!mHasMinimizeBox) return;
  gtk_window_iconify(GetGtkWindow());
  mMinimizePending = true;
}

// A Restore that comes before the window manager has reported the window minimized or maximized
// still brings it back: the window manager takes the two requests in order. A window that is both
// comes back from the dock first, maximized as it went there, and the next Restore makes it normal.
void Window::Restore() {
  if (mMinimized || mMinimizePending) {
    gtk_window_deiconify(GetGtkWindow());
    mMinimized = false;
    mMinimizePending = false;
  } else if (mMaximized || mMaximizePending) {
    gtk_window_unmaximize(GetGtkWindow());
    mMaximized = false;
    mMaximizePending = false;
  }
}

// A Maximize that the window manager ignored must not keep a later Restore from bringing the
// window back from the dock.
void Window::Minimized() {
  mMinimized = true;
  mMinimizePending = false;
  mMaximizePending = false;
}

void Window::Maximized() {
  mMaximized = true;
  mMaximizePending = false;
}

// Either state may end while the other goes on.
void Window::Restored() {
  GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(GetGtkWindow()));
  const int state = window ? gdk_window_get_state(window) : 0;
  mMinimized = state & GDK_WINDOW_STATE_ICONIFIED;
  mMaximized = state & GDK_WINDOW_STATE_MAXIMIZED;
}

void Window::SetTitle(const string& title) {
  mTitle = title;
  gtk_window_set_title(GetGtkWindow(), ToGtkText(title).c_str());
}

void Window::SetHasTitleBar(bool hasTitleBar) {
  gtk_window_set_decorated(GetGtkWindow(), hasTitleBar);
}

void Window::SetBackgroundColor(Color color) {
  mBackgroundColorObject = {};
  ChangeBackground(RGBAColor(color));
}

void Window::SetBackgroundColorObject(RuntimeObject* object) {
  const EventScope scope(*this);
  mBackgroundColorObject = ObjectHandle(object);
  const std::optional<Color> color = ColorInSlot(mBackgroundColorObject, 0);
  if (color) SetBackgroundColorObject(object, *color);
}

void Window::SetBackgroundColorObject(RuntimeObject* object, Color color) {
  mBackgroundColorObject = ObjectHandle(object);
  ChangeBackground(RGBAColor(color));
}

void Window::ClearBackgroundColor() {
  mBackgroundColorObject = {};
  ChangeBackground(std::nullopt);
}

void Window::ChangeBackground(std::optional<RGBAColor> color) {
  if (color == mBackgroundColor) return;
  mBackgroundColor = color;
  const GdkColor gdkColor = color.value_or(RGBAColor()).ToGdkColor();
  for (const GtkStateType state : kBackgroundStates) {
    gtk_widget_modify_bg(GTK_WIDGET(GetGtkWindow()), state, color ? &gdkColor : nullptr);
  }
  Invalidate(true);
}

void Window::Paint(const GraphicsRef& graphics, const std::vector<Rect>&) {
  if (mBackgroundColor) graphics->ClearRect(mBounds);
}

void Window::ThemeChanged() {
  const EventScope scope(*this);
  if (mBackgroundColorObject) SetBackgroundColorObject(mBackgroundColorObject.Get());
  for (const auto& pane : Snapshot(GetPaneOrder())) {
    if (pane) pane->ThemeChanged();
  }
}

// The window hears of it first, then its panes in their order. GTK goes on to tell the widgets
// inside, so the widgets of whatever a handler closes stay until then.
void Window::HandleScaleChange() {
  const SignalScope scope(*this);
  const double scale = GetWidgetScaleFactor();
  ScaleFactorChanged(scale);
  for (const auto& pane : Snapshot(GetPaneOrder())) {
    if (scope.Closed()) return;
    if (pane) pane->ScaleFactorChanged(scale);
  }
}

void Window::SetMenuBarWidget(GtkWidget* menuBar) {
  mMenuBar = GObjectRef<GtkWidget>::Sink(menuBar);
}

void Window::AddToolbarWidget(GtkWidget* toolbar) {
  mToolbars.push_back(GObjectRef<GtkWidget>::Sink(toolbar));
}

void Window::RemoveToolbarWidget(GtkWidget* toolbar) {
  const auto entry = std::ranges::find(mToolbars, toolbar, &GObjectRef<GtkWidget>::Get);
  if (entry != mToolbars.end()) mToolbars.erase(entry);
}

void Window::SetAccelGroup(GtkAccelGroup* group) {
  auto held = GObjectRef<GtkAccelGroup>::Retain(group);
  if (mAccelGroup) gtk_window_remove_accel_group(GetGtkWindow(), mAccelGroup.Get());
  mAccelGroup = std::move(held);
  if (group) gtk_window_add_accel_group(GetGtkWindow(), group);
}

void Window::SetPopoverWidget(GtkWidget* popover) {
  mPopover = GObjectRef<GtkWidget>::Sink(popover);
}

}  // namespace vell
