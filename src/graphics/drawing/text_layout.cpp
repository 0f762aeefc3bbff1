/*
 * Lays out, measures and draws text with Pango, also where its 32-bit sums would wrap or its cost
 * for many paragraphs would explode. Apply comes first, then SetText, then measuring or drawing. A
 * text that is cheap to lay out sits whole in the one PangoLayout, and mChunks is empty. Otherwise
 * mText keeps the bytes and mChunks the cuts, and ForEachLine loads one chunk after another into
 * that same layout, which then holds just the last one loaded. Measuring and drawing ask mChunks
 * which case they are in, and compare 64-bit extents with kMaxExactExtent before they use Pango's
 * own sums.
 */
#include "graphics/drawing/text_layout.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/saturate.h"
#include "graphics/drawing/reach.h"

namespace vell {
namespace {

constexpr double kDefaultDotsPerInch = 96;

// Pango adds up a layout's extents in 32-bit units, which a text of more than about two million
// pixels overflows. Below this the sums are safe.
constexpr int64_t kMaxExactExtent = int64_t{1} << 30;

// A glyph's ink may reach this many em squares beyond its advance.
constexpr double kInkMarginInEms = 2;

// Pango counts the characters before each paragraph of a layout again, so laying out a text costs
// about its paragraphs times its bytes. Up to the first a text is laid out whole; a chunk of a
// longer one holds as many paragraphs as the second allows.
constexpr uint64_t kMaxWholeLayoutWork = uint64_t{1} << 24;
constexpr uint64_t kMaxChunkWork = uint64_t{1} << 14;

// In Pango units, added up in 64 bits.
int64_t LineWidth(const PangoLayoutLine* line) {
  int64_t width = 0;
  for (GSList* run = line->runs; run; run = run->next) {
    const PangoGlyphString* glyphs = static_cast<PangoGlyphItem*>(run->data)->glyphs;
    for (int i = 0; i < glyphs->num_glyphs; ++i) width += glyphs->glyphs[i].geometry.width;
  }
  return width;
}

int64_t WidestLine(PangoLayout* layout) {
  int64_t widest = 0;
  for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
    widest = std::max(widest, LineWidth(static_cast<PangoLayoutLine*>(line->data)));
  }
  return widest;
}

// A paragraph of one letter in that direction, or nothing.
std::string SeedOf(PangoDirection direction) {
  // The line feed makes the seed a paragraph of its own, so ForEachLine can skip it by its byte
  // length: 2 from left to right, 3 from right to left, as alef takes two bytes in UTF-8.
  switch (direction) {
    case PANGO_DIRECTION_LTR: return "a\n";
    case PANGO_DIRECTION_RTL: return "\xD7\x90\n";  // alef
    default: return {};
  }
}

// The logical heights with the layout's spacing between lines, but none after the last, added up
// in 64 bits so that Height and Render can tell when Pango's own total would not fit.
int64_t AllLines(PangoLayout* layout) {
  int64_t height = 0;
  for (GSList* line = pango_layout_get_lines_readonly(layout); line; line = line->next) {
    PangoRectangle logical{};
    pango_layout_line_get_extents(static_cast<PangoLayoutLine*>(line->data), nullptr, &logical);
    height += logical.height;
    if (line->next) height += pango_layout_get_spacing(layout);
  }
  return height;
}

// Pango's alignment of a line, which swaps left and right for a line from the right.
PangoAlignment LineAlignment(PangoLayout* layout, const PangoLayoutLine* line) {
  const PangoAlignment alignment = pango_layout_get_alignment(layout);
  if (alignment != PANGO_ALIGN_CENTER && pango_layout_get_auto_dir(layout) &&
      line->resolved_dir == PANGO_DIRECTION_RTL) {
    // The result names the real side, so callers need not look at the direction again: a Hebrew
    // line in a left-aligned layout gives PANGO_ALIGN_RIGHT.
    return alignment == PANGO_ALIGN_LEFT ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
  }
  return alignment;
}

// Where Pango's alignment puts the start of a line, in 64 bits.
int64_t LineStart(PangoLayout* layout, const PangoLayoutLine* line, int64_t layoutWidth) {
  const int64_t room = layoutWidth - LineWidth(line);
  switch (LineAlignment(layout, line)) {
    case PANGO_ALIGN_CENTER: return room / 2;
    case PANGO_ALIGN_RIGHT: return room;
    default: return 0;
  }
}

// The extents of the context's clip, in Pango units from `topLeft`, widened by `margin` points.
struct LayoutWindow {
  LayoutWindow(cairo_t* cr, Point topLeft, double margin) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    const auto units = [](double points) { return points * PANGO_SCALE; };
    left = units(x1 - topLeft.x - margin);
    top = units(y1 - topLeft.y - margin);
    right = units(x2 - topLeft.x + margin);
    bottom = units(y2 - topLeft.y + margin);
  }

