// The row above the toolbox and the paper: the tools, and a button with the colours, once more.
#pragma once

#include <vector>

#include "examples/sketchpad/drawing.h"
#include "standin/window_builder.h"

namespace sketchpad {

class Toolbar {
 public:
  // The buttons write the user's choices to `style`, which has to outlive them.
  explicit Toolbar(Style& style) : mStyle(style) {}

  standin::ControlDesign Design();

  // Pushes the button of the style's tool, and that alone, and shows its colour.
  void ShowStyle();

 private:
  void AddItems(RuntimeObject* toolbar);
  void Pressed(RuntimeObject* toolbar, RuntimeObject* item);
  void ColorChosen(RuntimeObject* toolbar, RuntimeObject* entry);

  Style& mStyle;
  std::vector<standin::Object> mTools;  // toggle buttons, in the order of Tool
  standin::Object mColors;              // a drop-down button with the palette as its menu
  uint32_t mShownColor = 0;
};

}  // namespace sketchpad
