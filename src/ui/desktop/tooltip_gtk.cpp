/*
 * Implements both kinds of tooltip with one GTK popup window that holds a label. Show sets the
 * text, finds the screen position and reveals the window; OnDraw paints the theme's tooltip look
 * behind the label. A pane's tooltip is placed from its parent and stays until told to hide. A
 * free-standing one takes screen positions and, with auto-hide, also watches the pointer by a
 * timer and by motion events. The timer and the signal handlers hold a bare pointer to the object,
 * so they must end before it does.
 */
#include "base/saturate.h"
#include "graphics/surface/cairo_handles.h"
#include "ui/desktop/tooltip.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"
#include "ui/gtk/theme_colors.h"
#include "ui/pane/mouse.h"
#include "ui/window/window.h"

namespace vell {
namespace {

constexpr int kPadding = 4;
constexpr int kSpacing = 2;
constexpr guint kPointerPollMilliseconds = 750;
constexpr Points kBelowThePoint{20.0};

// For themes that draw tooltips without a background of their own and with dark text.
constexpr double kPaleYellow[] = {251 / 255.0, 234 / 255.0, 160 / 255.0};

GObjectRef<GtkStyleContext> TooltipStyle() { return NewDetachedStyle("tooltip"); }

GdkRGBA TextColor(GtkStyleContext* style) {
  GdkRGBA color{};
  gtk_style_context_get_color(style, GTK_STATE_FLAG_NORMAL, &color);
  return color;
}

// Lets the theme paint a single transparent pixel and looks whether it changed.
bool DrawsNoBackground(GtkStyleContext* style) {
  uint32_t pixel = 0;
  const CairoSurface surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(&pixel), CAIRO_FORMAT_ARGB32, 1, 1, sizeof pixel));
  const CairoContext context(cairo_create(surface.get()));
  gtk_render_background(style, context.get(), 0, 0, 1, 1);
  // Cairo may hold back drawing; the flush makes the result visible in `pixel`.
  cairo_surface_flush(surface.get());
  return pixel == 0;
}

// Decided once, at the first draw of any tooltip.
bool HasOwnBackground(GtkStyleContext* style) {
  static const bool sHasOwnBackground = [style] {
    // True means that the theme paints nothing and its text is dark, which is when OnDraw fills in
    // the pale yellow. Text of (0.2, 0.2, 0.2) averages 0.2 and counts as dark; white averages 1
    // and does not.
    const GdkRGBA text = TextColor(style);
    return DrawsNoBackground(style) && (text.red + text.green + text.blue) / 3 <= 0.5;
  }();
  return sHasOwnBackground;
}

class TooltipImpGTK final : public TooltipImp {
 public:
  explicit TooltipImpGTK(SubPane* parent);
  ~TooltipImpGTK() override;

  void Show(Points x, Points y) override;
  void Hide() override;
  bool IsShown() const override { return gtk_widget_get_visible(mWindow.Get()); }

 private:
  // Where a point of the parent pane is on the screen, in GTK's coordinates; false once the
  // parent has closed or left its window.
  bool PlaceBelow(Points x, Points y, int& screenX, int& screenY) const;
  void StartPointerPoll();

  static gboolean OnDraw(GtkWidget* window, cairo_t* context, TooltipImpGTK* self);
  static gboolean OnMotion(GtkWidget*, GdkEventMotion*, TooltipImpGTK* self);
  static gboolean OnPointerPoll(TooltipImpGTK* self);

  GObjectRef<GtkWidget> mWindow;
  // Owned by the window's widget tree, so valid until the destructor destroys the window.
  GtkWidget* mLabel;
  // The poll's GLib source, or 0 when none is running.
  guint mTimer = 0;
  ScreenPointer mPointerAtShow;
};

TooltipImpGTK::TooltipImpGTK(SubPane* parent)
    : TooltipImp(parent),
      mWindow(GObjectRef<GtkWidget>::Sink(gtk_window_new(GTK_WINDOW_POPUP))),
      mLabel(gtk_label_new("")) {
  GtkWidget* window = mWindow.Get();
  gtk_window_set_type_hint(GTK_WINDOW(window), GDK_WINDOW_TYPE_HINT_TOOLTIP);
  // Keeps GTK from painting the window's usual background, which leaves that to OnDraw.
  gtk_widget_set_app_paintable(window, true);
  // A window that cannot be resized follows the size of its content, so it grows and shrinks with
  // the text.
  gtk_window_set_resizable(GTK_WINDOW(window), false);
  gtk_window_set_decorated(GTK_WINDOW(window), false);

  GtkWidget* alignment = gtk_alignment_new(0.5, 0.5, 1.0, 1.0);
  gtk_alignment_set_padding(GTK_ALIGNMENT(alignment), kPadding, kPadding, kPadding, kPadding);
  gtk_container_add(GTK_CONTAINER(window), alignment);
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, kSpacing);
  gtk_container_add(GTK_CONTAINER(alignment), box);
  gtk_box_pack_start(GTK_BOX(box), mLabel, false, false, 0);

  const GdkRGBA textColor = TextColor(TooltipStyle().Get());
  gtk_widget_override_color(mLabel, GTK_STATE_FLAG_NORMAL, &textColor);
  gtk_label_set_line_wrap(GTK_LABEL(mLabel), true);
  gtk_widget_show_all(alignment);

  g_signal_connect(window, "draw", G_CALLBACK(OnDraw), this);
  if (mIsFreeStanding) {
    // GTK delivers motion events only to widgets that ask for them.
    gtk_widget_add_events(window, GDK_POINTER_MOTION_MASK);
    g_signal_connect(window, "motion-notify-event", G_CALLBACK(OnMotion), this);
  }
}