  // Kept as doubles, so that a clip far from the text does not wrap around when it is scaled to
  // Pango units.
  double left, top, right, bottom;
};

// Rounds up: with 1024 units to a pixel, 1024 units make 1 pixel and 1025 make 2.
Points InPixels(int64_t units) {
  return static_cast<double>((units + PANGO_SCALE - 1) / PANGO_SCALE);
}

FontStyle FontStyleOf(const TextSettings& settings) {
  return {.name = settings.font,
          .bold = (settings.style & kTextBold) != 0,
          .italic = (settings.style & kTextItalic) != 0,
          .underline = (settings.style & kTextUnderline) != 0,
          .unit = settings.unit,
          .size = settings.size};
}

PangoAlignment PangoAlignmentOf(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::kCenter: return PANGO_ALIGN_CENTER;
    case TextAlignment::kRight: return PANGO_ALIGN_RIGHT;
    default: return PANGO_ALIGN_LEFT;
  }
}

}  // namespace

string ValidUTF8(const string& text) {
  string utf8 = text.ToUTF8();
  // The length of -1 checks up to the first 0. A text that passes keeps what follows that 0, while
  // a repaired one ends there.
  if (g_utf8_validate(utf8.CString(), -1, nullptr)) return utf8;
  const CHandle<gchar, g_free> repaired(g_utf8_make_valid(utf8.CString(), -1));
  return {repaired.get(), kEncodingUTF8};
}

// The layout holds its own reference to the context, so the temporary one may go at the end of the
// expression.
TextLayout::TextLayout()
    : mLayout(GObjectRef<PangoLayout>::Adopt(pango_layout_new(NewPangoContext().Get()))) {}

bool TextLayout::IsApplied(const TextSettings& settings) const {
  // No font means that nothing was applied yet. Two strings that share their data are equal
  // without comparing their bytes.
  return mFont && settings.size == mSettings.size && settings.unit == mSettings.unit &&
         settings.style == mSettings.style &&
         settings.characterSpacing == mSettings.characterSpacing &&
         (settings.font.Get() == mSettings.font.Get() || settings.font == mSettings.font);
}

void TextLayout::Apply(const TextSettings& settings, const Pane* owner) {
  if (IsApplied(settings)) return;
  mSettings = settings;
  // The cached metrics belong to the previous font; Metrics loads them again when next asked.
  mMetrics.reset();
  const FontStyle style = FontStyleOf(settings);
  mFont = CreatePangoFontDescription(style, owner ? owner->GetWidgetScaleFactor() : 1);
  pango_layout_set_font_description(Get(), mFont.get());
  // Cleared before LetterSpacing measures a blank in this same layout, or the spacing of the
  // previous settings would count into the new one.
  pango_layout_set_attributes(Get(), nullptr);

  // A new attribute covers any text, whatever its length.
  const CHandle<PangoAttrList, pango_attr_list_unref> attributes(pango_attr_list_new());
  if (style.underline) {
    pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  }
  if (settings.characterSpacing != 0) {
    pango_attr_list_insert(attributes.get(),
                           pango_attr_letter_spacing_new(LetterSpacing(settings.characterSpacing)));
  }
  // With a factor of 2 the attribute is 0.5, which halves the size that the font description
  // gives.
  if (owner && owner->GetScaleFactor() != 1) {
    pango_attr_list_insert(attributes.get(), pango_attr_scale_new(1 / owner->GetScaleFactor()));
  }
  pango_layout_set_attributes(Get(), attributes.get());
}

