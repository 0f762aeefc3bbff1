/*
 * Ties a language Graphics to its drawing context and decides when that context may be used. A
 * clip has a context reference of its own but is valid just as long as the root of its parent
 * chain has one. PaintGraphics clears the root's reference when its scope ends, which disables the
 * root and its clips together. The guards build on one another, from usable, to not cancelled, to
 * having a target.
 */
#include "graphics/drawing/graphics_object.h"

#include "core/exception/raise.h"
#include "graphics/surface/print_pane.h"

namespace vell {

ClassDecl<RuntimeGraphics> GraphicsClass("Graphics");

const RuntimeGraphics& RuntimeGraphics::Root() const {
  const RuntimeGraphics* root = this;
  while (root->parent) root = root->parent.Get();
  return *root;
}

// Tests the root's reference but returns this record's own. A clip kept after the Paint event
// still holds its context, and this test is what makes it report null.
Graphics* RuntimeGraphics::Context() const { return Root().graphics ? graphics.get() : nullptr; }

Handle<RuntimeGraphics> NewGraphicsObject(GraphicsRef graphics) {
  Handle<RuntimeGraphics> object(
      GraphicsClass.GetDataIfInstance(GraphicsClass.NewInstance().Get()));
  if (object) object->graphics = std::move(graphics);
  return object;
}

PaintGraphics::~PaintGraphics() {
  // Clearing the root is enough, as clips look there through Context. The object is null if it
  // could not be created.
  if (mObject) mObject->graphics.reset();
}

GraphicsRef GraphicsOf(RuntimeObject* object) {
  const RuntimeGraphics* record = GraphicsClass.GetDataIfInstance(object);
  return record && record->Context() ? record->graphics : nullptr;
}

Point GetGraphicsDrawingOrigin(RuntimeObject* object) {
  // The cast checks no class, so the object must be Nil or a Graphics.
  const auto* record = static_cast<const RuntimeGraphics*>(object);
  if (!record || !record->graphics) return {};
  const Point corner = record->graphics->OwnerCorner();
  if (!record->parent) return corner;
  // A clip adds its own offset, freed of the scale: with a corner at 10, a scale of 2 and a stored
  // left of 40, the origin is 10 + 20 = 30.
  const Rect clip = record->graphics->UnscaledRect(record->clipRect);
  return {corner.x + clip.left, corner.y + clip.top};
}

bool IsPrintingCancelled(const Graphics& graphics) {
  return graphics.IsPrinting() &&
         static_cast<const PrintPane*>(graphics.GetDrawable())->IsPrintingCancelled();
}

Graphics* UsableGraphics(RuntimeObject* object) {
  const RuntimeGraphics* record = RecordOrRaise<RuntimeGraphics>(object);
  if (!record) return nullptr;
  Graphics* graphics = record->Context();
  if (!graphics) {
    RaiseExceptionWithMessage(UnsupportedOperationExceptionClass,
                              "Graphics object cannot be used outside its Paint event");
  }
  return graphics;
}

Graphics* GraphicsForQuery(RuntimeObject* object) {
  Graphics* graphics = UsableGraphics(object);
  return graphics && !IsPrintingCancelled(*graphics) ? graphics : nullptr;
}

Graphics* GraphicsForDrawing(RuntimeObject* object) {
  Graphics* graphics = GraphicsForQuery(object);
  // A null here has been dealt with already, by an exception or by the silent case of a cancelled
  // job, so the missing target is not reported on top of it.
  if (!graphics || graphics->GetDrawable()) return graphics;
  RaiseExceptionWithMessage(
      NilObjectExceptionClass,
      "Graphics has no backing, most likely its associated Picture has been destroyed");
  return nullptr;
}

}  // namespace vell