TooltipImpGTK::~TooltipImpGTK() {
  Hide();
  g_signal_handlers_disconnect_by_data(mWindow.Get(), this);
  // GTK keeps its own reference to a toplevel window, so dropping mWindow alone would not destroy
  // it.
  gtk_widget_destroy(mWindow.Get());
}

void TooltipImpGTK::Show(Points x, Points y) {
  gtk_label_set_text(GTK_LABEL(mLabel), ToGtkText(mText).c_str());
  int screenX = Saturate<int>(x.value);
  int screenY = Saturate<int>(y.value);
  if (mIsFreeStanding) {
    // Stops the poll of an earlier Show; otherwise StartPointerPoll would overwrite its id and
    // nothing could remove that timer.
    Hide();
    if (mAutoHide) StartPointerPoll();
  } else if (!PlaceBelow(x, y, screenX, screenY)) {
    return;
  }
  gtk_window_move(GTK_WINDOW(mWindow.Get()), screenX, screenY);
  gtk_widget_show(mWindow.Get());
}

void TooltipImpGTK::Hide() {
  gtk_widget_hide(mWindow.Get());
  // The id is cleared as the source is removed, so hiding twice is harmless.
  if (mTimer) g_source_remove(std::exchange(mTimer, 0));
}

// Across, from the outer edge of the window's frame; down, from the top of its content.
bool TooltipImpGTK::PlaceBelow(Points x, Points y, int& screenX, int& screenY) const {
  const SubPane* parent = mParent.Get();
  const Window* window = GetPaneWindow(parent);
  GdkWindow* content = window ? gtk_widget_get_window(window->GetWidget()) : nullptr;
  if (!content) return false;
  GdkRectangle frame{};
  gdk_window_get_frame_extents(content, &frame);
  int originX = 0;
  int originY = 0;
  gdk_window_get_origin(content, &originX, &originY);
  const Rect& bounds = parent->GetBounds();
  // With one widget unit to a point, a frame at 100, a pane at 10 and x = 5 give 115. Down, an
  // origin of 230, a pane at 10 and y = 5 give 265, the 20 points included. The sums stop at the
  // integer limits instead of wrapping.
  screenX = SaturatingAdd(frame.x, parent->ToWidgetPosition(bounds.left + x));
  screenY = SaturatingAdd(originY, parent->ToWidgetPosition(bounds.top + y + kBelowThePoint));
  return true;
}

void TooltipImpGTK::StartPointerPoll() {
  mPointerAtShow = ReadScreenPointer();
  mTimer = g_timeout_add(kPointerPollMilliseconds, G_SOURCE_FUNC(OnPointerPoll), this);
}

gboolean TooltipImpGTK::OnDraw(GtkWidget* window, cairo_t* context, TooltipImpGTK*) {
  const int width = gtk_widget_get_allocated_width(window);
  const int height = gtk_widget_get_allocated_height(window);
  const GObjectRef<GtkStyleContext> style = TooltipStyle();
  if (HasOwnBackground(style.Get())) {
    cairo_set_source_rgb(context, kPaleYellow[0], kPaleYellow[1], kPaleYellow[2]);
    // The fill reaches one pixel past each edge, from -1 to 101 for a width of 100, while the
    // frame below keeps to the exact size.
    cairo_rectangle(context, -1, -1, width + 2, height + 2);
    cairo_fill(context);
  } else {
    gtk_render_background(style.Get(), context, -1, -1, width + 2, height + 2);
  }
  gtk_render_frame(style.Get(), context, 0, 0, width, height);
  // False lets GTK go on to draw the label over this background.
  return false;
}

gboolean TooltipImpGTK::OnMotion(GtkWidget*, GdkEventMotion*, TooltipImpGTK* self) {
  if (self->mAutoHide) self->Hide();
  return false;
}

// Compares positions only at each tick, so the tooltip can outlast a movement by up to about 750
// milliseconds.
gboolean TooltipImpGTK::OnPointerPoll(TooltipImpGTK* self) {
  const ScreenPointer now = ReadScreenPointer();
  if (now.x == self->mPointerAtShow.x && now.y == self->mPointerAtShow.y) return G_SOURCE_CONTINUE;
  // GLib drops the source on G_SOURCE_REMOVE, so its id is forgotten here; a later Hide would
  // otherwise try to remove a source that is gone.
  self->mTimer = 0;
  gtk_widget_hide(self->mWindow.Get());
  return G_SOURCE_REMOVE;
}

}  // namespace

std::unique_ptr<TooltipImp> TooltipImp::Create(SubPane& parent) {
  return std::make_unique<TooltipImpGTK>(&parent);
}

// The null parent is what marks the tooltip as free-standing.
std::unique_ptr<TooltipImp> TooltipImp::CreateFreeStanding() {
  return std::make_unique<TooltipImpGTK>(nullptr);
}

}  // namespace vell
