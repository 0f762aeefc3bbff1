#include "ui/controls/page_panel.h"

#include "base/saturate.h"
#include "ui/gtk/gtk.h"
#include "ui/pane/event_scope.h"

namespace vell {

PagePanel::PagePanel(const PanePlace& place, PanelDelegate* delegate, PagePanelControl& control)
    : Panel(place, delegate), mControl(control) {
  InstallWidget(gtk_fixed_new());
}

void PagePanel::SetCurrentIndex(int64_t index) {
  mControl.mValue = index;
  mCurrentPanel = Saturate<int32_t>(index + 1);
}

void PagePanel::SelectPanel(int64_t index) {
  SetCurrentIndex(index);
  ReportPanelChanged();
}

void PagePanel::AddPanel(int64_t, const string&) {
  mControl.mPanelCount = SaturatingAdd<int64_t>(PanelCount(), 1);
}

void PagePanel::RemovePanel(int64_t index) {
  const EventScope scope(*this);
  --mControl.mPanelCount;
  CloseControlsOfPage(index);
  if (scope.Closed()) return;

  const bool wasCurrent = index + 1 == mCurrentPanel;
  const bool hasPages = PanelCount() > 0;
  if (hasPages && mCurrentPanel > PanelCount()) SetCurrentIndex(PanelCount() - 1);
  ShiftControlsFromPage(index, -1);
  if (wasCurrent && hasPages) return ReportPanelChanged();
  ShowCurrentPage();
}

}  // namespace vell
