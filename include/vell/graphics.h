// "Graphics": drawing in a Paint event, on a Picture or on a printed page.
//
// Coordinates are in points from the top-left corner. A colour is 0xTTRRGGBB, TT being a
// transparency. Outside its Paint event a Graphics, and every clip of it, raises
// UnsupportedOperationException. Once its Picture or control is gone, drawing raises
// NilObjectException and the size is 0, but settings and measuring still work.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

VELL_API void RuntimeGraphicsDestructor(RuntimeObject* self);

VELL_API double graphicsWidthGetter(RuntimeObject* self, uint32_t parameter);
// Outside the Paint event this gives 0 without raising.
VELL_API double graphicsHeightGetter(RuntimeObject* self, uint32_t parameter);

// Kind 7 is the cairo_t, with the pen and scale set; any other gives 0.
VELL_API intptr_t RuntimeGraphicsHandleGetter(RuntimeObject* self, int64_t kind);

// Shapes. A frame lies inside its rectangle; the pen hangs below and to the right of a line.
VELL_API void RuntimeGraphicsDrawLine(RuntimeObject* self, double x1, double y1, double x2,
                                      double y2);
VELL_API void RuntimeGraphicsDrawRect(RuntimeObject* self, double x, double y, double width,
                                      double height);
VELL_API void RuntimeGraphicsFillRect(RuntimeObject* self, double x, double y, double width,
                                      double height);
// To the window's background, to transparency, or to white on a Picture without alpha.
VELL_API void RuntimeGraphicsClearRect(RuntimeObject* self, double x, double y, double width,
                                       double height);
VELL_API void RuntimeGraphicsDrawOval(RuntimeObject* self, double x, double y, double width,
                                      double height);
VELL_API void RuntimeGraphicsFillOval(RuntimeObject* self, double x, double y, double width,
                                      double height);
VELL_API void RuntimeGraphicsDrawRoundRect(RuntimeObject* self, double x, double y, double width,
                                           double height, double arcWidth, double arcHeight);
VELL_API void RuntimeGraphicsFillRoundRect(RuntimeObject* self, double x, double y, double width,
                                           double height, double arcWidth, double arcHeight);
VELL_API void RuntimeGraphicsDrawFocusRing(RuntimeObject* self, double x, double y, double width,
                                           double height);

// `points` holds Doubles: x1, y1, x2, y2 and so on from element 1. Element 0 is not used.
VELL_API void graphicsDrawPolygon(RuntimeObject* self, RuntimeArray* points);
VELL_API void graphicsFillPolygon(RuntimeObject* self, RuntimeArray* points);
// The same with points of 64-bit integers.
VELL_API void LegacyGraphicsDrawPolygon(RuntimeObject* self, RuntimeArray* points);
VELL_API void LegacyGraphicsFillPolygon(RuntimeObject* self, RuntimeArray* points);

// Strokes or fills a GraphicsPath. Once the Picture or control is gone it draws nothing, and,
// unlike the shapes, raises nothing.
VELL_API void GraphicsDrawBezier(RuntimeObject* self, RuntimeObject* path, bool fill, bool close);

// The dialog icons, 32 points square.
VELL_API void graphicsDrawStopIcon(RuntimeObject* self, double x, double y);
VELL_API void graphicsDrawNoteIcon(RuntimeObject* self, double x, double y);
VELL_API void graphicsDrawCautionIcon(RuntimeObject* self, double x, double y);

// Outside the surface the getter gives black. The setter replaces the pixel without blending.
VELL_API uint32_t graphicsPixelGetter(RuntimeObject* self, double x, double y);
VELL_API void graphicsPixelSetter(RuntimeObject* self, double x, double y, uint32_t color);

// Stands for a width or height of DrawPicture that the caller left out.
enum { kOmittedPictureExtent = -10000 };

// The source rectangle is in the picture's pixels. Nil draws nothing.
VELL_API void RuntimeGraphicsDrawPicture(RuntimeObject* self, RuntimeObject* picture, double x,
                                         double y, double width, double height, double sourceX,
                                         double sourceY, double sourceWidth, double sourceHeight);

// Text, with its first baseline at y. A width other than 0 wraps it; with `condense`, a positive
// width cuts it short and ends it with "..." instead.
VELL_API void RuntimeGraphicsDrawString(RuntimeObject* self, stringStorage* text, double x,
                                        double y, double width);
