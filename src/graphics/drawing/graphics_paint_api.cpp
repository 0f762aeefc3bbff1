// The entry points that say what a Graphics paints with: colour, pen, brush and shadow.

#include <optional>
#include <vector>

#include "core/exception/raise.h"
#include "graphics/drawing/brush.h"
#include "graphics/drawing/graphics_object.h"
#include "values/array/array.h"
#include "vell/graphics.h"

using namespace vell;

namespace {

// Nothing, with an exception, when an array is Nil or there are too few colours.
std::optional<std::vector<GradientStop>> ReadStops(RuntimeArray* positionArray,
                                                   RuntimeArray* colorArray) {
  const std::vector<double> positions = ArrayToVector<double>(positionArray);
  // Nil colours are accepted when there are no positions, since no colour is then needed. The
  // result is an empty list, not nullopt, so the caller still sets a brush.
  if (!positionArray || (!colorArray && !positions.empty())) {
    RaiseFrameworkException(NilObjectExceptionClass);
    return std::nullopt;
  }
  const std::vector<Color> colors = ArrayToVector<Color>(colorArray);
  // Surplus colours are ignored: two positions with three colours make two stops, while three
  // positions with two colours raise.
  if (colors.size() < positions.size()) {
    RaiseFrameworkException(OutOfBoundsExceptionClass);
    return std::nullopt;
  }
  std::vector<GradientStop> stops;
  for (size_t i = 0; i < positions.size(); ++i) {
    // Position and colour are paired by index, and the stops keep the order of the arrays; nothing
    // is sorted here.
    stops.push_back({positions[i], RGBAColor::FromColor(colors[i])});
  }
  return stops;
}

}  // namespace

uint32_t graphicsForeColorGetter(RuntimeObject* self, uint32_t) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics ? graphics->ForeColor().ToColor() : 0;
}

// Settings use the query guard, so they can still be changed after the picture or pane is gone;
// the exception for that comes with the next drawing call.
void graphicsForeColorSetter(RuntimeObject* self, uint32_t color) {
  if (Graphics* graphics = GraphicsForQuery(self))
    graphics->SetForeColor(RGBAColor::FromColor(color));
}

double GraphicsTransparencyGetter(RuntimeObject* self, uint32_t) {
  const Graphics* graphics = GraphicsForQuery(self);
  // The language counts transparency in percent and the context counts opacity from 0 to 1, so an
  // opacity of 0.25 reads as 75. Without a usable context the result is 0, the value for fully
  // opaque.
  return graphics ? (1.0 - graphics->Opacity()) * 100 : 0;
}

void GraphicsTransparencySetter(RuntimeObject* self, double percent) {
  if (Graphics* graphics = GraphicsForQuery(self)) {
    // The reverse of the getter: 75 becomes 1 - 0.75 = 0.25. The value is narrowed to float, so a
    // percentage may read back with a tiny difference.
    graphics->SetOpacity(static_cast<float>(1 - percent / 100));
  }
}

bool GraphicsAntiAliasGetter(RuntimeObject* self, uint32_t) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics && graphics->AntiAlias();
}

void GraphicsAntiAliasSetter(RuntimeObject* self, bool value) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetAntiAlias(value);
}

int64_t GraphicsAntiAliasModeGetter(RuntimeObject* self, uint32_t) {
  const Graphics* graphics = GraphicsForQuery(self);
  // Without a usable context this reports the default quality, not a bare 0 as the line cap and
  // line join getters do.
  return static_cast<int64_t>(graphics ? graphics->GetAntiAliasMode()
                                       : AntiAliasMode::kDefaultQuality);
}

void GraphicsAntiAliasModeSetter(RuntimeObject* self, int64_t mode) {
  // The number becomes the enumeration value directly, with no check that it names a known mode.
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetAntiAliasMode(AntiAliasMode{mode});
}

// The property is always false and setting it has no effect. Neither function looks at the object,
// so no guard runs and nothing is raised, even for Nil.
bool graphicsUseOldRendererGetter(RuntimeObject*, uint32_t) { return false; }
void graphicsUseOldRendererSetter(RuntimeObject*, uint32_t, bool) {}

double graphicsPenWidthGetter(RuntimeObject* self, uint32_t) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics ? graphics->PenWidth().value : 0;
}

// The context takes both pen dimensions at once, so the current height is passed back unchanged;
// the height setter does the same with the width.
void graphicsPenWidthSetter(RuntimeObject* self, uint32_t, double width) {
  if (Graphics* graphics = GraphicsForQuery(self))
    graphics->SetPenSize(width, graphics->PenHeight());
}

double graphicsPenHeightGetter(RuntimeObject* self, uint32_t) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics ? graphics->PenHeight().value : 0;
}

