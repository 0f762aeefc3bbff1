// The toolbar across the top of the window: a push button and a toggle.

#include "examples/gallery/exhibits.h"
#include "vell/toolbar.h"

namespace gallery {
namespace {

// Buttons stand in the toolbar in the order of these calls.
void AddButton(RuntimeObject* toolbar, const char* caption, int32_t style) {
  const Object button = New("DesktopToolbarButton");
  ToolItemCaptionSetter(button, Str(caption));
  ToolButtonStyleSetter(button, style);
  ToolbarAppendItem(toolbar, button);
}

void FillToolbar(RuntimeObject* toolbar) {
  AddButton(toolbar, "Open", kVellToolPushButton);
  AddButton(toolbar, "Bold", kVellToolToggleButton);
}

// The item is known by its caption and style alone. A toggle also tells its state, which a push
// button does not keep: "Pressed Open." but "Pressed Bold: on."
void Pressed(RuntimeObject* toolbar, RuntimeObject* item) {
  std::string news = "Pressed " + Take(ToolItemCaptionGetter(item));
  if (ToolButtonStyleGetter(item) == kVellToolToggleButton) {
    news += ToolButtonPushedGetter(item) ? ": on" : ": off";
  }
  Announce(toolbar, news + '.');
}

}  // namespace

// The design holds no buttons, since FillToolbar makes them when the toolbar opens.
ControlDesign Tools(int64_t width, int64_t height) {
  return {.type = "DesktopToolbar",
          .name = "Tools",
          .bounds = {{0, 0, width, height}},
          .handlers = {{"Opening", FillToolbar}, {"Pressed", Pressed}}};
}

}  // namespace gallery
