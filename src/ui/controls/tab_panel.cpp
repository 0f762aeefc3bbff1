#include "ui/controls/tab_panel.h"

#include "base/scoped_flag.h"
#include "graphics/drawing/graphics.h"
#include "ui/pane/event_scope.h"

namespace vell {
namespace {

// What a tab is taken to add to the size of its caption, and the room between two tabs.
constexpr double kTabPadding = 10;
constexpr double kTabGap = 1;

}  // namespace

void TabPanel::SelectPanel(int64_t index) {
  const EventScope scope(*this);
  if (index < 0) index = PanelCount() - 1;
  if (index >= 0 && index < PanelCount() && index + 1 != CurrentPanel()) {
    RaiseTab(index);
    // A handler that answers a switch with another hears of that only once.
    if (!mIsReportingSwitch) ReportSwitch();
  }
  ReportPanelChanged();
}

void TabPanel::ReportSwitch() {
  const EventScope scope(*this);
  const ScopedFlag reporting(mIsReportingSwitch);
  ReportPanelChanged();
}

int64_t TabPanel::TabIndexAtPoint(Points x, Points y) {
  const GraphicsRef graphics = NewGraphics();
  graphics->SetFontStyle(mFont);
  if (y > graphics->TextHeight() + kTabPadding) return -1;

  Points left = 0;
  for (int64_t index = 0; index < PanelCount(); ++index) {
    const Points right = left + graphics->StringWidth(GetCaption(index)) + kTabPadding;
    if (left <= x && x <= right) return index;
    left = right + kTabGap;
  }
  return -1;
}

}  // namespace vell