void graphicsPenHeightSetter(RuntimeObject* self, uint32_t, double height) {
  if (Graphics* graphics = GraphicsForQuery(self))
    graphics->SetPenSize(graphics->PenWidth(), height);
}

int64_t GraphicsLineCapGetter(RuntimeObject* self) {
  const Graphics* graphics = GraphicsForQuery(self);
  // The enumeration crosses to the language as its plain number, so the numeric values of LineCap
  // are part of the interface and must not be renumbered. The same goes for LineJoin.
  return graphics ? static_cast<int64_t>(graphics->State().lineCap) : 0;
}

void GraphicsLineCapSetter(RuntimeObject* self, int64_t cap) {
  // Any integer is converted as it stands; a number without a named cap is not refused here.
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetLineCap(LineCap{cap});
}

int64_t GraphicsLineJoinGetter(RuntimeObject* self) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics ? static_cast<int64_t>(graphics->State().lineJoin) : 0;
}

void GraphicsLineJoinSetter(RuntimeObject* self, int64_t join) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetLineJoin(LineJoin{join});
}

double Graphics_MiterLimitGetter(RuntimeObject* self) {
  // Both miter limit functions use the basic guard, so unlike the neighbouring settings they still
  // read and write the limit when the print job is cancelled.
  const Graphics* graphics = UsableGraphics(self);
  return graphics ? graphics->MiterLimit() : 0;
}

void Graphics_MiterLimitSetter(RuntimeObject* self, double limit) {
  if (Graphics* graphics = UsableGraphics(self)) graphics->SetMiterLimit(limit);
}

RuntimeArray* GraphicsLineDashGetter(RuntimeObject* self) {
  const Graphics* graphics = GraphicsForQuery(self);
  // An empty pattern is reported as Nil, not as an empty array, and so is the lack of a usable
  // context.
  if (!graphics || graphics->State().lineDash.empty()) return nullptr;
  const std::vector<float>& dash = graphics->State().lineDash;
  // The array is a fresh copy, so changing it does not alter the pattern until it is set again.
  // Release hands the reference over to the caller. Lengths are stored as float, so 0.1 reads back
  // as about 0.100000001.
  return MakeArray<double>({dash.begin(), dash.end()}).Release();
}

void GraphicsLineDashSetter(RuntimeObject* self, RuntimeArray* dashes) {
  Graphics* graphics = GraphicsForQuery(self);
  if (!graphics) return;
  const std::vector<double> lengths = ArrayToVector<double>(dashes);
  // The iterator pair builds a new sequence from the doubles, so the context does not depend on
  // the language array afterwards.
  graphics->SetLineDash({lengths.begin(), lengths.end()});
}

double GraphicsLineDashOffsetGetter(RuntimeObject* self) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics ? graphics->State().lineDashOffset : 0;
}

void GraphicsLineDashOffsetSetter(RuntimeObject* self, double offset) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetLineDashOffset(offset);
}

void GraphicsLinearGradientBrushSetter(RuntimeObject* self, double startX, double startY,
                                       double endX, double endY, RuntimeArray* positions,
                                       RuntimeArray* colors) {
  Graphics* graphics = GraphicsForQuery(self);
  if (!graphics) return;
  // If the stops cannot be read, the exception has been raised already and the earlier brush stays
  // in place.
  if (const auto stops = ReadStops(positions, colors)) {
    // The end points go to the brush as given, without the drawing origin that is added to the
    // coordinates of shapes.
    graphics->SetBrush(Brush::LinearGradient(*stops, {startX, startY}, {endX, endY}));
  }
}

void GraphicsRadialGradientBrushSetter(RuntimeObject* self, double startX, double startY,
                                       double endX, double endY, double startRadius,
                                       double endRadius, RuntimeArray* positions,
                                       RuntimeArray* colors) {
  Graphics* graphics = GraphicsForQuery(self);
  if (!graphics) return;
  if (const auto stops = ReadStops(positions, colors)) {
    // The language passes both centres and then both radii, but the brush wants each centre
    // followed by its radius. All of them are numbers, so a mix-up of the two radii would compile
    // unnoticed.
    graphics->SetBrush(
        Brush::RadialGradient(*stops, {startX, startY}, startRadius, {endX, endY}, endRadius));
  }
}

void GraphicsRemoveBrush(RuntimeObject* self) {
  // A null brush stands for having none.
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetBrush(nullptr);
}

void GraphicsShadow(RuntimeObject* self, uint32_t color, double offsetX, double offsetY,
                    double blur) {
  if (Graphics* graphics = GraphicsForQuery(self)) {
    // The members are filled by position: colour, horizontal offset, vertical offset, blur. The
    // last three are all numbers, so their order must match the shadow type.
    graphics->SetShadow({RGBAColor::FromColor(color), offsetX, offsetY, blur});
  }
}

void GraphicsClearShadow(RuntimeObject* self) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->ClearShadow();
}