VELL_API void RuntimeGraphicsDrawStringCondensed(RuntimeObject* self, stringStorage* text, double x,
                                                 double y, double width, bool condense);
VELL_API void RuntimeGraphicsDrawStringWithPrecision(RuntimeObject* self, stringStorage* text,
                                                     double x, double y, double width,
                                                     bool condense);

// Measurements are whole numbers. A wrap width of 0 or less wraps wherever it can.
VELL_API double RuntimeGraphicsStringWidth(RuntimeObject* self, stringStorage* text);
VELL_API double RuntimeGraphicsStringWidthPrecise(RuntimeObject* self, stringStorage* text);
VELL_API double RuntimeGraphicsStringHeight(RuntimeObject* self, stringStorage* text,
                                            double wrapWidth);
VELL_API double RuntimeGraphicsTextHeight(RuntimeObject* self, uint32_t parameter);
VELL_API double RuntimeGraphicsTextAscent(RuntimeObject* self, uint32_t parameter);
// 0 left to right, 1 right to left, -1 neither.
VELL_API int64_t RuntimeGraphicsStringDirection(RuntimeObject* self, stringStorage* text);

// The installed fonts. Entry 0 is "System"; a bad index raises OutOfBoundsException.
VELL_API int64_t getFontCount(void);
VELL_API stringStorage* getFontName(int64_t index);

VELL_API stringStorage* graphicsTextFontGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void graphicsTextFontSetter(RuntimeObject* self, uint32_t parameter, stringStorage* name);
// 0 or less is the theme's size.
VELL_API float graphicsTextSizeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void graphicsTextSizeSetter(RuntimeObject* self, uint32_t parameter, float size);
// 0 default, 1 pixels, 2 points, 3 inches, 4 millimetres.
VELL_API uint8_t GraphicsTextUnitGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void GraphicsTextUnitSetter(RuntimeObject* self, uint8_t unit);
VELL_API bool graphicsBoldGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void graphicsBoldSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool graphicsItalicGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void graphicsItalicSetter(RuntimeObject* self, uint32_t parameter, bool value);
VELL_API bool graphicsUnderlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void graphicsUnderlineSetter(RuntimeObject* self, uint32_t parameter, bool value);
// Text is stroked with the pen instead of filled.
VELL_API bool Graphics_OutlineGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void Graphics_OutlineSetter(RuntimeObject* self, uint32_t parameter, bool value);
// In percent of the width of a space. Beyond 32 bits it raises OutOfBoundsException.
VELL_API int32_t GraphicsGetCharacterSpacing(RuntimeObject* self);
VELL_API void GraphicsSetCharacterSpacing(RuntimeObject* self, int64_t spacing);

VELL_API uint32_t graphicsForeColorGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void graphicsForeColorSetter(RuntimeObject* self, uint32_t color);
// In percent, and not limited to 0 to 100. Brushes ignore it.
VELL_API double GraphicsTransparencyGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void GraphicsTransparencySetter(RuntimeObject* self, double percent);
VELL_API bool GraphicsAntiAliasGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void GraphicsAntiAliasSetter(RuntimeObject* self, bool value);
// The quality of scaled pictures: 0 low, 1 default, 2 high.
VELL_API int64_t GraphicsAntiAliasModeGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void GraphicsAntiAliasModeSetter(RuntimeObject* self, int64_t mode);
// Always False.
VELL_API bool graphicsUseOldRendererGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void graphicsUseOldRendererSetter(RuntimeObject* self, uint32_t parameter, bool value);