// Turns a percentage of a blank's width into Pango units: a blank of 4 pixels at 50 percent gives
// 4 * 1024 * 50 / 100 = 2048, or 2 pixels. It leaves the blank behind as the layout's text, which
// is why the real text has to be set after Apply.
int32_t TextLayout::LetterSpacing(int32_t percentOfSpace) {
  SetText(string(' '));
  const double spacing = Width() * PANGO_SCALE * percentOfSpace / 100;
  const double limit = kMaxCoordinate * PANGO_SCALE;
  return Saturate<int32_t>(std::clamp(spacing, -limit, limit));
}

void TextLayout::SetText(const string& text, Points wrapWidth, TextAlignment alignment) {
  // Whole pixels: 99.7 becomes 99 * 1024 = 101376 units. A negative width turns wrapping off.
  // Width and alignment are set before the split, because MeasureChunks already lays out lines
  // with them.
  pango_layout_set_width(Get(), Saturate<int32_t>(std::trunc(wrapWidth) * PANGO_SCALE));
  pango_layout_set_alignment(Get(), PangoAlignmentOf(alignment));
  // Pango reads the text up to its first 0.
  mText = ValidUTF8(text).CString();
  SplitIntoChunks();
  if (mChunks.empty()) {
    pango_layout_set_text(Get(), mText.c_str(), Saturate<int>(mText.size()));
    // The layout has its own copy by now; the bytes are needed only to refill it chunk by chunk.
    mText.clear();
    return;
  }
  MeasureChunks();
}

// Finds the paragraphs and, if the text is too costly as a whole, groups them into chunks. Leaving
// mChunks empty is how it tells the other methods that the text is laid out whole.
void TextLayout::SplitIntoChunks() {
  mChunks.clear();
  struct Paragraph {
    size_t start;
    size_t end;
  };
  std::vector<Paragraph> paragraphs;
  for (size_t start = 0;;) {
    const char* rest = mText.c_str() + start;
    const int length = Saturate<int>(mText.size() - start);
    int delimiter = 0;
    int next = 0;
    pango_find_paragraph_boundary(rest, length, &delimiter, &next);
    paragraphs.push_back({start, start + delimiter});
    // At the end of the text there is no delimiter, so both offsets are equal. "ab\ncd" gives the
    // paragraphs 0 to 2 and 3 to 5; a text that ends in a line feed gets an empty last paragraph,
    // as it has an empty last line.
    if (next == delimiter) break;
    start += next;
  }
  // 1000 paragraphs in 16000 bytes make 16000000, below the limit of 16777216, and stay whole;
  // 2000 in 32000 bytes make 64000000 and are split.
  if (paragraphs.size() * mText.size() <= kMaxWholeLayoutWork) return;

  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  const auto directionOf = [&](const Paragraph& paragraph) {
    return pango_find_base_dir(mText.c_str() + paragraph.start,
                               Saturate<int>(paragraph.end - paragraph.start));
  };
  // As in a layout of the whole text, a paragraph without a direction of its own takes that of the
  // one before it, and the first ones that of the text.
  PangoDirection inherited = pango_find_base_dir(mText.c_str(), Saturate<int>(mText.size()));
  G_GNUC_END_IGNORE_DEPRECATIONS
  for (size_t first = 0; first < paragraphs.size();) {
    Chunk chunk{.start = paragraphs[first].start};
    size_t last = first;
    const PangoDirection direction = directionOf(paragraphs[first]);
    // Only the first paragraph of a chunk needs a seed, since within a chunk Pango passes the
    // direction on by itself.
    if (direction == PANGO_DIRECTION_NEUTRAL) chunk.seed = inherited;
    // The paragraphs that the chunk would hold times the bytes it would span. With 9 bytes and a
    // line feed each, 40 paragraphs make 40 * 399 = 15960 and fit, while 41 make 41 * 409 = 16769
    // and do not. The first paragraph is taken whatever its size, so the outer loop always moves
    // on.
    while (last + 1 < paragraphs.size() &&
           (last + 2 - first) * (paragraphs[last + 1].end - chunk.start) <= kMaxChunkWork) {
      ++last;
    }
    // Afterwards `inherited` is the direction of the last paragraph so far that has its own, ready
    // to seed the next chunk.
    for (size_t i = first; i <= last; ++i) {
      const PangoDirection own = i == first ? direction : directionOf(paragraphs[i]);
      if (own != PANGO_DIRECTION_NEUTRAL) inherited = own;
    }
    // The delimiter between two chunks belongs to neither. Included, it would add an empty line at
    // the end of the chunk.
    chunk.end = paragraphs[last].end;
    mChunks.push_back(chunk);
    first = last + 1;
  }
}

