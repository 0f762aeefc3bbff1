/*
 * Gives widgets a font in one of two ways, and converts captions and underlining for labels.
 * ApplyControlFont asks UsesFontStyleSheet about the running GTK version, then either builds a CSS
 * sheet and attaches a shared provider for it, or sets Pango attributes. The caller keeps one
 * provider reference for each widget, since it records which sheet that widget has now.
 */
#include "ui/gtk/control_font.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "base/c_handle.h"
#include "base/saturate.h"
#include "graphics/drawing/fonts.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/gtk_text.h"
#include "ui/gtk/optional_functions.h"

namespace vell {
namespace {

// On 3.22.10, for example, a button gets a sheet while a label still gets Pango attributes.
constexpr uint32_t kFirstMinorWithFontSheets = 22;
constexpr uint32_t kFirstMicroWithLabelSheets = 25;
// The bound of a Pango description: far larger sizes overflow the Pango units that GTK makes of
// them, and FreeType refuses those in between.
constexpr double kLargestSheetPoints = kMaxFontPixels * kPointsPerInch / 96;

// Quoted, so that no name can fail to parse or add rules of its own. The parser takes the one
// blank after an escape as its end, so each escape ends with one, and a blank that follows in the
// name stays.
std::string CssString(std::string_view text) {
  std::string quoted = "\"";
  for (const char character : text) {
    if (character == '"' || character == '\\' || g_ascii_iscntrl(character)) {
      // The cast to uint8_t keeps the code to two hex digits, which is what the buffer has room
      // for: a double quote becomes \22 and a blank. Bytes of UTF-8 sequences are not control
      // characters for GLib's ASCII test and pass unchanged.
      char escape[sizeof "\\ff "];
      std::snprintf(escape, sizeof escape, "\\%x ", static_cast<uint8_t>(character));
      quoted += escape;
    } else {
      quoted += character;
    }
  }
  return quoted + '"';
}

// An application has few fonts and many controls, so each sheet is parsed once and shared.
GtkCssProvider* ProviderForSheet(const std::string& sheet) {
  // Never destroyed, so a provider lives as long as the process, and equal sheets give the same
  // pointer. ApplyFontStyleSheet relies on that when it compares pointers.
  static auto& providers = *new std::unordered_map<std::string, GObjectRef<GtkCssProvider>>;
  GObjectRef<GtkCssProvider>& provider = providers[sheet];
  if (!provider) {
    provider = GObjectRef<GtkCssProvider>::Adopt(gtk_css_provider_new());
    gtk_css_provider_load_from_data(provider.Get(), sheet.data(), sheet.size(), nullptr);
  }
  return provider.Get();
}

void ApplyFontStyleSheet(GtkWidget* widget, const FontStyle& style,
                         GObjectRef<GtkCssProvider>& provider) {
  const auto getScaleFactor = gOptionalGtk.Get().gtk_widget_get_scale_factor;
  const double scale = getScaleFactor ? getScaleFactor(widget) : 1.0;
  GtkCssProvider* wanted = ProviderForSheet(FontStyleSheet(style, scale));
  // Giving the same sheet again would only make GTK restyle the widget and its children.
  if (provider.Get() == wanted) return;
  GtkStyleContext* context = gtk_widget_get_style_context(widget);
  // The old provider has to leave the context before the reference to it is replaced; otherwise
  // both sheets would stay attached.
  if (provider) gtk_style_context_remove_provider(context, GTK_STYLE_PROVIDER(provider.Get()));
  provider = GObjectRef<GtkCssProvider>::Retain(wanted);
  gtk_style_context_add_provider(context, GTK_STYLE_PROVIDER(provider.Get()),
                                 GTK_STYLE_PROVIDER_PRIORITY_USER);
}

}  // namespace

bool UsesFontStyleSheet(uint32_t minor, uint32_t micro, bool isLabelOrEntry) {
  return minor >= kFirstMinorWithFontSheets &&
         (!isLabelOrEntry || micro >= kFirstMicroWithLabelSheets);
}

std::string FontStyleSheet(const FontStyle& style, double scale) {
  const std::string family = ToGtkText(MapSystemFontName(style.name, FontNameMapping::kToGtk));
  std::string sheet = "* { font-size: ";
  const double points = std::min(FontSizeInPoints(style, scale), kLargestSheetPoints);
  // Only whole points are written, which also keeps a locale's decimal comma out of the CSS.
  sheet += std::to_string(Saturate<int64_t>(points)) + "pt; ";
  sheet += "font-family: " + CssString(family) + "; ";
  // The plain values are written out too, so that the sheet overrides a theme that makes the
  // widget's text bold, italic or underlined.
  sheet += style.italic ? "font-style: italic; " : "font-style: normal; ";
  sheet += style.bold ? "font-weight: bold; " : "font-weight: normal; ";
  sheet += style.underline ? "text-decoration-line: underline; " : "text-decoration-line: none; ";
  return sheet + "}";
}

void ApplyPangoFont(GtkWidget* widget, const FontStyle& style) {
  const FontDescription font = CreatePangoFontDescription(style, 1.0);
  const CHandle<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
  // The list takes ownership of each attribute, and a new attribute covers the whole text by
  // default. The widget holds its own reference to the list, so the handle may drop this one on
  // return.
  pango_attr_list_insert(attributes.get(), pango_attr_font_desc_new(font.get()));
  if (style.underline) {
    pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_LOW));
  }

  const auto setEntryAttributes = gOptionalGtk.Get().gtk_entry_set_attributes;
  if (GTK_IS_LABEL(widget)) {
    gtk_label_set_attributes(GTK_LABEL(widget), attributes.get());
  } else if (GTK_IS_ENTRY(widget) && setEntryAttributes) {
    setEntryAttributes(GTK_ENTRY(widget), attributes.get());
  } else {
    // This path takes only a font description, so the underline is not applied here.
    gtk_widget_modify_font(widget, font.get());
  }
}

