// The records of the language's vector shapes. All coordinates are those of the drawing, also for
// the members of a group.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "core/string/string.h"
#include "graphics/geometry/font_style.h"
#include "graphics/shapes/shape_point.h"
#include "values/color/color.h"

namespace vell {

// Four characters, set by the most derived constructor. Behaviour follows these, not the class.
enum class ShapeKind : uint64_t {
  kObject2D = 0x6F623244,   // ob2D
  kRect = 0x72656374,       // rect
  kRoundRect = 0x726F756E,  // roun
  kOval = 0x6F76616C,       // oval
  kArc = 0x61726320,        // arc
  kPixmap = 0x70697820,     // pix
  kString = 0x7374726E,     // strn
  kCurve = 0x63757276,      // curv
  kGroup = 0x67727570,      // grup
  kFigure = 0x66696772,     // figr
};

// What every shape has.
struct Object2D : RuntimeObject {
  // A group takes its members along, and a curve its points. Neither takes a scale of 0 or less.
  void SetPosition(ShapePoint target);
  void SetRotation(double angle);
  void SetScale(double factor);

  ShapeKind kind{};
  Color fillColor = 0;
  Color borderColor = 0;
  ShapePoint position;  // the centre of a box, a text's anchor, a curve's start, a group's pivot
  double rotation = 0;
  double scale = 0;
  double fill = 0;  // the two opacities, 1 being opaque
  double border = 0;
  double borderWidth = 0;  // like all sizes, before scaling
};

// A box about the position; the base of every shape that has one.
struct RectShape : Object2D {
  double width = 0;
  double height = 0;
};

// A box whose corners are the quarters of an ellipse of the corner size.
struct RoundRectShape : RectShape {
  double cornerWidth = 0;
  double cornerHeight = 0;
  int64_t segments = 0;  // of all four corners; automatic below 4
};

// The ellipse in a box.
struct OvalShape : RectShape {
  int64_t segments = 0;  // of a full turn; automatic below 3
};

// A slice of an oval.
struct ArcShape : OvalShape {
  double startAngle = 0;  // within the first turn
  double arcAngle = 0;
};

// A rectangle of a Picture's pixels, stretched over a box.
struct PixmapShape : RectShape {
  ObjectHandle image;
  int64_t sourceLeft = 0;
  int64_t sourceTop = 0;
  int64_t sourceWidth = 0;
  int64_t sourceHeight = 0;
};

// One line of text: the record of both "StringShape" and "TextShape".
struct StringShape : Object2D {
  static constexpr double kDefaultTextSize = 12;

  double textSize = 0;
  string text;
  string textFont;
  int64_t horizontalAlignment = 0;
  int64_t verticalAlignment = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  FontUnit textUnit = FontUnit::kDefault;
};

enum class CurveOrder : int64_t { kLine, kQuadratic, kCubic };

// A line or Bézier curve. Its rotation and scale only record what was done to its points.
struct CurveShape : Object2D {
  ShapePoint end;
  std::array<ShapePoint, 2> controls;
  CurveOrder order = CurveOrder::kLine;
  int64_t segments = 0;  // automatic below 3
};

// Shapes that move together. A "FigureShape" is one whose curves join into a single outline.
struct Group2D : Object2D {
  std::vector<Handle<Object2D>> items;  // bottom first; any may be Nil
  bool isChanging = false;              // stops a change at a group that contains itself
};

extern ClassDecl<Object2D> Object2DClass;
extern ClassDecl<CurveShape> CurveShapeClass;
extern ClassDecl<Group2D> Group2DClass;

}  // namespace vell
