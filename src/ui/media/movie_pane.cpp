/*
 * Draws the placeholder, takes the focus on a click and forwards the player's reports to the
 * delegate; the player may be null throughout, so each use of it is tested.
 */
#include "ui/media/movie_pane.h"

#include "base/check.h"
#include "graphics/drawing/graphics.h"
#include "ui/pane/event_scope.h"

namespace vell {
namespace {

constexpr RGBAColor kPlaceholderColor(0x23, 0x23, 0xFF);
constexpr RGBAColor kPlaceholderFrameColor(0, 0, 0);

}  // namespace

MoviePane::~MoviePane() = default;

bool MoviePane::MouseDown(const MouseEventInfo&) {
  SetFocus();
  return true;
}

bool MoviePane::GetRedrawBounds(Rect& bounds) {
  bounds = mBounds;
  // A negative inset grows the rectangle: edges at 10 and 20 move to 9 and 21.
  if (mBorder) InsetRect(bounds, -1, -1);
  return true;
}

void MoviePane::DrawContentInto(const GraphicsRef& graphics) {
  if (!VELL_CHECK_AS(graphics, "context")) return;
  if (mPlayer && mPlayer->DrawsInto()) return;
  // Put back at the end, so that later drawing into the same graphics keeps its colour.
  const RGBAColor foreColor = graphics->ForeColor();
  graphics->SetForeColor(kPlaceholderColor);
  graphics->FillRect(mBounds);
  graphics->SetForeColor(kPlaceholderFrameColor);
  graphics->DrawRect(mBounds);
  graphics->SetForeColor(foreColor);
}

void MoviePane::Close() {
  if (mPlayer) mPlayer->Close();
  ControlPane::Close();
}

void MoviePane::Report(void (MoviePaneDelegate::*report)(MoviePane&)) {
  const EventScope scope(*this);
  // Without a live delegate the report is dropped.
  if (auto* delegate = LiveDelegate<MoviePaneDelegate>()) (delegate->*report)(*this);
}

}  // namespace vell
