#include "vell/page_panel.h"

#include <algorithm>

#include "ui/control/pane_creation.h"
#include "ui/controls/page_panel.h"
#include "vell/tab_panel.h"

using namespace vell;

void PagePanelCreatePane(RuntimeObject* self) {
  PagePanelControl* panel = RecordOrRaise<PagePanelControl>(self);
  if (!panel) return;
  if (IsTabPanelObject(self)) return TabPanelCreatePane(self);
  if (!DesktopPagePanelClass.IsInstance(self) && !PagePanelClass.IsInstance(self)) return;
  auto& router = RouterOf<RuntimePanelRouter>(*panel, PagePanelClass);
  AdoptPane(*panel, *new PagePanel(PlaceOfControl(*panel), &router, *panel));
}

void PagePanelPanelCountSetter(RuntimeObject* self, int64_t count) {
  SetField<&PagePanelControl::mPanelCount>(self, count);
}

int64_t PagePanelCountGetter(RuntimeObject* self, uint32_t) {
  PagePanelControl* panel = RecordOrRaise<PagePanelControl>(self);
  if (!panel) return 0;
  const Panel* pane = panel->Pane();
  return pane ? pane->PanelCount() : 0;
}

int64_t PagePanelValueGetter(RuntimeObject* self, uint32_t) {
  PagePanelControl* panel = RecordOrRaise<PagePanelControl>(self);
  return panel ? panel->CurrentIndex() : 0;
}

void PagePanelValueSetter(RuntimeObject* self, uint32_t parameter, int64_t page) {
  if (IsTabPanelObject(self)) return tabPanelValueSetter(self, parameter, page);
  PagePanelControl* panel = RecordOrRaise<PagePanelControl>(self);
  if (!panel) return;
  panel->mValue = page;
  if (!panel->Pane() || panel->mPanelCount <= 0) return;
  panel->Pane()->SelectPanel(std::clamp<int64_t>(page, 0, panel->mPanelCount - 1));
}

void PagePanelAppendPage(RuntimeObject* self) {
  PagePanelControl* panel = RecordOrRaise<PagePanelControl>(self);
  if (!panel) return;
  panel->AppendPage({});
}

void PagePanelInsertPage(RuntimeObject* self, int64_t index) {
  PagePanelControl* panel = RecordOrRaise<PagePanelControl>(self);
  if (!panel) return;
  panel->InsertPage(index, {});
}

void PagePanelRemovePage(RuntimeObject* self, int64_t index) {
  if (PagePanelControl* panel = RecordOrRaise<PagePanelControl>(self)) panel->RemovePage(index);
}

int64_t PagePanelLastAddedPanelIndexGetter(RuntimeObject* self, uint32_t) {
  return GetField<&PagePanelControl::mLastAddedPanelIndex>(self);
}
