#pragma once

#include <cstdint>

#include "ui/control/control_router.h"
#include "ui/controls/panel.h"

namespace vell {

// The record of a page panel, with which that of a tab panel begins.
struct PagePanelControl : RuntimeControl {
  PagePanelControl() {}
  Panel* Pane() const { return static_cast<Panel*>(mPane); }

  // Without a pane these give 0 or false and do nothing; with one, a bad index raises.
  int64_t CurrentIndex() const;
  void AppendPage(const string& caption);
  void InsertPage(int64_t index, const string& caption);
  void RemovePage(int64_t index);
  bool HasPageOrRaise(int64_t index) const;

  int64_t mPanelCount = 0;  // not of a tab panel, whose pane counts its tabs
  int64_t mValue = 0;       // the page that was last asked for
  int64_t mLastAddedPanelIndex = -1;
};

extern ClassDecl<PagePanelControl> PagePanelClass;
extern ClassDecl<PagePanelControl> DesktopPagePanelClass;

// Fires the events of either kind of panel.
class RuntimePanelRouter final : public ControlRouter<PanelDelegate> {
 public:
  using ControlRouter::ControlRouter;
  void PanelChanged() override;
};

bool IsTabPanelObject(RuntimeObject* object);

}  // namespace vell
