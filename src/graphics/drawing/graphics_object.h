#pragma once

#include <cstdint>

#include "core/object/class_decl.h"
#include "core/object/handle.h"
#include "graphics/drawing/graphics.h"

namespace vell {

// The record of a language Graphics.
struct RuntimeGraphics : RuntimeObject {
  GraphicsRef graphics;  // null outside its Paint event

  // Of a print job.
  int32_t copies = 0;
  int32_t firstPage = 0;
  int32_t lastPage = 0;

  // Of a Graphics made by Clip. The rectangles are in the root's coordinates, multiplied by the
  // scale; the visible one is what the enclosing clips leave of the other.
  Handle<RuntimeGraphics> parent;
  Rect clipRect;
  Rect visibleRect;

  // This object, or the unclipped one that it descends from.
  const RuntimeGraphics& Root() const;

  // Null outside the Paint event of the root.
  Graphics* Context() const;
};

extern ClassDecl<RuntimeGraphics> GraphicsClass;

Handle<RuntimeGraphics> NewGraphicsObject(GraphicsRef graphics);

// The language Graphics of one Paint event. If the handler keeps it, or a clip of it, that raises
// once this scope has ended.
class PaintGraphics {
 public:
  explicit PaintGraphics(GraphicsRef graphics) : mObject(NewGraphicsObject(std::move(graphics))) {}
  PaintGraphics(const PaintGraphics&) = delete;
  PaintGraphics& operator=(const PaintGraphics&) = delete;
  ~PaintGraphics();

  RuntimeObject* Object() const { return mObject.Get(); }

 private:
  Handle<RuntimeGraphics> mObject;
};

// The context of a language Graphics. Null, without an exception, for Nil and outside its Paint
// event.
GraphicsRef GraphicsOf(RuntimeObject* object);

// Where the (0, 0) of a language Graphics lies in the coordinates of its context.
Point GetGraphicsDrawingOrigin(RuntimeObject* object);

// The same for any of its points.
inline Point PlacedPoint(RuntimeObject* object, double x, double y) {
  const Point origin = GetGraphicsDrawingOrigin(object);
  return {x + origin.x, y + origin.y};
}

bool IsPrintingCancelled(const Graphics& graphics);

// The three guards of the entry points. Each gives the context, or null when the entry point must
// do nothing more.

// Raises for Nil and outside the Paint event.
Graphics* UsableGraphics(RuntimeObject* object);

// For queries and settings: the same, and silently null for a cancelled print job.
Graphics* GraphicsForQuery(RuntimeObject* object);

// For drawing: the same again, and raises when the picture or pane is gone.
Graphics* GraphicsForDrawing(RuntimeObject* object);

}  // namespace vell
