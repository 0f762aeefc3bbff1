// What the painting files of a list box share: one paint's state, and the language Graphics of an
// event.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/exception/raise.h"
#include "core/object/event.h"
#include "graphics/drawing/graphics_object.h"
#include "ui/listbox/cell_listbox.h"
#include "ui/pane/event_scope.h"

namespace vell {

// The events through which the application paints parts of a list box.
struct ListPaintEvents {
  ListPaintEvents();

  using CellEvent = Event<bool(RuntimeObject* graphics, int64_t row, int64_t column)>;
  using DisclosureEvent = Event<bool(RuntimeObject* graphics, int64_t row, int64_t* x, int64_t* y,
                                     int64_t* width, int64_t* height)>;
  using TextEvent =
      Event<bool(RuntimeObject* graphics, int64_t row, int64_t column, int64_t x, int64_t y)>;
  using HeaderEvent = Event<bool(RuntimeObject* graphics, int64_t column)>;

  CellEvent cellBackground;
  DisclosureEvent disclosureWidget;
  TextEvent cellText;
  HeaderEvent headerBackground;
  HeaderEvent headerContent;
};

extern const ListPaintEvents kListPaintEvents;

// One call of Paint. Which events are handled is looked up once for the whole paint, and a handler
// that closes the list ends it.
struct CellListbox::PaintPass {
  PaintPass(CellListbox& list, const GraphicsRef& graphicsRef,
            const std::vector<Rect>& updateAreas);

  bool Stopped() const { return scope.Closed(); }

  // Whether the paint calls the application: a handler, or a border's colour object.
  bool RunsApplicationCode(const Layout& layout) const;

  // Lines reach past their cell's row, but not past the row area.
  void ClipToRowArea(CellListbox& list) const {
    if (rowArea) return rowArea->Restore();
    g.NarrowDrawingClipTo(list.GetListRect());
  }

  // False, as if unhandled, once an earlier handler of the paint has removed this one, and while
  // an exception is pending, which the handler would take for one that its own calls raised: a
  // paint goes over many cells, and a handler that raises would otherwise run again for each.
  template <typename Event, typename... Args>
  bool Call(const Event& event, RuntimeObject* graphicsObject, Args... args) const {
    const auto handler = event.Find(control);
    if (!handler || IsExceptionPending()) return false;
    const ObjectHandle keepAlive(control);
    return handler(control, graphicsObject, args...);
  }

  const GraphicsRef& graphics;
  Graphics& g;
  const std::vector<Rect>& areas;
  const EventScope scope;
  RuntimeObject* const control;
  // The clip of the rows as a whole, while they are painted.
  const GraphicsClipSaver* rowArea = nullptr;
  ListPaintEvents::CellEvent::Handler background = nullptr;
  ListPaintEvents::DisclosureEvent::Handler disclosure = nullptr;
  ListPaintEvents::TextEvent::Handler text = nullptr;
};

// What the rows in view, their cells and the columns are as a paint begins, and what the list
// draws them with. Whatever the paint's handlers change of it, the paint has shown only in part,
// and a pane's redraw requests go unheard while it is painted.
struct CellListbox::Layout {
  struct Cell {
    std::string text;
    RuntimeObject* picture = nullptr;
    RuntimeObject* borderColor = nullptr;
    std::array<int32_t, 4> borders{};
    Points alignmentOffset = 0;
    int32_t checkState = 0;
    int32_t alignment = 0;
    uint16_t textSize = 0;
    uint8_t column = 0;
    uint8_t styleBits = 0;
    uint8_t cellType = 0;

    bool operator==(const Cell&) const = default;
  };

  struct Row {
    uint32_t serial = 0;
    int16_t depth = 0;
    int16_t folderState = -1;
    bool selected = false;
    std::vector<Cell> cells;

    bool operator==(const Row&) const = default;
  };

  struct Column {
    Points left = 0;
    Points right = 0;
    Points alignmentOffset = 0;
    int32_t alignment = 0;
    uint8_t type = 0;

    bool operator==(const Column&) const = default;
  };

  bool operator==(const Layout&) const = default;

  Rect listRect;
  int64_t rowCount = 0;
  int64_t topRow = 0;
  Points rowHeight = 0;
  Points scrollX = 0;
  bool hierarchical = false;
  bool enabled = true;
  string font;
  float textSize = 0;
  uint8_t textStyle = 0;
  FontUnit textUnit = FontUnit::kDefault;
  int32_t gridLinesHorizontal = 0;
  int32_t gridLinesVertical = 0;
  int32_t editRow = -1;
  int32_t editColumn = -1;
  std::vector<Row> rows;
  std::vector<Column> columns;
};

// The language Graphics of one event, clipped to the part that it paints, in coordinates relative
// to that part. It lives exactly as long as the handler's call; the drawing state that the handler
// leaves is copied back into the list's Graphics.
class CellListbox::EventGraphics {
 public:
  // `extendLeft` widens the area over the list's left inset.
  EventGraphics(const CellListbox& list, const GraphicsRef& graphics, const Rect& area,
                bool extendLeft);
  EventGraphics(const EventGraphics&) = delete;
  EventGraphics& operator=(const EventGraphics&) = delete;
  ~EventGraphics();

  // Nil when the application has no Graphics class.
  RuntimeObject* Object() const { return mClipped.Get(); }

 private:
  Graphics& mGraphics;
  Handle<RuntimeGraphics> mParent;
  Handle<RuntimeGraphics> mReach;  // what the list's own clip leaves, when it has one
  Handle<RuntimeGraphics> mClipped;
};

}  // namespace vell