// Replaces the layout's text but not its font, attributes, width or alignment. Lines obtained from
// the chunk before must not be used after this.
void TextLayout::LayOutChunk(const Chunk& chunk) {
  std::string text = SeedOf(chunk.seed);
  text.append(mText, chunk.start, chunk.end - chunk.start);
  pango_layout_set_text(Get(), text.c_str(), Saturate<int>(text.size()));
}

// Hands `visit` each line of the chunks, its top counted from the top of the whole text, and the
// left edge that Pango gave it within its chunk, until `visit` returns false. The line is good
// only during that call, and `visit` must not change the layout's text. For a text laid out whole
// it visits nothing.
template <typename Visit>
void TextLayout::ForEachLine(Visit visit) {
  const int spacing = pango_layout_get_spacing(Get());
  int64_t chunkTop = 0;
  for (const Chunk& chunk : mChunks) {
    LayOutChunk(chunk);
    const auto seedLength = static_cast<int>(SeedOf(chunk.seed).size());
    const CHandle<PangoLayoutIter, pango_layout_iter_free> iter(pango_layout_get_iter(Get()));
    std::optional<int64_t> firstTop;
    int64_t bottom = 0;
    do {
      const PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter.get());
      // In a do loop `continue` still evaluates the condition, so the iterator moves on past the
      // seed's line.
      if (line->start_index < seedLength) continue;
      PangoRectangle placed{};
      pango_layout_iter_get_line_extents(iter.get(), nullptr, &placed);
      if (!firstTop) firstTop = placed.y;
      // Taking off the top of the first real line removes the height of the seed: if the seed is
      // 20000 units high, a line placed at 20000 starts right at chunkTop.
      const int64_t top = chunkTop + placed.y - *firstTop;
      if (!visit(line, top, placed.x)) return;
      bottom = placed.y + placed.height - *firstTop;
    } while (pango_layout_iter_next_line(iter.get()));
    // The last line of a chunk and the first of the next are as far apart as two lines within one.
    chunkTop += bottom + spacing;
  }
}

// Where the line would start if the text were laid out whole. An unwrapped line depends on
// mExtents.widestLogical, so MeasureChunks must have finished first.
int64_t TextLayout::ChunkLineStart(const PangoLayoutLine* line, int64_t placedLeft,
                                   const PangoRectangle& logical) const {
  // Pango aligns a wrapped line to the width, as it does in the whole text.
  if (pango_layout_get_width(Get()) >= 0) return placedLeft;
  // Unwrapped, to the widest line of the whole text, and on whole pixels where both are.
  const int64_t widest = mExtents.widestLogical;
  const int64_t room = widest - logical.width;
  int64_t offset = 0;
  switch (LineAlignment(Get(), line)) {
    case PANGO_ALIGN_RIGHT: offset = room; break;
    case PANGO_ALIGN_CENTER:
      offset = room / 2;
      // The low bits are zero only for whole pixels. In a text 5120 units wide, a line of 2048
      // leaves 3072; half of that is 1536, or 1.5 pixels, and is rounded to 2048.
      if (((widest | logical.width) & (PANGO_SCALE - 1)) == 0) offset = PANGO_UNITS_ROUND(offset);
      break;
    default: break;
  }
  return offset + logical.x;
}

