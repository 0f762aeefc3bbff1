// The vector shapes: "Object2D" and its subclasses.
//
// Coordinates are in points and those of the drawing, also for the members of a group. Angles are
// in radians, clockwise. Constructors run from the base class on, and a class uses the entry points
// of its bases. Values are stored unchecked unless a comment says otherwise.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// These draw any shape, and Nil as nothing; the second as if it had been moved by (x, y). Groups
// are followed 128 levels deep.
VELL_API void RuntimeGraphicsDrawObject(RuntimeObject* graphics, RuntimeObject* shape);
VELL_API void RuntimeGraphicsDrawObjectXY(RuntimeObject* graphics, RuntimeObject* shape, double x,
                                          double y);

// "Object2D" starts with an opaque black fill and an invisible border of width 1.
VELL_API void Object2DConstructor(RuntimeObject* self);
// Moving, turning or scaling a group or curve takes its members or points along, about (X, Y).
// These two ignore a scale of 0 or less.
VELL_API double Object2DXGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void Object2DXSetter(RuntimeObject* self, double x);
VELL_API double Object2DYGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void Object2DYSetter(RuntimeObject* self, double y);
VELL_API double Object2DRotationGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void Object2DRotationSetter(RuntimeObject* self, double angle);
VELL_API double Object2DScaleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void Object2DScaleSetter(RuntimeObject* self, double factor);
// Fill and Border are opacities in percent.
VELL_API double Object2DFillGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void Object2DFillSetter(RuntimeObject* self, double percent);
VELL_API uint32_t Object2DFillColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void Object2DFillColorSetter(RuntimeObject* self, uint32_t color);
VELL_API double Object2DBorderGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void Object2DBorderSetter(RuntimeObject* self, double percent);
VELL_API uint32_t Object2DBorderColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void Object2DBorderColorSetter(RuntimeObject* self, uint32_t color);
VELL_API double Object2DBorderWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void Object2DBorderWidthSetter(RuntimeObject* self, double width);

// "RectShape": a box centred on (X, Y), at first 100 by 100.
VELL_API void RectShapeConstructor(RuntimeObject* self);
VELL_API double RectShapeWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RectShapeWidthSetter(RuntimeObject* self, double width);
VELL_API double RectShapeHeightGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RectShapeHeightSetter(RuntimeObject* self, double height);
// Follows the edge of an oval, arc or round rectangle too. Edges are outside.
VELL_API bool RectShapeContains(RuntimeObject* self, double x, double y);

// "RoundRectShape". The corner size is that of a whole ellipse.
VELL_API void RoundRectShapeConstructor(RuntimeObject* self);
VELL_API double RoundRectShapeCornerWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RoundRectShapeCornerWidthSetter(RuntimeObject* self, double width);
VELL_API double RoundRectShapeCornerHeightGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RoundRectShapeCornerHeightSetter(RuntimeObject* self, double height);
// Of all four corners; automatic below 4.
VELL_API int64_t RoundRectShapeSegmentsGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void RoundRectShapeSegmentsSetter(RuntimeObject* self, int64_t count);

// "OvalShape". Segments are those of a full turn, and automatic below 3.
VELL_API void OvalShapeConstructor(RuntimeObject* self);
VELL_API int64_t OvalShapeSegmentsGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void OvalShapeSegmentsSetter(RuntimeObject* self, int64_t count);

// "ArcShape": a slice of an oval, at first a quarter. Only its curved edge has a border.
VELL_API void ArcShapeConstructor(RuntimeObject* self);
VELL_API double ArcShapeStartAngleGetter(RuntimeObject* self, uint32_t parameter);
// Reduces the angle to the first turn.
VELL_API void ArcStartAngleSetter(RuntimeObject* self, double angle);
// Whole turns are not drawn, although Contains counts them.
VELL_API double ArcShapeArcAngleGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void ArcShapeArcAngleSetter(RuntimeObject* self, double angle);

// "PixmapShape": a rectangle of a Picture's pixels, stretched over a box. It has a frame only from
// a Border of 50 up.
VELL_API void PixmapShapeConstructor(RuntimeObject* self);
// Shows the whole Picture at its natural size.
VELL_API void PixmapShapeImageCtor(RuntimeObject* self, RuntimeObject* picture);
VELL_API void PixmapShapeDestructor(RuntimeObject* self);
// The setter changes neither the size nor the source rectangle.
VELL_API RuntimeObject* PixmapShapeImageGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void PixmapShapeImageSetter(RuntimeObject* self, RuntimeObject* picture);
// These two are truncated to whole pixels.
VELL_API double PixmapShapeSourceLeftGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void PixmapShapeSourceLeftSetter(RuntimeObject* self, double left);
VELL_API double PixmapShapeSourceTopGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void PixmapShapeSourceTopSetter(RuntimeObject* self, double top);
VELL_API int64_t PixmapShapeSourceWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void PixmapShapeSourceWidthSetter(RuntimeObject* self, int64_t width);
VELL_API int64_t PixmapShapeSourceHeightGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void PixmapShapeSourceHeightSetter(RuntimeObject* self, int64_t height);

