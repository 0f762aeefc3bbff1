#pragma once

#include <cairo.h>

#include "graphics/drawing/graphics.h"

namespace vell {

// Replaces the context's path by `path`, moved by `offset`.
void AppendCairoPath(cairo_t* cr, const Path& path, Point offset, PathEnd end);

// Adds a rounded rectangle as a new, open sub-path.
void AppendRoundRect(cairo_t* cr, const RoundRectSegment& rect);

// Adds the oval inside `rect`. It leaves the context squeezed like the oval, and with it the pen.
// False, with nothing changed, for an oval without an area.
bool AppendOval(cairo_t* cr, const Rect& rect);

// Puts `transform` in front of the context's own.
void ApplyTransform(cairo_t* cr, const TransformMatrix& transform);

// Strokes become a dot every two units, given round or square caps.
void SetDottedDash(cairo_t* cr);

// Adds a rectangle to be filled or clipped to, however far it reaches.
void AppendArea(cairo_t* cr, const Rect& rect);

}  // namespace vell
