#include "ui/controls/panel.h"

#include <utility>

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "ui/control/runtime_control.h"
#include "ui/pane/event_scope.h"
#include "ui/pane/weak_pane.h"

namespace vell {

void Panel::InsertPanel(int64_t index, const string& caption) {
  const EventScope scope(*this);
  AddPanel(index, caption);
  ShiftControlsFromPage(index, 1);
  ShowCurrentPage();
}

void Panel::SetShown(bool shown) {
  const EventScope scope(*this);
  ShowChildren(shown);
  SetOwnShown(shown);
}

void Panel::ShowWidget(bool show) {
  const EventScope scope(*this);
  if (show) ShowChildren(GetShown());
  SubPane::ShowWidget(show);
}

// A child that loses the focus may select another page, so the current one is asked for each.
void Panel::ShowChildren(bool shown) {
  for (const auto& child : Snapshot(GetChildren())) {
    if (!child || child->GetParent() != this) continue;
    child->SetShown(shown && child->GetPanelIndex() == CurrentPanel());
  }
}

void Panel::ReportPanelChanged() {
  const EventScope scope(*this);
  ShowCurrentPage();
  // What a control raised on the way, as it closed or lost the focus, goes back to the caller.
  if (IsExceptionPending()) return;
  if (auto* delegate = LiveDelegate<PanelDelegate>()) delegate->PanelChanged();
}

void Panel::CloseControlsOfPage(int64_t index) {
  std::vector<SubPane*> doomed = GetChildren();
  std::erase_if(doomed,
                [index](const SubPane* child) { return child->GetPanelIndex() != index + 1; });
  bool isFirst = true;
  for (const auto& child : ReverseSnapshot(doomed)) {
    if (!child) continue;
    // Each hears of it with nothing pending from the one before.
    if (!std::exchange(isFirst, false)) HandOverPendingException();
    if (RuntimeControl* control = child->GetRunControl()) {
      ControlClose(control);
    } else {
      child->Close();
    }
  }
}

void Panel::ShiftControlsFromPage(int64_t index, int32_t distance) {
  for (const auto& child : Snapshot(GetChildren())) {
    if (!child || child->GetParent() != this || child->GetPanelIndex() <= index) continue;
    const int32_t page = SaturatingAdd(child->GetPanelIndex(), distance);
    if (RuntimeControl* control = child->GetRunControl()) {
      ControlTabPanelIndexSetter(control, 0, page);
    } else {
      child->SetPanelIndex(page);
    }
  }
}

}  // namespace vell