// "StringShape" and "TextShape": one line in the fill colour, at first centred on X with its
// baseline at Y.
VELL_API void StringShapeConstructor(RuntimeObject* self);
VELL_API void StringShapeDestructor(RuntimeObject* self);
VELL_API stringStorage* StringShapeTextGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StringShapeTextSetter(RuntimeObject* self, stringStorage* text);
VELL_API stringStorage* StringShapeTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StringShapeTextFontSetter(RuntimeObject* self, stringStorage* name);
// 0 or less is drawn as 12 in the default unit.
VELL_API double StringShapeTextSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StringShapeTextSizeSetter(RuntimeObject* self, double size);
VELL_API uint8_t StringShapeTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StringShapeTextUnitSetter(RuntimeObject* self, uint8_t unit);
VELL_API bool StringShapeBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StringShapeBoldSetter(RuntimeObject* self, bool value);
VELL_API bool StringShapeItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StringShapeItalicSetter(RuntimeObject* self, bool value);
VELL_API bool StringShapeUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StringShapeUnderlineSetter(RuntimeObject* self, bool value);

// Which part of a text lies at (X, Y). On either axis Top and Left mean the same, as do Right and
// Bottom. Horizontally any other code is Center; vertically it is Baseline.
enum {
  kShapeAlignTop = 0,
  kShapeAlignLeft = 1,
  kShapeAlignCenter = 2,
  kShapeAlignBaseline = 3,
  kShapeAlignRight = 4,
  kShapeAlignBottom = 5
};
VELL_API int64_t StringShapeHorizontalAlignmentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StringShapeHorizontalAlignmentSetter(RuntimeObject* self, int64_t alignment);
VELL_API int64_t StringShapeVerticalAlignmentGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void StringShapeVerticalAlignmentSetter(RuntimeObject* self, int64_t alignment);

// "CurveShape": from (X, Y) to (X2, Y2), at first with an opaque border and no fill.
VELL_API void CurveShapeConstructor(RuntimeObject* self);
VELL_API double CurveShapeX2Getter(RuntimeObject* self, uint32_t parameter);
VELL_API void CurveShapeX2Setter(RuntimeObject* self, double x);
VELL_API double CurveShapeY2Getter(RuntimeObject* self, uint32_t parameter);
VELL_API void CurveShapeY2Setter(RuntimeObject* self, double y);
// 0 straight, 1 quadratic, 2 cubic; any other raises OutOfBoundsException.
VELL_API int64_t CurveShapeOrderGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void CurveOrderSetter(RuntimeObject* self, int64_t order);
// Automatic below 3.
VELL_API int64_t CurveShapeSegmentsGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void CurveShapeSegmentsSetter(RuntimeObject* self, int64_t count);
// An index other than 0 and 1 raises OutOfBoundsException.
VELL_API double CurveGetControlX(RuntimeObject* self, int64_t index);
VELL_API void CurveSetControlX(RuntimeObject* self, int64_t index, double x);
VELL_API double CurveGetControlY(RuntimeObject* self, int64_t index);
VELL_API void CurveSetControlY(RuntimeObject* self, int64_t index, double y);

// "Group2D": shapes in drawing order, of which any may be Nil. They keep their coordinates when
// they join. A bad index raises OutOfBoundsException.
VELL_API void Group2DConstructor(RuntimeObject* self);
VELL_API void Group2DDestructor(RuntimeObject* self);
VELL_API int64_t Group2DCount(RuntimeObject* self, uint32_t parameter);
VELL_API RuntimeObject* Group2DGetItem(RuntimeObject* self, int64_t index);
VELL_API void Group2DSetItem(RuntimeObject* self, int64_t index, RuntimeObject* item);
VELL_API void Group2DAppend(RuntimeObject* self, RuntimeObject* item);
VELL_API void Group2DInsert(RuntimeObject* self, int64_t index, RuntimeObject* item);
VELL_API void Group2DRemoveByIndex(RuntimeObject* self, int64_t index);
// Removes the first entry that is this item, if there is one.
VELL_API void Group2DRemoveByObject(RuntimeObject* self, RuntimeObject* item);

// "FigureShape": a group whose curves are joined into one closed outline.
VELL_API void FigureShapeConstructor(RuntimeObject* self);
VELL_API void FigureShapeDestructor(RuntimeObject* self);
// Each appends a CurveShape. The control points come after the end point.
VELL_API void FigureShapeAddLine(RuntimeObject* self, float x1, float y1, float x2, float y2);
VELL_API void FigureShapeAddQuad(RuntimeObject* self, float x1, float y1, float x2, float y2,
                                 float controlX, float controlY);
VELL_API void FigureShapeAddCubic(RuntimeObject* self, float x1, float y1, float x2, float y2,
                                  float control1X, float control1Y, float control2X,
                                  float control2Y);

VELL_END_DECLS