// Lines are as thick as the mean of the pen's width and height.
VELL_API double graphicsPenWidthGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void graphicsPenWidthSetter(RuntimeObject* self, uint32_t parameter, double width);
VELL_API double graphicsPenHeightGetter(RuntimeObject* self, uint32_t parameter);
VELL_API void graphicsPenHeightSetter(RuntimeObject* self, uint32_t parameter, double height);
// Round at first.
enum { kVellLineCapButt = 0, kVellLineCapRound = 1, kVellLineCapSquare = 2 };
VELL_API int64_t GraphicsLineCapGetter(RuntimeObject* self);
VELL_API void GraphicsLineCapSetter(RuntimeObject* self, int64_t cap);
enum { kVellLineJoinMiter = 0, kVellLineJoinBevel = 1, kVellLineJoinRound = 2 };
VELL_API int64_t GraphicsLineJoinGetter(RuntimeObject* self);
VELL_API void GraphicsLineJoinSetter(RuntimeObject* self, int64_t join);
VELL_API double Graphics_MiterLimitGetter(RuntimeObject* self);
VELL_API void Graphics_MiterLimitSetter(RuntimeObject* self, double limit);
// Doubles, in pen widths, kept in single precision. None reads back as Nil. Negative or all-zero
// lengths draw solid lines.
VELL_API RuntimeArray* GraphicsLineDashGetter(RuntimeObject* self);
VELL_API void GraphicsLineDashSetter(RuntimeObject* self, RuntimeArray* dashes);
VELL_API double GraphicsLineDashOffsetGetter(RuntimeObject* self);
VELL_API void GraphicsLineDashOffsetSetter(RuntimeObject* self, double offset);

// A brush paints in place of the fore colour, anchored at the clip rectangle in force when it is
// set. `positions` holds Doubles from 0 to 1 and `colors` at least as many Colors; if not, the
// call raises and the brush stays as it was.
VELL_API void GraphicsLinearGradientBrushSetter(RuntimeObject* self, double startX, double startY,
                                                double endX, double endY, RuntimeArray* positions,
                                                RuntimeArray* colors);
VELL_API void GraphicsRadialGradientBrushSetter(RuntimeObject* self, double startX, double startY,
                                                double endX, double endY, double startRadius,
                                                double endRadius, RuntimeArray* positions,
                                                RuntimeArray* colors);
// Beyond the picture: 0 nothing, 1 its edge pixels, 2 tiles, 3 mirrored tiles. Nil is ignored.
VELL_API void GraphicsPictureBrushSetter(RuntimeObject* self, RuntimeObject* picture,
                                         int64_t extendMode);
VELL_API void GraphicsRemoveBrush(RuntimeObject* self);

// Each whole unit of blur spreads the shadow by up to five points. No clip cuts it.
VELL_API void GraphicsShadow(RuntimeObject* self, uint32_t color, double offsetX, double offsetY,
                             double blur);
VELL_API void GraphicsClearShadow(RuntimeObject* self);

// A new Graphics whose (0, 0) is the rectangle's top-left and that draws only inside it. It can be
// neither rotated nor clipped to a path: both raise UnsupportedOperationException.
VELL_API RuntimeObject* RuntimeGraphicsClip(RuntimeObject* self, double x, double y, double width,
                                            double height);
// Each replaces the clip. The edges of a rectangle are truncated; an empty path leaves nothing to
// draw on.
// A clip follows the transformation, also one that is set later. On a control, a rectangle is first
// cut to the control's Width and Height, and a path is not.
VELL_API void Graphics_ClipToRectangle(RuntimeObject* self, double x, double y, double width,
                                       double height);
VELL_API void Graphics_ClipToPath(RuntimeObject* self, RuntimeObject* path);

// The angle is in radians, clockwise. While the transformation collapses the plane or is not
// finite, nothing is drawn.
VELL_API void Graphics_Rotate(RuntimeObject* self, double angle, double centerX, double centerY);
VELL_API void Graphics_Scale(RuntimeObject* self, double sx, double sy);
VELL_API void Graphics_Translate(RuntimeObject* self, double dx, double dy);
// Pixels per point.
VELL_API double GraphicsGetScaleX(RuntimeObject* self);
VELL_API void GraphicsSetScaleX(RuntimeObject* self, double factor);
VELL_API double GraphicsGetScaleY(RuntimeObject* self);
VELL_API void GraphicsSetScaleY(RuntimeObject* self, double factor);

// Covers every setting but the miter limit and the anti-alias mode.
VELL_API void Graphics_SaveState(RuntimeObject* self);
VELL_API void Graphics_RestoreState(RuntimeObject* self);

// Ends the printed page; any other Graphics is cleared.
VELL_API void RuntimeGraphicsNextPage(RuntimeObject* self);
VELL_API bool RuntimeGraphicsPrintingCancelled(RuntimeObject* self);
// What the user chose in the print dialog; 0 when not printing.
VELL_API int32_t graphicsCopiesGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int32_t graphicsFirstPageGetter(RuntimeObject* self, uint32_t parameter);
VELL_API int32_t graphicsLastPageGetter(RuntimeObject* self, uint32_t parameter);

VELL_END_DECLS