void TextLayout::MeasureChunks() {
  mExtents = {};
  int64_t widestLogical = 0;
  bool first = true;
  ForEachLine([&](const PangoLayoutLine* line, int64_t top, int64_t) {
    PangoRectangle logical{};
    pango_layout_line_get_extents(const_cast<PangoLayoutLine*>(line), nullptr, &logical);
    // The two widths serve different ends: the sum of the glyphs is in 64 bits and decides whether
    // the text is too wide for Pango, while Pango's logical width is what alignment goes by.
    mExtents.widestGlyphs = std::max(mExtents.widestGlyphs, LineWidth(line));
    widestLogical = std::max<int64_t>(widestLogical, logical.width);
    // Overwritten by every line, so the bottom of the last one remains.
    mExtents.height = top + logical.height;
    // Pango measures a line from its baseline, with y negative above it, so subtracting y leads
    // from the top down to the baseline.
    if (std::exchange(first, false)) mExtents.baseline = top - logical.y;
    return true;
  });
  mExtents.widestLogical = widestLogical;
}

Points TextLayout::Width() {
  const int64_t exact = mChunks.empty() ? WidestLine(Get()) : mExtents.widestGlyphs;
  // Checked before Pango is asked, whose 32-bit result could have wrapped around by then.
  if (exact >= kMaxExactExtent) return InPixels(exact);
  if (mChunks.empty()) {
    int width = 0;
    pango_layout_get_pixel_size(Get(), &width, nullptr);
    return width;
  }
  // The logical extents of all lines where the whole layout would place them, in whole pixels.
  int64_t left = INT64_MAX;
  int64_t right = INT64_MIN;
  ForEachLine([&](const PangoLayoutLine* line, int64_t, int64_t placedLeft) {
    PangoRectangle logical{};
    pango_layout_line_get_extents(const_cast<PangoLayoutLine*>(line), nullptr, &logical);
    const int64_t start = ChunkLineStart(line, placedLeft, logical);
    left = std::min(left, start);
    right = std::max(right, start + logical.width);
    return true;
  });
  // Rounded outwards on both sides: from 100 to 2100 units covers pixels 0 to 3, so the width is
  // 3.
  return static_cast<double>(PANGO_PIXELS_CEIL(right) - PANGO_PIXELS_FLOOR(left));
}

Points TextLayout::Height() const {
  const int64_t exact = mChunks.empty() ? AllLines(Get()) : mExtents.height;
  if (exact >= kMaxExactExtent || !mChunks.empty()) return InPixels(exact);
  int height = 0;
  pango_layout_get_pixel_size(Get(), nullptr, &height);
  return height;
}

Points TextLayout::Baseline() const {
  // Rounds to the nearest pixel: 15900 units make 16 pixels, 15800 make 15.
  return PANGO_PIXELS(mChunks.empty() ? pango_layout_get_baseline(Get()) : mExtents.baseline);
}

FontMetrics TextLayout::Metrics() {
  if (mMetrics) return *mMetrics;
  const auto font = GObjectRef<PangoFont>::Adopt(
      pango_context_load_font(pango_layout_get_context(Get()), mFont.get()));
  // A failure is not cached, so the next call tries to load the font again.
  if (!font) return {};
  const CHandle<PangoFontMetrics, pango_font_metrics_unref> metrics(
      pango_font_get_metrics(font.Get(), nullptr));
  const int ascent = PANGO_PIXELS(pango_font_metrics_get_ascent(metrics.get()));
  const int descent = PANGO_PIXELS(pango_font_metrics_get_descent(metrics.get()));
  // The height adds up the rounded parts, so it always equals ascent plus descent: 11.4 and 3.4
  // pixels give 11 + 3 = 14, where rounding the sum would give 15.
  mMetrics = FontMetrics{ascent, descent, ascent + descent};
  return *mMetrics;
}

