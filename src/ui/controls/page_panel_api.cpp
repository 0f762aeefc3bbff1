#include "vell/page_panel.h"

#include <algorithm>

#include "ui/control/pane_creation.h"
#include "ui/controls/page_panel.h"
#include "vell/tab_panel.h"

using namespace vell;

namespace {

PagePanelControl& Record(RuntimeObject* self) { return RecordOf<PagePanelControl>(self); }

}  // namespace

void PagePanelCreatePane(RuntimeObject* self) {
  if (IsTabPanelObject(self)) return TabPanelCreatePane(self);
  if (!DesktopPagePanelClass.IsInstance(self) && !PagePanelClass.IsInstance(self)) return;
  PagePanelControl& panel = Record(self);
  auto& router = RouterOf<RuntimePanelRouter>(panel, PagePanelClass);
  AdoptPane(panel, *new PagePanel(PlaceOfControl(panel), &router, panel));
}

void PagePanelPanelCountSetter(RuntimeObject* self, int64_t count) {
  Record(self).mPanelCount = count;
}

int64_t PagePanelCountGetter(RuntimeObject* self, uint32_t) {
  const Panel* pane = Record(self).Pane();
  return pane ? pane->PanelCount() : 0;
}

int64_t PagePanelValueGetter(RuntimeObject* self, uint32_t) { return Record(self).CurrentIndex(); }

void PagePanelValueSetter(RuntimeObject* self, uint32_t parameter, int64_t page) {
  if (IsTabPanelObject(self)) return tabPanelValueSetter(self, parameter, page);
  PagePanelControl& panel = Record(self);
  panel.mValue = page;
  if (!panel.Pane() || panel.mPanelCount <= 0) return;
  panel.Pane()->SelectPanel(std::clamp<int64_t>(page, 0, panel.mPanelCount - 1));
}

void PagePanelAppendPage(RuntimeObject* self) { Record(self).AppendPage({}); }
void PagePanelInsertPage(RuntimeObject* self, int64_t index) { Record(self).InsertPage(index, {}); }
void PagePanelRemovePage(RuntimeObject* self, int64_t index) { Record(self).RemovePage(index); }

int64_t PagePanelLastAddedPanelIndexGetter(RuntimeObject* self, uint32_t) {
  return Record(self).mLastAddedPanelIndex;
}
