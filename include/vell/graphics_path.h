// "GraphicsPath": a list of segments that a Graphics can stroke, fill, measure or clip to.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API void BezierPathMoveToPoint(RuntimeObject* self, double x, double y);
VELL_API void BezierPathAddLineToPoint(RuntimeObject* self, double x, double y);
VELL_API void BezierPathAddQuadraticCurveToPoint(RuntimeObject* self, double controlX,
                                                 double controlY, double x, double y);
VELL_API void BezierPathAddCurveToPoint(RuntimeObject* self, double control1X, double control1Y,
                                        double control2X, double control2Y, double x, double y);
// From the start angle to the end angle, in radians; `negative` runs through decreasing angles.
VELL_API void BezierPathAddArc(RuntimeObject* self, double centerX, double centerY, double radius,
                               double startAngle, double endAngle, bool negative);
// A following segment starts at the bottom-left corner.
VELL_API void BezierPathAddRect(RuntimeObject* self, double x, double y, double width,
                                double height);
VELL_API void BezierPathAddRoundRect(RuntimeObject* self, double x, double y, double width,
                                     double height, double arcWidth, double arcHeight);

// The end of the last segment; after a rectangle, its top-left corner.
VELL_API void BezierPathCurrentPoint(RuntimeObject* self, double* x, double* y);
VELL_API bool BezierPathIsEmpty(RuntimeObject* self);
// Whether it is one plain rectangle, moves aside.
VELL_API bool BezierPathIsRectangle(RuntimeObject* self);

// Both raise, and give False, for Nil and for a Graphics outside its Paint event.
VELL_API bool GraphicsPath_Bounds(RuntimeObject* self, RuntimeObject* graphics, double* x,
                                  double* y, double* width, double* height);
VELL_API bool GraphicsPath_ContainsXY(RuntimeObject* self, RuntimeObject* graphics, double x,
                                      double y);

VELL_END_DECLS
