#pragma once

#include <cstdint>
#include <string>

#include "base/gobject_ref.h"
#include "core/string/string.h"
#include "graphics/geometry/font_style.h"
#include "ui/gtk/gtk_types.h"

namespace vell {

// Gives a widget a font. `provider` holds the style sheet, which the next call replaces.
void ApplyControlFont(GtkWidget* widget, const FontStyle& style,
                      GObjectRef<GtkCssProvider>& provider);

// Whether a widget gets its font from a style sheet on GTK 3.minor.micro, rather than from Pango.
bool UsesFontStyleSheet(uint32_t minor, uint32_t micro, bool isLabelOrEntry);

// The two ways of applying a font.
std::string FontStyleSheet(const FontStyle& style, double scale);
void ApplyPangoFont(GtkWidget* widget, const FontStyle& style);

// A caption in UTF-8 with its "&" markers in GTK's form: "&Save && Quit" gives "_Save & Quit".
string ConvertMnemonics(const string& caption);

// With a style, the label is also underlined or not as that says.
void SetLabelTextWithMnemonic(GtkLabel* label, const string& caption,
                              const FontStyle* style = nullptr);

// Does nothing to a widget that is not a label.
void SetLabelUnderlinePattern(GtkWidget* widget, bool underline);

}  // namespace vell
