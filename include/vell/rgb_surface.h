// "RGBSurface": the pixels of a bitmap Picture, in place. A colour is 0xTTRRGGBB, TT being a
// transparency, which only a Picture with an alpha channel keeps. The surface of an immutable
// bitmap raises UnsupportedOperationException at every change.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

// A new surface, which keeps the Picture alive. Nil unless that is a bitmap.
VELL_API RuntimeObject* pictureRGBSurfaceGetter(RuntimeObject* picture, uint32_t parameter);
VELL_API void RGBSurfaceDestructor(RuntimeObject* self);

// Outside the surface the first gives 0 and the second does nothing.
VELL_API uint32_t rgbSurfaceGetPixel(RuntimeObject* self, int64_t x, int64_t y);
VELL_API void rgbSurfaceSetPixel(RuntimeObject* self, int64_t x, int64_t y, uint32_t color);

// Recolours all pixels of the seed's colour that are connected to it through their sides. A seed
// outside the surface raises OutOfBoundsException.
VELL_API void rgbSurfaceSeedFill(RuntimeObject* self, int64_t x, int64_t y, uint32_t color);

// Each map holds 256 Integers, or the call raises UnsupportedFormatException. They act on the
// stored, premultiplied values, blue first; fully transparent pixels stay.
VELL_API void rgbSurfaceTransformRGB(RuntimeObject* self, RuntimeArray* blueMap,
                                     RuntimeArray* greenMap, RuntimeArray* redMap);
VELL_API void rgbSurfaceTransform(RuntimeObject* self, RuntimeArray* map);

VELL_END_DECLS
