/*
 * Carries out the language's drawing calls on the graphics context behind a language object. A
 * typical call asks a guard for the context, stops if it gets null, shifts its coordinates by the
 * object's drawing origin and passes them on. Small helpers hold that sequence for plain shapes,
 * polygons and stock icons. Painting mostly uses the guard that insists on a live target, while
 * reading uses the milder one. The size getters report the clip's own size for a clipped object.
 */
#include <vector>

#include "graphics/drawing/graphics_object.h"
#include "graphics/drawing/path_object.h"
#include "values/array/array.h"
#include "vell/graphics.h"

using namespace vell;

namespace {

constexpr double kStockIconExtent = 32;

// The application's rectangle in the coordinates of the context.
Rect PlacedRect(RuntimeObject* self, double x, double y, double width, double height) {
  const Point corner = PlacedPoint(self, x, y);
  return Rect::FromSize(corner.x, corner.y, width, height);
}

// Shared by the shapes that need nothing but a rectangle; the operation is a pointer to the member
// to call. When the guard gives null, an exception has been raised or the print job is cancelled,
// and nothing is drawn.
void PaintShape(RuntimeObject* self, void (Graphics::*operation)(const Rect&), double x, double y,
                double width, double height) {
  if (Graphics* graphics = GraphicsForDrawing(self)) {
    (graphics->*operation)(PlacedRect(self, x, y, width, height));
  }
}

void PaintPolygon(RuntimeObject* self, RuntimeArray* points, PaintMode mode) {
  Graphics* graphics = GraphicsForDrawing(self);
  // Coordinates start at element 1, so an array that ends at element 0 has none. The guard runs
  // before this test, so an unusable object raises even when there is nothing to draw.
  if (!graphics || RuntimeUBound(points) < 1) return;
  const std::vector<double> elements = ArrayToVector<double>(points);
  // Element 0 is skipped: 0, 10, 10, 50, 10, 30, 40 gives the points (10, 10), (50, 10) and (30,
  // 40). The drawing origin is not added, because DrawPolygon adds the owner's corner itself.
  if (!elements.empty()) graphics->DrawPolygon(std::span(elements).subspan(1), mode);
}

void PaintStockIcon(RuntimeObject* self, StockIcon icon, double x, double y) {
  if (Graphics* graphics = GraphicsForDrawing(self)) {
    graphics->DrawStockIcon(icon, PlacedRect(self, x, y, kStockIconExtent, kStockIconExtent));
  }
}

// The size of a clip is that of the rectangle asked for, however little of it is visible.
Rect DrawingArea(RuntimeObject* self, const Graphics& graphics) {
  const RuntimeGraphics* record = RecordOrRaise<RuntimeGraphics>(self);
  if (record && record->parent && graphics.GetDrawable()) {
    // The stored rectangle is multiplied by the scale, so it is converted back: at a scale of 2, a
    // stored width of 200 is reported as 100.
    return graphics.UnscaledRect(record->clipRect);
  }
  return Rect::FromSize(0, 0, graphics.Width(), graphics.Height());
}

}  // namespace

// Lets go of the enclosing Graphics and of the context, the two references that the record holds.
void RuntimeGraphicsDestructor(RuntimeObject* self) {
  RuntimeGraphics* record = GraphicsClass.GetData(self);
  if (!record) return;
  record->parent = nullptr;
  record->graphics.reset();
}

double graphicsWidthGetter(RuntimeObject* self, uint32_t) {
  const Graphics* graphics = GraphicsForQuery(self);
  return graphics ? DrawingArea(self, *graphics).Width().value : 0;
}

// Goes through GraphicsOf, not the query guard, so Nil or an object outside its Paint event gives
// 0 without an exception, where the width getter raises.
double graphicsHeightGetter(RuntimeObject* self, uint32_t) {
  const GraphicsRef graphics = GraphicsOf(self);
  if (!graphics || IsPrintingCancelled(*graphics)) return 0;
  return DrawingArea(self, *graphics).Height();
}

// The kind is narrowed to 32 bits before it reaches the context. 0 means that there is no usable
// context.
intptr_t RuntimeGraphicsHandleGetter(RuntimeObject* self, int64_t kind) {
  Graphics* graphics = GraphicsForQuery(self);
  return graphics ? reinterpret_cast<intptr_t>(graphics->Handle(static_cast<int32_t>(kind))) : 0;
}

void RuntimeGraphicsDrawLine(RuntimeObject* self, double x1, double y1, double x2, double y2) {
  Graphics* graphics = GraphicsForDrawing(self);
  if (!graphics) return;
  // Both ends are shifted by the same origin, so the line keeps its length and slope inside a
  // clip.
  const Point origin = GetGraphicsDrawingOrigin(self);
  // MoveTo has to come first, since LineTo is given just the far end.
  graphics->MoveTo(x1 + origin.x, y1 + origin.y);
  graphics->LineTo(x2 + origin.x, y2 + origin.y);
}

void RuntimeGraphicsDrawRect(RuntimeObject* self, double x, double y, double width, double height) {
  PaintShape(self, &Graphics::DrawRect, x, y, width, height);
}

