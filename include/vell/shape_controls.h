/* The controls that are a plain figure: lines, ovals, rectangles and rounded rectangles.
 *
 * Lengths are in points and a colour is 0xTTRRGGBB. The sign of a border's width is ignored. Each
 * CreatePane function is the handler of that event. */
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

/* "Line". Its bounds follow its ends and its thickness, and its ends follow its bounds. */
VELL_API void LineCreatePane(RuntimeObject* self);

enum { kVellLineX1 = 0, kVellLineX2 = 1, kVellLineY1 = 2, kVellLineY2 = 3 };

VELL_API double LineX1Getter(RuntimeObject* self, uint32_t parameter);
VELL_API double LineX2Getter(RuntimeObject* self, uint32_t parameter);
VELL_API double LineY1Getter(RuntimeObject* self, uint32_t parameter);
VELL_API double LineY2Getter(RuntimeObject* self, uint32_t parameter);
VELL_API void LinePosSetter(RuntimeObject* self, uint32_t which, double position);
VELL_API uint32_t LineLineColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void LineLineColorSetter(RuntimeObject* self, uint32_t parameter, uint32_t color);
VELL_API double LineBorderWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void LineBorderWidthSetter(RuntimeObject* self, uint32_t parameter, double width);

/* "Oval" and "DesktopOval". */
VELL_API void OvalCreatePane(RuntimeObject* self);
VELL_API uint32_t OvalFillColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OvalFillColorSetter(RuntimeObject* self, uint32_t parameter, uint32_t color);
VELL_API uint32_t OvalBorderColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OvalBorderColorSetter(RuntimeObject* self, uint32_t parameter, uint32_t color);
VELL_API double OvalBorderWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OvalBorderWidthSetter(RuntimeObject* self, uint32_t parameter, double width);

/* Objects that convert to a Color. Unless Nil, they take the place of the plain colours. */
VELL_API RuntimeObject* DesktopOval_FillColorGetter(RuntimeObject* self);
VELL_API void DesktopOval_FillColorSetter(RuntimeObject* self, RuntimeObject* color);
VELL_API RuntimeObject* DesktopOval_BorderColorGetter(RuntimeObject* self);
VELL_API void DesktopOval_BorderColorSetter(RuntimeObject* self, RuntimeObject* color);

/* "Rectangle", whose border is a bevel of two colours. */
VELL_API void RectCreatePane(RuntimeObject* self);
VELL_API uint32_t RectangleFillColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RectangleFillColorSetter(RuntimeObject* self, uint32_t parameter, uint32_t color);
VELL_API uint32_t RectangleTopLeftColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RectangleTopLeftColorSetter(RuntimeObject* self, uint32_t parameter, uint32_t color);
VELL_API uint32_t RectangleBottomRightColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RectangleBottomRightColorSetter(RuntimeObject* self, uint32_t parameter,
                                              uint32_t color);
VELL_API double RectangleBorderWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RectangleBorderWidthSetter(RuntimeObject* self, uint32_t parameter, double width);

/* "RoundRectangle" and "DesktopRectangle". The corners are the quarters of an oval. */
VELL_API void RoundRectCreatePane(RuntimeObject* self);
VELL_API uint32_t RoundRectangleFillColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RoundRectangleFillColorSetter(RuntimeObject* self, uint32_t parameter,
                                            uint32_t color);
VELL_API uint32_t RoundRectangleBorderColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RoundRectangleBorderColorSetter(RuntimeObject* self, uint32_t parameter,
                                              uint32_t color);
VELL_API double RoundRectangleBorderWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RoundRectangleBorderWidthSetter(RuntimeObject* self, uint32_t parameter,
                                              double width);
VELL_API double RoundRectangleOvalWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RoundRectangleOvalWidthSetter(RuntimeObject* self, uint32_t parameter, double width);
VELL_API double RoundRectangleOvalHeightGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RoundRectangleOvalHeightSetter(RuntimeObject* self, uint32_t parameter,
                                             double height);

/* As for "DesktopOval". */
VELL_API RuntimeObject* DesktopRectangle_FillColorGetter(RuntimeObject* self);
VELL_API void DesktopRectangle_FillColorSetter(RuntimeObject* self, RuntimeObject* color);
VELL_API RuntimeObject* DesktopRectangle_BorderColorGetter(RuntimeObject* self);
VELL_API void DesktopRectangle_BorderColorSetter(RuntimeObject* self, RuntimeObject* color);

/* Reads the oval's height, and sets both its width and its height. */
VELL_API double DesktopRectangle_GetCornerSize(RuntimeObject* self);
VELL_API void DesktopRectangle_SetCornerSize(RuntimeObject* self, double size);

VELL_END_DECLS
