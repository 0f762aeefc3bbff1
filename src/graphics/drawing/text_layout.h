#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <optional>

#include "base/gobject_ref.h"
#include "graphics/drawing/fonts.h"
#include "graphics/drawing/graphics.h"

namespace vell {

// The text in UTF-8 as Pango takes it, with a replacement character for each malformed byte.
string ValidUTF8(const string& text);

// In whole points; -1 each when no font can be loaded.
struct FontMetrics {
  Points ascent = -1;
  Points descent = -1;
  Points height = -1;
};

// The Pango layout of one Graphics. It builds its font only when the settings have changed.
class TextLayout {
 public:
  TextLayout();

  // `owner` may be null.
  void Apply(const TextSettings& settings, const Pane* owner);

  // A negative width does not wrap.
  void SetText(const string& text, Points wrapWidth = -1,
               TextAlignment alignment = TextAlignment::kLeft);

  // Of the text that was set last.
  Points Width() const;
  Points Height() const;
  // From the top of the first line, which a letter from a taller fallback font moves down.
  Points Baseline() const;

  FontMetrics Metrics();

  enum class Glyphs { kShown, kAsPath };

  // Shows the text with the top-left of the layout at `topLeft`, or adds its outlines to the path.
  // Only what can land inside the context's clip is drawn of a text too large for Pango to place.
  void Render(cairo_t* cr, Point topLeft, Glyphs glyphs) const;

  // The height of the font's em square, in points.
  double FontExtent() const;

  PangoLayout* Get() const { return mLayout.Get(); }

 private:
  bool IsApplied(const TextSettings& settings) const;
  void RenderVisibleGlyphs(cairo_t* cr, Point topLeft, Glyphs glyphs) const;
  int32_t LetterSpacing(int32_t percentOfSpace);

  GObjectRef<PangoLayout> mLayout;
  TextSettings mSettings;
  FontDescription mFont;
  std::optional<FontMetrics> mMetrics;
};

}  // namespace vell
