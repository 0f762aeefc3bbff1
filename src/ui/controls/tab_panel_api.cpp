#include "vell/tab_panel.h"

#include "core/exception/raise.h"
#include "ui/control/coordinates.h"
#include "ui/control/font_properties.h"
#include "ui/control/line_list.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/panel_control.h"
#include "ui/controls/tab_panel.h"

namespace vell {
namespace {

struct TabPanelControl : PagePanelControl {
  TabPanel* Pane() const { return static_cast<TabPanel*>(mPane); }

  string mTabDefinition;
  FontProperties mFont;
  bool mSmallTabs = false;
};

ClassDecl<TabPanelControl> TabPanelClass("TabPanel", &PagePanelClass,
                                         {"GotFocus", "LostFocus", "MouseDown", "MouseDrag",
                                          "MouseUp"});
ClassDecl<TabPanelControl> DesktopTabPanelClass("DesktopTabPanel", &DesktopPagePanelClass);

TabPanelControl& Tabs(RuntimeObject* self) { return RecordOf<TabPanelControl>(self); }

}  // namespace

bool IsTabPanelObject(RuntimeObject* object) {
  return DesktopTabPanelClass.IsInstance(object) || TabPanelClass.IsInstance(object);
}

}  // namespace vell

using namespace vell;

void TabPanelCreatePane(RuntimeObject* self) {
  TabPanelControl& tabs = Tabs(self);
  TabPanel* pane =
      NewTabPanelPane(PlaceOfControl(tabs), &RouterOf<RuntimePanelRouter>(tabs, TabPanelClass),
                      GetControlFontStyle(tabs.mFont));
  AdoptPane(tabs, *pane);
  constexpr std::string_view kNul("\0", 1);
  for (const string& caption : SplitLineList(tabs.mTabDefinition, kNul)) {
    pane->AddPanel(pane->PanelCount(), caption);
  }
}

void tabPanelDestructor(RuntimeObject* self) {
  Tabs(self).mTabDefinition = {};
  Tabs(self).mFont.name = {};
}

void TabPanelTabDefinitionSetter(RuntimeObject* self, stringStorage* captions) {
  Tabs(self).mTabDefinition = string(captions);
}

void TabPanelAppendTab(RuntimeObject* self, stringStorage* caption) {
  Tabs(self).AppendPage(string(caption));
}

void TabPanelInsertTab(RuntimeObject* self, int64_t index, stringStorage* caption) {
  Tabs(self).InsertPage(index, string(caption));
}

void TabPanelRemoveTab(RuntimeObject* self, int64_t index) { Tabs(self).RemovePage(index); }

stringStorage* tabPanelCaptionGetter(RuntimeObject* self, int64_t index) {
  const TabPanelControl& tabs = Tabs(self);
  return tabs.HasPageOrRaise(index) ? tabs.Pane()->GetCaption(index).Release() : nullptr;
}

void tabPanelCaptionSetter(RuntimeObject* self, int64_t index, stringStorage* caption) {
  const TabPanelControl& tabs = Tabs(self);
  if (tabs.HasPageOrRaise(index)) tabs.Pane()->SetCaption(index, string(caption));
}

int64_t tabPanelValueGetter(RuntimeObject* self) { return Tabs(self).CurrentIndex(); }

void tabPanelValueSetter(RuntimeObject* self, uint32_t, int64_t index) {
  Tabs(self).mValue = index;
  TabPanel* pane = Tabs(self).Pane();
  if (!pane) return;
  if (index > pane->PanelCount()) return RaiseOutOfBoundsException();
  pane->SelectPanel(index);
}

int64_t TabPanelTabClickedOn(RuntimeObject* self, int64_t x, int64_t y) {
  TabPanel* pane = Tabs(self).Pane();
  return pane ? pane->TabIndexAtPoint(FromInteger(x), FromInteger(y)) : -1;
}

bool TabPanelSmallTabsGetter(RuntimeObject* self) { return Tabs(self).mSmallTabs; }
void TabPanelSmallTabsSetter(RuntimeObject* self, bool value) { Tabs(self).mSmallTabs = value; }

stringStorage* TabPanelTextFontGetter(RuntimeObject* self) {
  return Tabs(self).mFont.name.Retain();
}
float TabPanelTextSizeGetter(RuntimeObject* self) { return Tabs(self).mFont.size; }
bool TabPanelBoldGetter(RuntimeObject* self) { return Tabs(self).mFont.bold; }
bool TabPanelItalicGetter(RuntimeObject* self) { return Tabs(self).mFont.italic; }
bool TabPanelUnderlineGetter(RuntimeObject* self) { return Tabs(self).mFont.underline; }

VELL_FONT_PROPERTY(TabPanelControl, unit, TabPanelTextUnitGetter, TabPanelTextUnitSetter)
VELL_FONT_SETTER(TabPanelControl, name, tabPanelTextFontSetter)
VELL_FONT_SETTER(TabPanelControl, size, tabPanelTextSizeSetter)
VELL_FONT_SETTER(TabPanelControl, bold, tabPanelBoldSetter)
VELL_FONT_SETTER(TabPanelControl, italic, tabPanelItalicSetter)
VELL_FONT_SETTER(TabPanelControl, underline, tabPanelUnderlineSetter)
