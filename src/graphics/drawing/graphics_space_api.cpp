// The entry points that say where a Graphics paints: clips, transformations and saved states.

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "graphics/drawing/clipped_graphics.h"
#include "graphics/drawing/graphics_object.h"
#include "graphics/drawing/path_object.h"
#include "vell/graphics.h"

using namespace vell;

namespace {

// For what a Graphics made by Clip cannot do.
Graphics* UnclippedGraphics(RuntimeObject* self, const char* refusal) {
  // A null from here goes straight back to the caller, so the record is looked up only for a
  // Graphics that can be used.
  Graphics* graphics = GraphicsForQuery(self);
  // A set parent is what marks a Graphics as made by Clip. One without a parent passes through
  // unchanged.
  if (!graphics || !RecordOrRaise<RuntimeGraphics>(self)->parent) return graphics;
  RaiseExceptionWithMessage(UnsupportedOperationExceptionClass, refusal);
  // Null after raising lets the callers skip their drawing call with the same test that covers an
  // unusable Graphics.
  return nullptr;
}

}  // namespace

// Makes a Graphics for part of this one. Nested clips are not stacked as drawing contexts: each is
// built on the root's graphics, and the nesting lives only in the two rectangles. With scale 1, a
// clip of 100 by 100 at (10, 10), clipped again at (50, 50) to 100 by 100, has the area (60, 60)
// to (160, 160) but shows only (60, 60) to (110, 110).
RuntimeObject* RuntimeGraphicsClip(RuntimeObject* self, double x, double y, double width,
                                   double height) {
  const Graphics* graphics = GraphicsForQuery(self);
  // Without its picture or pane there is nothing to clip.
  if (!graphics || !graphics->GetDrawable()) return nullptr;
  auto* parent = RecordOrRaise<RuntimeGraphics>(self);
  Rect area = graphics->ScaledRect(Rect::FromSize(x, y, width, height));
  Rect visible = area;
  if (parent->parent) {
    // The arguments count from the enclosing clip's corner. The offset must come before the
    // intersection, which compares rectangles in the root's coordinates.
    OffsetRect(area, parent->clipRect.left, parent->clipRect.top);
    IntersectRect(parent->visibleRect, area, visible);
  }

  // The origin shifts what is drawn but not a clip, so it is applied to this one here.
  Graphics& root = *parent->Root().graphics;
  // The origin goes through ScaledRect as a rectangle without size, so that it is in the same
  // units as the area it is subtracted from.
  const Rect origin = root.ScaledRect(Rect::FromSize(root.GetOriginX(), root.GetOriginY(), 0, 0));
  // Drawing is placed relative to the whole area, even where enclosing clips cut it.
  Rect placedArea = area;
  MoveRect(placedArea, -origin.left, -origin.top);
  Rect placedVisible = visible;
  MoveRect(placedVisible, -origin.left, -origin.top);
  Handle<RuntimeGraphics> clip =
      NewGraphicsObject(std::make_shared<ClippedGraphics>(root, placedArea, placedVisible));
  if (!clip) return nullptr;
  clip->parent = Handle<RuntimeGraphics>(parent);
  // The rectangles are stored without the origin's shift. A clip made from this one starts from
  // them and subtracts the origin itself, so storing the placed ones would count it twice.
  clip->clipRect = area;
  clip->visibleRect = visible;
  // Release gives the caller the reference that the handle held.
  return clip.Release();
}

void Graphics_ClipToRectangle(RuntimeObject* self, double x, double y, double width,
                              double height) {
  if (Graphics* graphics = GraphicsForQuery(self)) {
    // Edges are passed, not sizes. The sum is made in double before it is converted, so x + width
    // cannot overflow an int32_t.
    graphics->ClipToRectangle(MakeRect(Saturate<int32_t>(x), Saturate<int32_t>(y),
                                       Saturate<int32_t>(x + width),
                                       Saturate<int32_t>(y + height)));
  }
}

void Graphics_ClipToPath(RuntimeObject* self, RuntimeObject* path) {
  Graphics* graphics =
      UnclippedGraphics(self, "Cannot clip path to an already clipped Graphics from Graphics.Clip");
  // The path is looked at only once the Graphics is accepted, so a nil path raises nothing when
  // the Graphics was refused.
  const Path* segments = graphics ? PathOrRaise(path) : nullptr;
  if (segments) graphics->ClipToPath(*segments);
}

void Graphics_Rotate(RuntimeObject* self, double angle, double centerX, double centerY) {
  Graphics* graphics =
      UnclippedGraphics(self, "Cannot Rotate coordinates on a clipped Graphics from Graphics.Clip");
  if (graphics) graphics->Rotate(angle, {centerX, centerY});
}

void Graphics_Scale(RuntimeObject* self, double sx, double sy) {
  Graphics* graphics = GraphicsForQuery(self);
  if (!graphics) return;
  // A clip is enlarged about its own top-left, as a picture is about its own.
  const Point corner = GetGraphicsDrawingOrigin(self);
  const Point owner = graphics->OwnerCorner();
  const Point pivot{corner.x - owner.x, corner.y - owner.y};
  // Moving to the pivot, scaling and moving back leaves the pivot where it was. With the pivot at
  // 10 and a factor of 2, 10 stays at 10 and 15 goes to 20.
  graphics->Translate(pivot.x, pivot.y);
  graphics->Scale(sx, sy);
  graphics->Translate(-pivot.x, -pivot.y);
}

void Graphics_Translate(RuntimeObject* self, double dx, double dy) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->Translate(dx, dy);
}

double GraphicsGetScaleX(RuntimeObject* self) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics ? graphics->ScaleX() : 0;
}

void GraphicsSetScaleX(RuntimeObject* self, double factor) {
  // SetScale takes both factors, so the other axis is handed back its present one.
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetScale(factor, graphics->ScaleY());
}

double GraphicsGetScaleY(RuntimeObject* self) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics ? graphics->ScaleY() : 0;
}

void GraphicsSetScaleY(RuntimeObject* self, double factor) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SetScale(graphics->ScaleX(), factor);
}

void Graphics_SaveState(RuntimeObject* self) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->SaveState();
}

void Graphics_RestoreState(RuntimeObject* self) {
  if (Graphics* graphics = GraphicsForQuery(self)) graphics->RestoreState();
}
