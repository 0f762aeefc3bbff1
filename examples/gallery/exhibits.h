// The gallery is a grid of exhibits, each a control with others inside it.
#pragma once

#include <string>
#include <string_view>

#include "standin/window_builder.h"

namespace gallery {

using namespace standin;

// The room that one exhibit has in the window.
struct Cell {
  static constexpr int64_t kWidth = 240;
  static constexpr int64_t kHeight = 250;
  static constexpr int64_t kPadding = 14;

  Bounds Whole() const { return {left, top, width, height}; }

  // From the cell's corner.
  Bounds At(int64_t x, int64_t y, int64_t width, int64_t height) const {
    return {left + x, top + y, width, height};
  }

  // From one side to the other.
  Bounds Row(int64_t y, int64_t height) const {
    return At(kPadding, y, width - 2 * kPadding, height);
  }

  int64_t left;
  int64_t top;
  int64_t height = kHeight;
  int64_t width = kWidth;
};

ControlDesign Buttons(Cell cell);
ControlDesign Choices(Cell cell);
ControlDesign Ranges(Cell cell);
ControlDesign Shapes(Cell cell);
ControlDesign Drawing(Cell cell);
ControlDesign Panels(Cell cell);
ControlDesign Lists(Cell cell);
ControlDesign Texts(Cell cell);
ControlDesign Records(Cell cell);

// A toolbar of that size, at the window's top left.
ControlDesign Tools(int64_t width, int64_t height);

// A group box that fills the cell.
ControlDesign Group(Cell cell, const std::string& caption, std::vector<ControlDesign> controls);

// Another control of the same window or container.
RuntimeObject* Sibling(RuntimeObject* control, std::string_view name);

// Writes in the status line of the control's window.
void Announce(RuntimeObject* control, const std::string& news);

}  // namespace gallery
