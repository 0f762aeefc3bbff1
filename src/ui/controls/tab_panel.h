#pragma once

#include "graphics/geometry/font_style.h"
#include "ui/controls/panel.h"

namespace vell {

// The pane of a tab panel. In a caption, "&" marks the mnemonic.
class TabPanel : public Panel {
 public:
  bool IsTabPanel() const override { return true; }
  bool AcceptFocus() override { return GetOwnEnabled() && IsVisible(); }

  // A negative index stands for the last tab, and the count for the current one. A change is
  // reported in any case, and a real one twice.
  void SelectPanel(int64_t index) override;

  virtual void SetFont(const FontStyle& font) { mFont = font; }
  virtual void SetCaption(int64_t index, const string& caption) = 0;

  // As it is shown, without its markers.
  virtual string GetCaption(int64_t index) const = 0;

  // The index of the tab at a point of the pane, or -1. It goes by the widths of the captions, not
  // by where the theme puts the tabs.
  int64_t TabIndexAtPoint(Points x, Points y);

 protected:
  TabPanel(const PanePlace& place, PanelDelegate* delegate, const FontStyle& font)
      : Panel(place, delegate), mFont(font) {}

  const FontStyle& Font() const { return mFont; }

  // Brings a tab to the front, and reports nothing.
  virtual void RaiseTab(int64_t index) = 0;

  // Another tab has come to the front. The pane may be gone on return.
  void ReportSwitch();

 private:
  FontStyle mFont;
  bool mIsReportingSwitch = false;
};

// The delegate is not owned, and lives at least until the pane closes.
TabPanel* NewTabPanelPane(const PanePlace& place, PanelDelegate* delegate, const FontStyle& font);

}  // namespace vell
