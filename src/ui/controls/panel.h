#pragma once

#include <cstdint>

#include "ui/control/control_pane.h"

namespace vell {

class PanelDelegate : public PaneDelegate {
 public:
  // A page was selected, and its controls show already.
  virtual void PanelChanged() {}
};

// What page and tab panels share. A child belongs to a page by its panel index, which counts from 1
// as CurrentPanel does, and shows only while that page is current; an `index` counts from 0.
class Panel : public ControlPane {
 public:
  virtual int64_t PanelCount() const = 0;

  // Reports a change also when that page was the current one.
  virtual void SelectPanel(int64_t index) = 0;

  // Both keep the number of the current page, but only InsertPanel moves the later pages' children
  // along. A page panel has no use for the caption.
  virtual void AddPanel(int64_t index, const string& caption) = 0;
  void InsertPanel(int64_t index, const string& caption);

  // Closes the page's children, and reports a change if it was current and others remain.
  virtual void RemovePanel(int64_t index) = 0;

  void SetShown(bool shown) override;
  void ShowWidget(bool show) override;

  // Panels report no presses.
  bool MouseDown(const MouseEventInfo&) override { return false; }

 protected:
  Panel(const PanePlace& place, PanelDelegate* delegate) : ControlPane(place, delegate) {}

  // Each of these can run handlers.
  void ShowCurrentPage() { SetShown(GetShown()); }
  void ReportPanelChanged();
  void CloseControlsOfPage(int64_t index);

  // Moves the children of the page at `index`, and of all later ones, by `distance` pages.
  void ShiftControlsFromPage(int64_t index, int32_t distance);

 private:
  void ShowChildren(bool shown);
};

}  // namespace vell
