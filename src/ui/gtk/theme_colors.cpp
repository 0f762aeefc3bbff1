#include "ui/gtk/theme_colors.h"

#include <array>
#include <atomic>
#include <mutex>

#include "base/c_handle.h"
#include "base/gobject_ref.h"
#include "core/thread/scheduler.h"
#include "graphics/surface/cairo_handles.h"
#include "ui/gtk/gtk.h"

namespace vell {
namespace {

// A background is dark when all its channels are below this.
constexpr double kDarkLimit = 0.35;

std::array<RGBAColor, static_cast<size_t>(ThemeColor::kListAccent) + 1> gColors;
bool gIsDark = false;
std::atomic<bool> gIsSampled = false;

void Store(ThemeColor which, RGBAColor color) { gColors[static_cast<size_t>(which)] = color; }

RGBAColor FromGdk(const GdkRGBA& color) {
  return RGBAColor::FromDoubles(color.red, color.green, color.blue, color.alpha);
}

using StateColorGetter = void (*)(GtkStyleContext*, GtkStateFlags, GdkRGBA*);

GdkRGBA StateColor(GtkStyleContext* style, StateColorGetter get, GtkStateFlags state) {
  GdkRGBA color = {};
  gtk_style_context_set_state(style, state);
  get(style, state, &color);
  return color;
}

GdkRGBA NamedColor(GtkStyleContext* style, const char* name, StateColorGetter fallback,
                   GtkStateFlags state) {
  GdkRGBA color = {};
  if (gtk_style_context_lookup_color(style, name, &color)) return color;
  return StateColor(style, fallback, state);
}

// For themes that paint backgrounds with images: the middle of a button as they render it.
GdkRGBA RenderedButtonBackground() {
  const auto button = GObjectRef<GtkWidget>::Sink(gtk_button_new());
  GtkStyleContext* style = gtk_widget_get_style_context(button.Get());
  if (!style) return {0.95, 0.945, 0.94, 1};
  gtk_style_context_set_state(style, GTK_STATE_FLAG_NORMAL);

  constexpr int kSide = 8;
  uint32_t pixels[kSide][kSide] = {};
  const CairoSurface surface(
      cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels),
                                          CAIRO_FORMAT_ARGB32, kSide, kSide, sizeof pixels[0]));
  const CairoContext context(cairo_create(surface.get()));
  gtk_render_background(style, context.get(), 0, 0, kSide, kSide);
  cairo_surface_flush(surface.get());

  const auto channel = [middle = pixels[kSide / 2][kSide / 2]](int shift) {
    return (middle >> shift & 0xFF) / 255.0;
  };
  return {channel(16), channel(8), channel(0), channel(24)};
}

GdkRGBA SampleBackground() {
  const GdkRGBA color = NamedColor(NewDetachedStyle("toolbar").Get(), "theme_bg_color",
                                   gtk_style_context_get_background_color, GTK_STATE_FLAG_NORMAL);
  return color.alpha == 0 ? RenderedButtonBackground() : color;
}

void SampleEntryColors() {
  const GObjectRef<GtkStyleContext> entry = NewDetachedStyle("entry");
  GtkStyleContext* style = entry.Get();
  Store(ThemeColor::kText, FromGdk(NamedColor(style, "theme_text_color",
                                              gtk_style_context_get_color, GTK_STATE_FLAG_NORMAL)));
  Store(ThemeColor::kDisabledText,
        FromGdk(NamedColor(style, "insensitive_fg_color", gtk_style_context_get_color,
                           GTK_STATE_FLAG_INSENSITIVE)));
  Store(ThemeColor::kSelection,
        FromGdk(NamedColor(style, "theme_selected_bg_color", gtk_style_context_get_background_color,
                           GTK_STATE_FLAG_SELECTED)));
  Store(ThemeColor::kFrame,
        FromGdk(StateColor(style, gtk_style_context_get_border_color, GTK_STATE_FLAG_NORMAL)));
}

// Only for dark colours, whose channels have room to grow.
RGBAColor Shaded(RGBAColor color, double factor) {
  const auto shade = [factor](uint8_t channel) { return static_cast<uint8_t>(channel * factor); };
  return {shade(color.red), shade(color.green), shade(color.blue), color.alpha};
}

void SampleTheme() {
  const GdkRGBA sample = SampleBackground();
  gIsDark = sample.red < kDarkLimit && sample.green < kDarkLimit && sample.blue < kDarkLimit;

  const RGBAColor background = FromGdk(sample);
  Store(ThemeColor::kWindowBackground, background);
  Store(ThemeColor::kLightTinge, background);
  Store(ThemeColor::kDarkTinge, background);
  Store(ThemeColor::kInactiveSelection, gIsDark ? Shaded(background, 0.75) : background);
  Store(ThemeColor::kSecondaryTone,
        gIsDark ? Shaded(background, 1.2) : FromGdk({0.7, 0.7, 0.7, 1}));
  Store(ThemeColor::kListAccent, gIsDark ? background : RGBAColor(200, 200, 200));
  SampleEntryColors();
}

// Sampling builds style contexts, which would slow every program's start for colours that most
// never ask for. GTK may be busy on the main thread while a preemptive thread runs, so such a
// thread takes the colours as another thread last sampled them.
void SampleThemeIfNeeded() {
  if (gIsSampled.load(std::memory_order_acquire) || IsOnPreemptiveThread()) return;
  static std::mutex sMutex;
  const std::lock_guard lock(sMutex);
  if (gIsSampled.load(std::memory_order_relaxed) || !gdk_screen_get_default()) return;
  SampleTheme();
  gIsSampled.store(true, std::memory_order_release);
}

}  // namespace

GObjectRef<GtkStyleContext> NewDetachedStyle(const char* styleClass) {
  auto style = GObjectRef<GtkStyleContext>::Adopt(gtk_style_context_new());
  const CHandle<GtkWidgetPath, gtk_widget_path_unref> path(gtk_widget_path_new());
  gtk_widget_path_append_type(path.get(), GTK_TYPE_WIDGET);
  gtk_style_context_set_path(style.Get(), path.get());
  gtk_style_context_add_class(style.Get(), styleClass);
  return style;
}

void ForgetThemeColors() { gIsSampled.store(false, std::memory_order_release); }

RGBAColor GetThemeColor(ThemeColor color) {
  SampleThemeIfNeeded();
  const auto index = static_cast<size_t>(color);
  return index < gColors.size() ? gColors[index] : GetBlackColor();
}

bool IsThemeDark() {
  SampleThemeIfNeeded();
  return gIsDark;
}

}  // namespace vell
