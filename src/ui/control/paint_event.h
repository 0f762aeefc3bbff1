// What windows and canvases do alike when they are drawn.
#pragma once

#include <vector>

#include "core/object/event.h"
#include "graphics/surface/pane.h"

namespace vell {

using PaintEvent = Event<void(RuntimeObject* graphics, RuntimeArray* areas)>;

// Draws a Picture, if it has an image, at a point for every pixel.
void DrawBackdrop(Graphics& graphics, RuntimeObject* picture, Point corner);

// Fires the event with a language Graphics that works only while the handler runs, and with the
// areas as "Vell.Rect" objects for a newer window or control, else as "Tessaly.Rect" objects.
void FirePaint(const PaintEvent& event, RuntimeObject* object, const GraphicsRef& graphics,
               const std::vector<Rect>& areas);

}  // namespace vell
