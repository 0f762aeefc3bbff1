#include "standin/properties.h"
#include "vell/shape_controls.h"

namespace standin {
namespace {

Properties LineProperties() {
  return {{"X1", "f8", LineX1Getter, LinePosSetter, kVellLineX1},
          {"X2", "f8", LineX2Getter, LinePosSetter, kVellLineX2},
          {"Y1", "f8", LineY1Getter, LinePosSetter, kVellLineY1},
          {"Y2", "f8", LineY2Getter, LinePosSetter, kVellLineY2},
          {"LineColor", "c", LineLineColorGetter, LineLineColorSetter},
          {"BorderWidth", "f8", LineBorderWidthGetter, LineBorderWidthSetter}};
}

Properties RectangleProperties() {
  return {
      {"FillColor", "c", RectangleFillColorGetter, RectangleFillColorSetter},
      {"TopLeftColor", "c", RectangleTopLeftColorGetter, RectangleTopLeftColorSetter},
      {"BottomRightColor", "c", RectangleBottomRightColorGetter, RectangleBottomRightColorSetter},
      {"BorderWidth", "f8", RectangleBorderWidthGetter, RectangleBorderWidthSetter}};
}

Properties OvalProperties() {
  return {{"FillColor", "c", OvalFillColorGetter, OvalFillColorSetter},
          {"BorderColor", "c", OvalBorderColorGetter, OvalBorderColorSetter},
          {"BorderWidth", "f8", OvalBorderWidthGetter, OvalBorderWidthSetter}};
}

Properties RoundRectangleProperties() {
  return {{"FillColor", "c", RoundRectangleFillColorGetter, RoundRectangleFillColorSetter},
          {"BorderColor", "c", RoundRectangleBorderColorGetter, RoundRectangleBorderColorSetter},
          {"BorderWidth", "f8", RoundRectangleBorderWidthGetter, RoundRectangleBorderWidthSetter},
          {"OvalWidth", "f8", RoundRectangleOvalWidthGetter, RoundRectangleOvalWidthSetter},
          {"OvalHeight", "f8", RoundRectangleOvalHeightGetter, RoundRectangleOvalHeightSetter},
          {"CornerSize", "f8", kWithParameter<DesktopRectangle_GetCornerSize>,
           kWithParameter<DesktopRectangle_SetCornerSize>}};
}

Class NewerShape(const char* name, Code createPane, Properties properties) {
  return {.name = name,
          .base = "DesktopUIControl",
          .handlers = {{"CreatePane", createPane}},
          .properties = std::move(properties)};
}

Class ClassicShape(const char* name, Code createPane, Properties properties) {
  Class shape = NewerShape(name, createPane, std::move(properties));
  shape.base = "RectControl";
  shape.events = {"MouseDown", "MouseDrag", "MouseUp"};
  return shape;
}

const BuiltInClasses kShapeControls = {
    ClassicShape("Line", LineCreatePane, LineProperties()),
    ClassicShape("Rectangle", RectCreatePane, RectangleProperties()),
    ClassicShape("Oval", OvalCreatePane, OvalProperties()),
    NewerShape("DesktopOval", OvalCreatePane, OvalProperties()),
    ClassicShape("RoundRectangle", RoundRectCreatePane, RoundRectangleProperties()),
    NewerShape("DesktopRectangle", RoundRectCreatePane, RoundRectangleProperties()),
};

}  // namespace
}  // namespace standin