void ApplyControlFont(GtkWidget* widget, const FontStyle& style,
                      GObjectRef<GtkCssProvider>& provider) {
  const bool isLabelOrEntry = GTK_IS_LABEL(widget) || GTK_IS_ENTRY(widget);
  if (UsesFontStyleSheet(gtk_get_minor_version(), gtk_get_micro_version(), isLabelOrEntry)) {
    ApplyFontStyleSheet(widget, style, provider);
  } else {
    ApplyPangoFont(widget, style);
  }
}

string ConvertMnemonics(const string& caption) {
  const string utf8 = caption.ToUTF8();
  const std::string_view text = utf8.View();
  std::string converted;
  for (size_t at = 0; at < text.size(); ++at) {
    // The pair has to be tested before the single "&". The increment here and the one in the loop
    // skip both characters, so "A&&B_&C" gives "A&B___C": an "&", a doubled underscore that GTK
    // shows as one, and a mnemonic marker.
    if (text.substr(at, 2) == "&&") {
      converted += text[at++];
    } else if (text[at] == '&') {
      converted += '_';
    } else if (text[at] == '_') {
      converted += "__";
    } else {
      converted += text[at];
    }
  }
  return string(converted, utf8.Encoding());
}

void SetLabelTextWithMnemonic(GtkLabel* label, const string& caption, const FontStyle* style) {
  gtk_label_set_text_with_mnemonic(label, ToGtkText(ConvertMnemonics(caption)).c_str());
  // The pattern is measured from the label's text, so it comes after the new text is set.
  if (style) SetLabelUnderlinePattern(GTK_WIDGET(label), style->underline);
}

void SetLabelUnderlinePattern(GtkWidget* widget, bool underline) {
  if (!GTK_IS_LABEL(widget)) return;
  GtkLabel* label = GTK_LABEL(widget);
  // One underscore for each byte is at least one for each character, so the pattern reaches the
  // end of the text. It does not grow with the text and must be set again after a change.
  const std::string pattern(std::strlen(gtk_label_get_text(label)), '_');
  gtk_label_set_pattern(label, underline ? pattern.c_str() : nullptr);
}

}  // namespace vell
