/*
 * Reads and changes the text settings of a Graphics, and draws and measures strings with them. The
 * functions first turn the runtime object into a Graphics: drawing asks GraphicsForDrawing, while
 * measuring and settings ask GraphicsForQuery. When that gives null, getters return zero, false or
 * null and setters do nothing. The draw calls meet in RuntimeGraphicsDrawStringWithPrecision, and
 * bold, italic and underline share one byte of flags through HasStyle and SetStyle. The font list
 * is separate and needs no Graphics.
 */
#include <utility>

#include "core/exception/raise.h"
#include "graphics/drawing/fonts.h"
#include "graphics/drawing/graphics_object.h"
#include "vell/graphics.h"

using namespace vell;

namespace {

bool HasStyle(RuntimeObject* self, uint8_t bit) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics && (graphics->TextStyleFlags() & bit) != 0;
}

void SetStyle(RuntimeObject* self, uint8_t bit, bool value) {
  Graphics* graphics = GraphicsForQuery(self);
  if (!graphics) return;
  // Clearing the bit first makes setting and unsetting start from the same value, and leaves the
  // other styles alone. With flags 011 and bit 010, others is 001; true then gives 011 again and
  // false gives 001.
  const uint8_t others = graphics->TextStyleFlags() & ~bit;
  graphics->SetTextStyle(value ? others | bit : others);
}

}  // namespace

// Picks one of three ways to draw by width and condense. Condensing counts only with a positive
// width; a width of 0 draws one line without a limit, whatever condense says. A nil text ends the
// call before the Graphics is even asked for.
void RuntimeGraphicsDrawStringWithPrecision(RuntimeObject* self, stringStorage* text, double x,
                                            double y, double width, bool condense) {
  Graphics* graphics = text ? GraphicsForDrawing(self) : nullptr;
  if (!graphics) return;
  const Point baseline = PlacedPoint(self, x, y);
  if (condense && width > 0) {
    graphics->DrawCondensedString(string(text), string("...", kEncodingASCII), baseline.x,
                                  baseline.y, width);
  } else if (width != 0) {
    // The first line stands on the point as a single line does, however tall a font that one
    // of its letters comes from.
    const string lines(text);
    // DrawStringInRect is given a top edge, whereas the caller gave a baseline, so the box starts
    // higher by the first line's ascent: a baseline at 100 with a FirstBaseline of 12 puts the top
    // at 88. FirstBaseline needs the width too, as wrapping decides which letters are in the first
    // line. The bottom is the largest coordinate, so height does not limit the text.
    const Rect box = Rect::FromEdges(baseline.x, baseline.y - graphics->FirstBaseline(lines, width),
                                     baseline.x + width, kMaxCoordinate);
    graphics->DrawStringInRect(lines, box, TextAlignment::kLeft);
  } else {
    graphics->DrawText(string(text), baseline.x, baseline.y);
  }
}

void RuntimeGraphicsDrawString(RuntimeObject* self, stringStorage* text, double x, double y,
                               double width) {
  RuntimeGraphicsDrawStringWithPrecision(self, text, x, y, width, false);
}

void RuntimeGraphicsDrawStringCondensed(RuntimeObject* self, stringStorage* text, double x,
                                        double y, double width, bool condense) {
  RuntimeGraphicsDrawStringWithPrecision(self, text, x, y, width, condense);
}

double RuntimeGraphicsStringWidth(RuntimeObject* self, stringStorage* text) {
  Graphics* graphics = GraphicsForQuery(self);
  // A nil text measures 0, as an unusable Graphics does.
  return graphics && text ? graphics->StringWidth(string(text)).value : 0;
}

double RuntimeGraphicsStringWidthPrecise(RuntimeObject* self, stringStorage* text) {
  return RuntimeGraphicsStringWidth(self, text);
}

double RuntimeGraphicsStringHeight(RuntimeObject* self, stringStorage* text, double wrapWidth) {
  Graphics* graphics = GraphicsForQuery(self);
  return graphics && text ? graphics->StringHeight(string(text), wrapWidth).value : 0;
}

