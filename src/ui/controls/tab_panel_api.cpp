/*
 * Holds the record behind a tab panel object and the entry points that act on it. The font and the
 * tab definition live in the record, and TabPanelCreatePane builds the pane and its first tabs
 * from them. From then on captions and hit tests go to the pane, while adding and removing tabs
 * goes through the page functions that the record inherits. Entry points that look the record up
 * themselves return at once when there is none, with null, zero or false where a result is due.
 */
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
  // The cast holds because TabPanelCreatePane gives the record a TabPanel. Without a pane the
  // result is null, so callers test it or go through HasPageOrRaise first.
  TabPanel* Pane() const { return static_cast<TabPanel*>(mPane); }

  string mTabDefinition;
  FontProperties mFont;
  bool mSmallTabs = false;
};

ClassDecl<TabPanelControl> TabPanelClass("TabPanel", &PagePanelClass,
                                         {"GotFocus", "LostFocus", "MouseDown", "MouseDrag",
                                          "MouseUp"});
ClassDecl<TabPanelControl> DesktopTabPanelClass("DesktopTabPanel", &DesktopPagePanelClass);

}  // namespace

// Neither class is declared with the other as its parent, so both have to be asked.
bool IsTabPanelObject(RuntimeObject* object) {
  return DesktopTabPanelClass.IsInstance(object) || TabPanelClass.IsInstance(object);
}

}  // namespace vell

using namespace vell;

void TabPanelCreatePane(RuntimeObject* self) {
  TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  if (!tabs) return;
  TabPanel* pane =
      NewTabPanelPane(PlaceOfControl(*tabs), &RouterOf<RuntimePanelRouter>(*tabs, TabPanelClass),
                      GetControlFontStyle(tabs->mFont));
  AdoptPane(*tabs, *pane);
  // The length is spelled out because a view made from the literal alone would end at the NUL and
  // be empty.
  constexpr std::string_view kNul("\0", 1);
  for (const string& caption : SplitLineList(tabs->mTabDefinition, kNul)) {
    // The count grows with each tab, so this always appends: a definition of "A", NUL, "B" puts A
    // at 0 and B at 1.
    pane->AddPanel(pane->PanelCount(), caption);
  }
}

void tabPanelDestructor(RuntimeObject* self) {
  TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  if (!tabs) return;
  tabs->mTabDefinition = {};
  tabs->mFont.name = {};
}

// Only the record changes here. The text is split into tabs when TabPanelCreatePane runs, so a
// pane that is already there keeps the tabs it has.
void TabPanelTabDefinitionSetter(RuntimeObject* self, stringStorage* captions) {
  if (TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self))
    tabs->mTabDefinition = string(captions);
}

void TabPanelAppendTab(RuntimeObject* self, stringStorage* caption) {
  if (TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self))
    tabs->AppendPage(string(caption));
}

void TabPanelInsertTab(RuntimeObject* self, int64_t index, stringStorage* caption) {
  if (TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self))
    tabs->InsertPage(index, string(caption));
}

void TabPanelRemoveTab(RuntimeObject* self, int64_t index) {
  if (TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self)) tabs->RemovePage(index);
}

stringStorage* tabPanelCaptionGetter(RuntimeObject* self, int64_t index) {
  const TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  if (!tabs) return nullptr;
  // The check has to come before the call, since the pane looks the tab up by index without
  // testing the range. GetCaption makes a new string, whose reference Release hands to the caller.
  return tabs->HasPageOrRaise(index) ? tabs->Pane()->GetCaption(index).Release() : nullptr;
}

void tabPanelCaptionSetter(RuntimeObject* self, int64_t index, stringStorage* caption) {
  const TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  if (!tabs) return;
  if (tabs->HasPageOrRaise(index)) tabs->Pane()->SetCaption(index, string(caption));
}

int64_t tabPanelValueGetter(RuntimeObject* self) {
  TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  return tabs ? tabs->CurrentIndex() : 0;
}

void tabPanelValueSetter(RuntimeObject* self, uint32_t, int64_t index) {
  TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  if (!tabs) return;
  // The value is stored before the pane is looked for, so that one set while there is no pane is
  // kept.
  tabs->mValue = index;
  TabPanel* pane = tabs->Pane();
  if (!pane) return;
  // The count itself passes, as SelectPanel takes it for the current tab, and so does a negative
  // index, which means the last one. With 3 tabs, 3 only reports, -1 selects tab 2, and 4 raises.
  if (index > pane->PanelCount()) return RaiseOutOfBoundsException();
  pane->SelectPanel(index);
}

int64_t TabPanelTabClickedOn(RuntimeObject* self, int64_t x, int64_t y) {
  TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  if (!tabs) return 0;
  TabPanel* pane = tabs->Pane();
  // The result counts from 0, and -1 stands both for a point on no tab and for a control without a
  // pane.
  return pane ? pane->TabIndexAtPoint(FromInteger(x), FromInteger(y)) : -1;
}

bool TabPanelSmallTabsGetter(RuntimeObject* self) {
  return GetField<&TabPanelControl::mSmallTabs>(self);
}

void TabPanelSmallTabsSetter(RuntimeObject* self, bool value) {
  SetField<&TabPanelControl::mSmallTabs>(self, value);
}

stringStorage* TabPanelTextFontGetter(RuntimeObject* self) {
  TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  // The record keeps its own reference to the name, so the caller is given another, unlike the
  // caption, which is made afresh for each call.
  return tabs ? tabs->mFont.name.Retain() : nullptr;
}

float TabPanelTextSizeGetter(RuntimeObject* self) {
  TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  return tabs ? tabs->mFont.size : 0;
}

bool TabPanelBoldGetter(RuntimeObject* self) {
  TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  return tabs && tabs->mFont.bold;
}

bool TabPanelItalicGetter(RuntimeObject* self) {
  TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  return tabs && tabs->mFont.italic;
}

bool TabPanelUnderlineGetter(RuntimeObject* self) {
  TabPanelControl* tabs = RecordOrRaise<TabPanelControl>(self);
  return tabs && tabs->mFont.underline;
}

// The unit gets its getter and setter here; the other five fields have their getters written out
// above and need just the setters.
VELL_FONT_PROPERTY(TabPanelControl, unit, TabPanelTextUnitGetter, TabPanelTextUnitSetter)
VELL_FONT_SETTER(TabPanelControl, name, tabPanelTextFontSetter)
VELL_FONT_SETTER(TabPanelControl, size, tabPanelTextSizeSetter)
VELL_FONT_SETTER(TabPanelControl, bold, tabPanelBoldSetter)
VELL_FONT_SETTER(TabPanelControl, italic, tabPanelItalicSetter)
VELL_FONT_SETTER(TabPanelControl, underline, tabPanelUnderlineSetter)
