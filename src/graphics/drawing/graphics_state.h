#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/string/string.h"
#include "graphics/geometry/font_style.h"
#include "graphics/geometry/path.h"
#include "graphics/geometry/rect.h"
#include "graphics/geometry/transform_matrix.h"
#include "values/color/color.h"

namespace vell {

class Brush;

// Applications store these codes unchecked, so a value may be none of the named ones.
enum class LineCap : int64_t { kButt, kRound, kSquare };
enum class LineJoin : int64_t { kMiter, kBevel, kRound };
enum class AntiAliasMode : int64_t { kLowQuality, kDefaultQuality, kHighQuality };

// The soft copy that is painted under everything drawn.
struct DropShadow {
  RGBAColor color;
  double offsetX = 0;
  double offsetY = 0;
  double blur = 0;  // its integer part counts passes of a box blur
};

// Drawing stays inside the rectangle and the path, where there are any. Both are transformed as
// drawing is; the limit, the area of a clipped Graphics, is not.
struct ClipState {
  std::optional<Rect> rect;
  std::shared_ptr<const Path> path;
  std::optional<Rect> limit;
};

// Everything that decides how a text is laid out.
struct TextSettings {
  string font;
  float size = 12;
  FontUnit unit = FontUnit::kDefault;
  uint8_t style = 0;             // kTextBold, kTextItalic, kTextUnderline
  int32_t characterSpacing = 0;  // in percent of the width of a space
};

// The part of a Graphics' settings that is saved and restored.
struct GraphicsState {
  TextSettings text;
  bool outline = false;  // text is stroked, not filled
  RGBAColor foreColor;
  float opacity = 1;
  bool antiAlias = true;
  Points penWidth = 1;
  Points penHeight = 1;
  LineCap lineCap = LineCap::kRound;
  LineJoin lineJoin = LineJoin::kMiter;
  std::vector<float> lineDash;  // in pen widths
  double lineDashOffset = 0;
  std::shared_ptr<const Brush> brush;  // replaces the fore colour and the opacity
  Point brushOrigin;
  std::optional<DropShadow> shadow;
  Point origin;  // subtracted from all coordinates
  double scaleX = 1;
  double scaleY = 1;
  TransformMatrix baseTransform;  // acts first
  TransformMatrix userTransform;
  ClipState clip;
};

}  // namespace vell
