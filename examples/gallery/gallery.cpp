/*
 * Lays the exhibits out on a grid of four columns and three rows, with a toolbar above and a
 * status line below, and defines the window that holds them. Handlers in the exhibits reach other
 * controls by name through Sibling and write to the status line through Announce.
 */
#include "examples/gallery/gallery.h"

#include "examples/gallery/exhibits.h"
#include "vell/control.h"

namespace gallery {
namespace {

constexpr int64_t kGap = 16;
constexpr int64_t kStatusHeight = 24;
constexpr int64_t kToolbarHeight = 32;

// A cell that spans several rows or columns also takes in the gaps between them: two rows are 2 *
// 250 + 16 = 516 high. Cell lists its height before its width, hence the order here.
Cell CellAt(int64_t column, int64_t row, int64_t rows = 1, int64_t columns = 1) {
  return {kGap + column * (Cell::kWidth + kGap),
          kToolbarHeight + kGap + row * (Cell::kHeight + kGap),
          rows * Cell::kHeight + (rows - 1) * kGap, columns * Cell::kWidth + (columns - 1) * kGap};
}

}  // namespace

ControlDesign Group(Cell cell, const std::string& caption, std::vector<ControlDesign> controls) {
  return {.type = "DesktopGroupBox",
          .name = caption,
          .bounds = cell.Whole(),
          .properties = {{"Caption", caption}, {"Bold", true}},
          .controls = std::move(controls)};
}

RuntimeObject* Sibling(RuntimeObject* control, std::string_view name) {
  return Member(Own(controlWindowGetter(control, 0)), name);
}

// Relies on the window having a label named "Status", which DefineGallery adds.
void Announce(RuntimeObject* control, const std::string& news) {
  Set(Member(Own(DesktopControl_WindowGetter(control)), "Status"), {{"Caption", news}});
}

RuntimeClass* DefineGallery() {
  // One step past the last column and row, so its corner gives the grid's extent with the closing
  // gap: 1040 wide, and 846 down to the status line.
  const Cell corner = CellAt(4, 3);
  const int64_t width = corner.left;
  const int64_t statusTop = corner.top;
  const ControlDesign status = {.type = "DesktopLabel",
                                .name = "Status",
                                .bounds = {{kGap, statusTop, width - 2 * kGap, kStatusHeight}},
                                .properties = {{"Caption", "Try any control."}, {"Italic", true}}};
  return DefineWindow({
      .name = "GalleryWindow",
      .bounds = {40, 40, width, statusTop + kStatusHeight + kGap},
      .properties = {{"Title", "Gallery"}, {"GrowIcon", false}, {"ZoomIcon", false}},
      .controls = {Tools(width, kToolbarHeight), Texts(CellAt(0, 0, 2)), Choices(CellAt(1, 0)),
                   Ranges(CellAt(2, 0)), Buttons(CellAt(3, 0)), Drawing(CellAt(1, 1)),
                   Panels(CellAt(2, 1)), Shapes(CellAt(3, 1)), Lists(CellAt(0, 2, 1, 3)),
                   Records(CellAt(3, 2)), status},
  });
}

}  // namespace gallery
