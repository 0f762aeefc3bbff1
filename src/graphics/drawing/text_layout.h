#pragma once

#include <cairo.h>
#include <pango/pango.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
  Points Width();
  Points Height() const;
  // From the top of the first line, which a letter from a taller fallback font moves down.
  Points Baseline() const;

  FontMetrics Metrics();

  enum class Glyphs { kShown, kAsPath };

  // Shows the text with the top-left of the layout at `topLeft`, or adds its outlines to the path.
  // Only what can land inside the context's clip is drawn of a text too large for Pango to place.
  void Render(cairo_t* cr, Point topLeft, Glyphs glyphs);

  // The height of the font's em square, in points.
  double FontExtent() const;

  // Of the whole text, or of the part of a text of many paragraphs that was laid out last.
  PangoLayout* Get() const { return mLayout.Get(); }

 private:
  // Paragraphs that are laid out together, from byte `start` up to `end` of the text. One whose
  // first paragraph has no letter of its own direction follows a paragraph of one letter in the
  // direction that it takes over from the text before it; that line is left out.
  struct Chunk {
    size_t start = 0;
    size_t end = 0;
    PangoDirection seed = PANGO_DIRECTION_NEUTRAL;  // no such paragraph
  };

  // Of a text of many chunks, in Pango units.
  struct Extents {
    int64_t widestGlyphs = 0;  // the advances of the glyphs of the widest line
    int64_t widestLogical = 0;
    int64_t height = 0;
    int64_t baseline = 0;  // of the first line
  };

  bool IsApplied(const TextSettings& settings) const;
  void SplitIntoChunks();
  void LayOutChunk(const Chunk& chunk);
  // Calls `visit(line, top, placedLeft)` for each line of the chunks in turn until it gives false:
  // `top` is where the line starts in the whole text, `placedLeft` where Pango put it in its chunk.
  template <typename Visit>
  void ForEachLine(Visit visit);
  int64_t ChunkLineStart(const PangoLayoutLine* line, int64_t placedLeft,
                         const PangoRectangle& logical) const;
  void MeasureChunks();
  void RenderChunks(cairo_t* cr, Point topLeft, Glyphs glyphs);
  void RenderVisibleGlyphs(cairo_t* cr, Point topLeft, Glyphs glyphs);
  int32_t LetterSpacing(int32_t percentOfSpace);

  GObjectRef<PangoLayout> mLayout;
  // Pango lays out each paragraph of a layout in time that grows with the text before it, so a
  // text of many paragraphs is laid out a chunk at a time. Empty for a text laid out whole.
  std::string mText;
  std::vector<Chunk> mChunks;
  Extents mExtents;
  TextSettings mSettings;
  FontDescription mFont;
  std::optional<FontMetrics> mMetrics;
};

}  // namespace vell