void TextLayout::Render(cairo_t* cr, Point topLeft, Glyphs glyphs) {
  const bool whole = mChunks.empty();
  // Huge texts branch off before the test of the reach, because part of one can be visible even
  // when its corner is far outside.
  if ((whole ? WidestLine(Get()) : mExtents.widestGlyphs) >= kMaxExactExtent ||
      (whole ? AllLines(Get()) : mExtents.height) >= kMaxExactExtent) {
    return RenderVisibleGlyphs(cr, topLeft, glyphs);
  }
  if (!Reach(cr).Holds(topLeft)) return;
  if (!whole) return RenderChunks(cr, topLeft, glyphs);
  cairo_move_to(cr, topLeft.x, topLeft.y);
  // Shown glyphs are painted at once; otherwise their outlines are added to the context's path for
  // the caller to use.
  if (glyphs == Glyphs::kShown) return pango_cairo_show_layout(cr, Get());
  pango_cairo_layout_path(cr, Get());
}

// Each line where the whole layout would draw it.
void TextLayout::RenderChunks(cairo_t* cr, Point topLeft, Glyphs glyphs) {
  ForEachLine([&](const PangoLayoutLine* line, int64_t top, int64_t placedLeft) {
    PangoRectangle logical{};
    pango_layout_line_get_extents(const_cast<PangoLayoutLine*>(line), nullptr, &logical);
    const int64_t left = ChunkLineStart(line, placedLeft, logical);
    // Pango draws a single line from its baseline, not from its top as it does a whole layout.
    cairo_move_to(cr, topLeft.x + static_cast<double>(left) / PANGO_SCALE,
                  topLeft.y + static_cast<double>(top - logical.y) / PANGO_SCALE);
    auto* drawn = const_cast<PangoLayoutLine*>(line);
    if (glyphs == Glyphs::kShown) {
      pango_cairo_show_layout_line(cr, drawn);
    } else {
      pango_cairo_layout_line_path(cr, drawn);
    }
    return true;
  });
}

