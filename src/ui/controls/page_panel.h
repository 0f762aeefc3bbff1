#pragma once

#include "ui/controls/panel_control.h"

namespace vell {

// The pane of a page panel, which has nothing to show but its children. They all lie in one
// GtkFixed, and the number of pages is the record's.
class PagePanel final : public Panel {
 public:
  // The delegate is not owned, and lives at least until the pane closes.
  PagePanel(const PanePlace& place, PanelDelegate* delegate, PagePanelControl& control);

  bool IsPagePanel() const override { return true; }
  bool IsClickThrough() const override { return true; }
  int32_t CurrentPanel() const override { return mCurrentPanel; }
  ChildContainer GetChildContainer(SubPane*) override { return {GetWidget()}; }
  void DrawContentInto(const GraphicsRef& graphics) override { DrawChildrenInto(graphics); }

  int64_t PanelCount() const override { return mControl.mPanelCount; }
  void SelectPanel(int64_t index) override;
  void AddPanel(int64_t index, const string& caption) override;
  void RemovePanel(int64_t index) override;

 private:
  void SetCurrentIndex(int64_t index);

  PagePanelControl& mControl;
  int32_t mCurrentPanel = 1;
};

}  // namespace vell
