#pragma once

namespace vell {

class Graphics;
class Scroller;

// Paints a scroll bar at its bounds, with a button at each end whatever the theme has.
void DrawScrollBar(const Scroller& bar, Graphics& graphics);

}  // namespace vell
