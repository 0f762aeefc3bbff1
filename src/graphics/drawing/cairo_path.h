// Shapes as cairo paths. Any numbers are safe here: what lies out of cairo's reach is moved in
// where that keeps the visible part as it is, and left out otherwise.
#pragma once

#include <cairo.h>

#include "graphics/drawing/graphics.h"

namespace vell {

// Replaces the context's path by `path`, moved by `offset`.
void AppendCairoPath(cairo_t* cr, const Path& path, Point offset, PathEnd end);

// Each of these adds a new sub-path.
void AppendLine(cairo_t* cr, Point from, Point to);
void AppendRect(cairo_t* cr, const Rect& rect);
void AppendRoundRect(cairo_t* cr, const Rect& rect, double ovalWidth, double ovalHeight);

// This also leaves the context squeezed like the oval, and with it the pen.
void AppendOval(cairo_t* cr, const Rect& rect);

// Strokes or fills the path, which ends it.
void PaintPath(cairo_t* cr, PaintMode mode);

// Puts `transform` in front of the context's own.
void ApplyTransform(cairo_t* cr, const TransformMatrix& transform);

// Strokes become a dot every two units, given round or square caps.
void SetDottedDash(cairo_t* cr);

}  // namespace vell