void RuntimeGraphicsFillRect(RuntimeObject* self, double x, double y, double width, double height) {
  PaintShape(self, &Graphics::FillRect, x, y, width, height);
}

void RuntimeGraphicsClearRect(RuntimeObject* self, double x, double y, double width,
                              double height) {
  PaintShape(self, &Graphics::ClearRect, x, y, width, height);
}

void RuntimeGraphicsDrawOval(RuntimeObject* self, double x, double y, double width, double height) {
  PaintShape(self, &Graphics::DrawOval, x, y, width, height);
}

void RuntimeGraphicsFillOval(RuntimeObject* self, double x, double y, double width, double height) {
  PaintShape(self, &Graphics::FillOval, x, y, width, height);
}

void RuntimeGraphicsDrawFocusRing(RuntimeObject* self, double x, double y, double width,
                                  double height) {
  PaintShape(self, &Graphics::DrawFocusRing, x, y, width, height);
}

// The arc sizes are extra arguments that PaintShape cannot pass, so the guard is written out here.
// They are lengths, not positions, and are not shifted by the origin.
void RuntimeGraphicsDrawRoundRect(RuntimeObject* self, double x, double y, double width,
                                  double height, double arcWidth, double arcHeight) {
  if (Graphics* graphics = GraphicsForDrawing(self)) {
    graphics->DrawRoundRect(PlacedRect(self, x, y, width, height), arcWidth, arcHeight);
  }
}

void RuntimeGraphicsFillRoundRect(RuntimeObject* self, double x, double y, double width,
                                  double height, double arcWidth, double arcHeight) {
  if (Graphics* graphics = GraphicsForDrawing(self)) {
    graphics->FillRoundRect(PlacedRect(self, x, y, width, height), arcWidth, arcHeight);
  }
}

void graphicsDrawPolygon(RuntimeObject* self, RuntimeArray* points) {
  PaintPolygon(self, points, PaintMode::kStroke);
}

void graphicsFillPolygon(RuntimeObject* self, RuntimeArray* points) {
  PaintPolygon(self, points, PaintMode::kFill);
}

void GraphicsDrawBezier(RuntimeObject* self, RuntimeObject* path, bool fill, bool close) {
  // Unlike the shapes, a path drawn once the picture or pane is gone is quietly lost.
  Graphics* graphics = GraphicsForQuery(self);
  // The path is looked at once the context is known to be usable, so a bad path raises nothing
  // during a cancelled print job.
  const Path* segments = graphics ? PathOrRaise(path) : nullptr;
  if (!segments) return;
  // The origin travels as an offset, which leaves the caller's path object unchanged.
  graphics->DrawPath(*segments, GetGraphicsDrawingOrigin(self),
                     fill ? PaintMode::kFill : PaintMode::kStroke,
                     close ? PathEnd::kClosed : PathEnd::kOpen);
}

// The three icon calls differ in the stock icon they choose; PaintStockIcon gives them a common
// size and placement.
void graphicsDrawStopIcon(RuntimeObject* self, double x, double y) {
  PaintStockIcon(self, StockIcon::kError, x, y);
}

void graphicsDrawNoteIcon(RuntimeObject* self, double x, double y) {
  PaintStockIcon(self, StockIcon::kInformation, x, y);
}

void graphicsDrawCautionIcon(RuntimeObject* self, double x, double y) {
  PaintStockIcon(self, StockIcon::kWarning, x, y);
}

// Reading uses the query guard, so a lost picture does not raise here, while the setter below does
// raise for it. Without a usable context the result is 0.
uint32_t graphicsPixelGetter(RuntimeObject* self, double x, double y) {
  Graphics* graphics = GraphicsForQuery(self);
  if (!graphics) return 0;
  const Point point = PlacedPoint(self, x, y);
  return graphics->Pixel(point.x, point.y).ToColor();
}

void graphicsPixelSetter(RuntimeObject* self, double x, double y, uint32_t color) {
  Graphics* graphics = GraphicsForDrawing(self);
  if (!graphics) return;
  const Point point = PlacedPoint(self, x, y);
  graphics->SetPixel(RGBAColor::FromColor(color), point.x, point.y);
}

// The guard returns null for a cancelled job, so no further page is begun.
void RuntimeGraphicsNextPage(RuntimeObject* self) {
  if (Graphics* graphics = GraphicsForDrawing(self)) graphics->NextPage();
}

bool RuntimeGraphicsPrintingCancelled(RuntimeObject* self) {
  // GraphicsForQuery would not do here: it gives null for a cancelled job, the very case to
  // report. Nil and an object outside its Paint event give false, without an exception.
  const GraphicsRef graphics = GraphicsOf(self);
  return graphics && IsPrintingCancelled(*graphics);
}

// The copy count and page range are fields of the record itself, so these three getters ask for no
// context and work outside the Paint event too.
int32_t graphicsCopiesGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeGraphics::copies>(self);
}

int32_t graphicsFirstPageGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeGraphics::firstPage>(self);
}

int32_t graphicsLastPageGetter(RuntimeObject* self, uint32_t) {
  return GetField<&RuntimeGraphics::lastPage>(self);
}
