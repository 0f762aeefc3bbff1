/*
 * Times drawing through a picture's Graphics against plain cairo and Pango calls. Each workload
 * prepares its picture or CairoSheet, fonts and sprites before the loop, so that the iterations
 * hold drawing alone. A step counter passed through Coordinate moves the output about in the same
 * way on both sides. The shadow row instead compares one operation on two picture sizes.
 */
#include <pango/pangocairo.h>

#include "bench/comparison.h"
#include "standin/pictures.h"

namespace bench {
namespace {

using namespace standin;

constexpr int kSide = 400;
constexpr const char* kTexts[] = {"Name", "Quantity", "12,345.67", "Tuesday"};

// Wanders over the picture.
double Coordinate(size_t step) { return static_cast<double>(step * 7 % (kSide - 80)); }

// A white bitmap, drawn on with cairo alone.
class CairoSheet {
 public:
  CairoSheet() {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cr = cairo_create(surface);
    // The context keeps its own reference to the surface, so after this the destructor's
    // cairo_destroy releases both.
    cairo_surface_destroy(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  }
  // A copy would share cr and destroy it a second time.
  CairoSheet(const CairoSheet&) = delete;
  ~CairoSheet() { cairo_destroy(cr); }

  cairo_t* cr;
};

const Comparison kShapes(
    "a small filled rectangle and a line",
    [](benchmark::State& state) {
      const Object picture = NewPicture(kSide, kSide);
      const Object g = PictureGraphics(picture);
      size_t step = 0;
      for (auto _ : state) {
        // Coordinate stays within 0 to 319, so these shapes never leave the 400-pixel picture:
        // step 50 gives 350 % 320 = 30.
        const double at = Coordinate(++step);
        RuntimeGraphicsFillRect(g, at, 10, 8, 8);
        RuntimeGraphicsDrawLine(g, at, 30, at + 8, 34);
      }
    },
    "the same cairo calls",
    [](benchmark::State& state) {
      const CairoSheet sheet;
      size_t step = 0;
      for (auto _ : state) {
        const double at = Coordinate(++step);
        cairo_rectangle(sheet.cr, at, 10, 8, 8);
        cairo_fill(sheet.cr);
        // The half-pixel shift puts the line's ends on pixel centres; on whole coordinates, a line
        // one unit wide would straddle two pixels.
        cairo_move_to(sheet.cr, at + 0.5, 30.5);
        cairo_line_to(sheet.cr, at + 8.5, 34.5);
        cairo_stroke(sheet.cr);
      }
    },
    1.5);

const Comparison kClippedText(
    "a short text through a clipped Graphics",
    [](benchmark::State& state) {
      const Object picture = NewPicture(kSide, kSide);
      const Object clip = Own(RuntimeGraphicsClip(PictureGraphics(picture), 5, 5, 390, 390));
      graphicsTextFontSetter(clip, 0, Str("DejaVu Sans"));
      const String texts[] = {Str(kTexts[0]), Str(kTexts[1]), Str(kTexts[2]), Str(kTexts[3])};
      size_t step = 0;
      for (auto _ : state) {
        // The step advances once for each iteration and picks both the text and its place, as in
        // the baseline.
        ++step;
        RuntimeGraphicsDrawString(clip, texts[step % std::size(texts)], Coordinate(step), 30, 0);
      }
    },
    "one reused Pango layout",
    [](benchmark::State& state) {
      const CairoSheet sheet;
      PangoLayout* layout = pango_cairo_create_layout(sheet.cr);
      PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 9");
      pango_layout_set_font_description(layout, font);
      size_t step = 0;
      for (auto _ : state) {
        pango_layout_set_text(layout, kTexts[++step % std::size(kTexts)], -1);
        // Pango takes the current point as the layout's top left corner, not as its baseline.
        cairo_move_to(sheet.cr, Coordinate(step), 20);
        pango_cairo_show_layout(sheet.cr, layout);
      }
      pango_font_description_free(font);
      g_object_unref(layout);
    },
    1.5);

constexpr int kSpriteSide = 64;

const Comparison kCompositedPicture(
    "draw an unchanged masked picture",
    [](benchmark::State& state) {
      const Object sprite = NewPicture(kSpriteSide, kSpriteSide);
      RuntimeGraphicsFillRect(PictureGraphics(sprite), 0, 0, kSpriteSide / 2, kSpriteSide);
      const Object mask = Own(pictureMaskGetter(sprite, true));
      // The rectangle starts at x = 32 and is 64 wide, so it runs past the mask's edge and clears
      // the whole right half, the part that the sprite's black fill leaves out.
      RuntimeGraphicsClearRect(PictureGraphics(mask), kSpriteSide / 2, 0, kSpriteSide, kSpriteSide);
      const Object picture = NewPicture(kSide, kSide);
      const Object g = PictureGraphics(picture);
      size_t step = 0;
      // Neither sprite nor mask changes during the loop, so any work repeated to combine them
      // shows up in the ratio.
      for (auto _ : state) DrawPicture(g, sprite, Coordinate(++step), 10);
    },
    "painting a ready cairo surface",
    [](benchmark::State& state) {
      cairo_surface_t* sprite =
          cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSpriteSide, kSpriteSide);
      cairo_t* painter = cairo_create(sprite);
      cairo_rectangle(painter, 0, 0, kSpriteSide / 2, kSpriteSide);
      // A new ARGB32 surface is fully transparent, so filling the left half leaves the right half
      // see-through.
      cairo_fill(painter);
      cairo_destroy(painter);
      const CairoSheet sheet;
      size_t step = 0;
      for (auto _ : state) {
        cairo_set_source_surface(sheet.cr, sprite, Coordinate(++step), 10);
        cairo_paint(sheet.cr);
      }
      // The sheet's context still has the sprite as its source and holds a reference; the pixels
      // go when the sheet is destroyed.
      cairo_surface_destroy(sprite);
    },
    1.5);

Workload ShadowedOval(int64_t side) {
  // The oval and its shadow keep their size while the picture's area goes from 160,000 to
  // 16,000,000 pixels. A cost that followed the area would give a ratio near 100, far above the
  // target of 2.
  return [side](benchmark::State& state) {
    const Object picture = NewPicture(side, side);
    const Object g = PictureGraphics(picture);
    GraphicsShadow(g, 0, 4, 4, 3);
    for (auto _ : state) RuntimeGraphicsFillOval(g, 100, 100, 30, 20);
  };
}

const Comparison kShadow("a small shadowed shape on 4000 x 4000", ShadowedOval(4000),
                         "the same on 400 x 400", ShadowedOval(400), 2);

}  // namespace
}  // namespace bench