// Pango places glyphs and lines in 32-bit units, which wrap around beyond about two million
// pixels and bring far glyphs back over the near ones. Here each line is placed in 64 bits, and of
// each line only the glyphs that can be seen are drawn, in pieces short enough for Pango.
void TextLayout::RenderVisibleGlyphs(cairo_t* cr, Point topLeft, Glyphs glyphs) {
  const LayoutWindow window(cr, topLeft, kInkMarginInEms * FontExtent());
  const bool underline = (mSettings.style & kTextUnderline) != 0;
  const auto draw = [&](const PangoGlyphItem* run, int first, int count, int64_t x, int64_t width,
                        int64_t baseline) {
    const CHandle<PangoGlyphString, pango_glyph_string_free> piece(pango_glyph_string_new());
    pango_glyph_string_set_size(piece.get(), count);
    // Copies only the slice of the run to be drawn, so the layout's own glyphs stay as they are.
    std::copy_n(run->glyphs->glyphs + first, count, piece->glyphs);
    std::copy_n(run->glyphs->log_clusters + first, count, piece->log_clusters);
    const double left = topLeft.x + static_cast<double>(x) / PANGO_SCALE;
    const double base = topLeft.y + static_cast<double>(baseline) / PANGO_SCALE;
    PangoFont* font = run->item->analysis.font;
    cairo_move_to(cr, left, base);
    if (glyphs == Glyphs::kShown) {
      pango_cairo_show_glyph_string(cr, font, piece.get());
    } else {
      pango_cairo_glyph_string_path(cr, font, piece.get());
    }
    // A bare glyph string carries no attributes, so the underline has to be drawn here, as wide as
    // the piece.
    if (!underline) return;
    const CHandle<PangoFontMetrics, pango_font_metrics_unref> metrics(
        pango_font_get_metrics(font, nullptr));
    const int position = pango_font_metrics_get_underline_position(metrics.get());
    const int thickness = pango_font_metrics_get_underline_thickness(metrics.get());
    // The position counts upwards from the baseline and is usually negative, while cairo's y grows
    // downwards; hence the minus.
    cairo_rectangle(cr, left, base - pango_units_to_double(position),
                    static_cast<double>(width) / PANGO_SCALE, pango_units_to_double(thickness));
    // For outlines the rectangle stays in the path together with the glyphs.
    if (glyphs == Glyphs::kShown) cairo_fill(cr);
  };

  const int wrapWidth = pango_layout_get_width(Get());
  const int64_t widest = mChunks.empty() ? WidestLine(Get()) : mExtents.widestGlyphs;
  const int64_t layoutWidth = wrapWidth < 0 ? widest : wrapWidth;
  // False once the lines have passed the window.
  const auto drawLine = [&](const PangoLayoutLine* line, int64_t top) {
    PangoRectangle logical{};
    pango_layout_line_get_extents(const_cast<PangoLayoutLine*>(line), nullptr, &logical);
    if (top > window.bottom) return false;
    const int64_t baseline = top - logical.y;
    // A line above the window is skipped, but the lines after it may still be seen, so the walk
    // goes on.
    if (top + logical.height < window.top) return true;
    int64_t x = LineStart(Get(), line, layoutWidth);
    for (GSList* runs = line->runs; runs; runs = runs->next) {
      const auto* run = static_cast<const PangoGlyphItem*>(runs->data);
      int first = 0;
      int64_t pieceStart = x;
      for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
        const int64_t width = run->glyphs->glyphs[i].geometry.width;
        const bool visible = x + width >= window.left && x <= window.right;
        // A piece ends before a glyph that is out of sight or would make it too long. With glyphs
        // 10000 units wide and a window from 15000 to 32000, glyph 0 is skipped, glyphs 1 to 3
        // gather from 10000 on, and glyph 4 at 40000 makes them be drawn as one piece 30000 wide.
        if (!visible || x + width - pieceStart > kMaxExactExtent) {
          if (i > first) draw(run, first, i - first, pieceStart, x - pieceStart, baseline);
          // A visible glyph opens the next piece itself; one out of sight is left out, and the
          // piece starts after it.
          first = visible ? i : i + 1;
          pieceStart = visible ? x : x + width;
        }
        x += width;
      }
      // Draws the piece still open at the end of the run.
      const int count = run->glyphs->num_glyphs - first;
      if (count > 0) draw(run, first, count, pieceStart, x - pieceStart, baseline);
    }
    return true;
  };
  if (!mChunks.empty()) {
    return ForEachLine(
        [&](const PangoLayoutLine* line, int64_t top, int64_t) { return drawLine(line, top); });
  }
  // Tops are added up here in 64 bits, since Pango's own line positions may have wrapped around in
  // a text this large.
  int64_t top = 0;
  for (GSList* item = pango_layout_get_lines_readonly(Get()); item; item = item->next) {
    const auto* line = static_cast<PangoLayoutLine*>(item->data);
    if (!drawLine(line, top)) return;
    PangoRectangle logical{};
    pango_layout_line_get_extents(const_cast<PangoLayoutLine*>(line), nullptr, &logical);
    top += logical.height + pango_layout_get_spacing(Get());
  }
}

// The font's size turned from points into pixels, for the ink margin. Pango reports a resolution
// that was never set as negative, and the default stands in for it.
double TextLayout::FontExtent() const {
  const double resolution = pango_cairo_context_get_resolution(pango_layout_get_context(Get()));
  return pango_units_to_double(pango_font_description_get_size(mFont.get())) *
         (resolution > 0 ? resolution : kDefaultDotsPerInch) / kPointsPerInch;
}

}  // namespace vell