// The unnamed number is ignored. It gives the function the same form as a property getter, which
// the whole-number interface relies on when it passes functions of this form to its Measure
// template.
double RuntimeGraphicsTextHeight(RuntimeObject* self, uint32_t) {
  Graphics* graphics = GraphicsForQuery(self);
  return graphics ? graphics->TextHeight().value : 0;
}

double RuntimeGraphicsTextAscent(RuntimeObject* self, uint32_t) {
  Graphics* graphics = GraphicsForQuery(self);
  return graphics ? graphics->TextAscent().value : 0;
}

int64_t RuntimeGraphicsStringDirection(RuntimeObject* self, stringStorage* text) {
  // The direction is found by a static function from the text alone. The Graphics is only asked
  // for, and 0 returned if there is none.
  return GraphicsForQuery(self) ? static_cast<int64_t>(Graphics::StringDirection(string(text))) : 0;
}

// Loading returns the number of families, so the count and the bound checked in getFontName come
// from the same call.
int64_t getFontCount() { return LoadFontFamilies(); }

stringStorage* getFontName(int64_t index) {
  // Valid indexes run from 0 to one less than the count: with three families, 0 to 2 give a name,
  // while -1 and 3 raise.
  if (index >= 0 && index < LoadFontFamilies()) return FontNameAt(index).Release();
  RaiseFrameworkException(OutOfBoundsExceptionClass);
  return nullptr;
}

stringStorage* graphicsTextFontGetter(RuntimeObject* self, uint32_t) {
  const Graphics* graphics = GraphicsForQuery(self);
  // Retain gives the caller a reference of its own, while the Graphics keeps the one in its
  // settings.
  return graphics ? graphics->TextFont().Retain() : nullptr;
}

void graphicsTextFontSetter(RuntimeObject* self, uint32_t, stringStorage* name) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetTextFont(string(name));
}

float graphicsTextSizeGetter(RuntimeObject* self, uint32_t) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics ? graphics->TextSize() : 0;
}

void graphicsTextSizeSetter(RuntimeObject* self, uint32_t, float size) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetTextSize(size);
}

uint8_t GraphicsTextUnitGetter(RuntimeObject* self, uint32_t) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics ? static_cast<uint8_t>(graphics->TextUnit()) : 0;
}

// Unlike its getter, this takes no extra number before the value. The unit is not compared with
// the named ones here.
void GraphicsTextUnitSetter(RuntimeObject* self, uint8_t unit) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetTextUnit(FontUnit{unit});
}

bool graphicsBoldGetter(RuntimeObject* self, uint32_t) { return HasStyle(self, kTextBold); }
bool graphicsItalicGetter(RuntimeObject* self, uint32_t) { return HasStyle(self, kTextItalic); }
bool graphicsUnderlineGetter(RuntimeObject* self, uint32_t) {
  return HasStyle(self, kTextUnderline);
}

void graphicsBoldSetter(RuntimeObject* self, uint32_t, bool value) {
  SetStyle(self, kTextBold, value);
}

void graphicsItalicSetter(RuntimeObject* self, uint32_t, bool value) {
  SetStyle(self, kTextItalic, value);
}

void graphicsUnderlineSetter(RuntimeObject* self, uint32_t, bool value) {
  SetStyle(self, kTextUnderline, value);
}

bool Graphics_OutlineGetter(RuntimeObject* self, uint32_t) {
  const Graphics* graphics = GraphicsForQuery(self);
  // The outline is read from the saved state directly, so it follows SaveState and RestoreState
  // like the other settings there.
  return graphics && graphics->State().outline;
}

void Graphics_OutlineSetter(RuntimeObject* self, uint32_t, bool value) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetOutline(value);
}

int32_t GraphicsGetCharacterSpacing(RuntimeObject* self) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics ? graphics->CharacterSpacing() : 0;
}

void GraphicsSetCharacterSpacing(RuntimeObject* self, int64_t spacing) {
  // The range is tested before the Graphics is asked for, so a spacing that does not fit raises
  // whatever the Graphics. Without the test, 2147483648 would wrap to a negative spacing in the
  // cast below.
  if (!std::in_range<int32_t>(spacing)) return RaiseFrameworkException(OutOfBoundsExceptionClass);
  if (Graphics* graphics = GraphicsForQuery(self)) {
    graphics->SetCharacterSpacing(static_cast<int32_t>(spacing));
  }
}
