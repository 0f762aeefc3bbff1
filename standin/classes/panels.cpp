// The controls that hold others: group boxes, page panels and tab panels.

#include "standin/properties.h"
#include "vell/group_box.h"
#include "vell/page_panel.h"
#include "vell/tab_panel.h"

namespace standin {
namespace {

using Events = std::vector<const char*>;

Class GroupBoxClass(const char* name, const char* base, Events events) {
  return {.name = name,
          .base = base,
          .destructor = groupBoxDestructor,
          .events = std::move(events),
          .handlers = {{"CreatePane", GroupBoxCreatePane}},
          .properties = {{"Caption", "s", groupCaptionGetter, groupCaptionSetter},
                         {"TextFont", "s", groupTextFontGetter, groupTextFontSetter},
                         {"TextSize", "f4", groupTextSizeGetter, groupTextSizeSetter},
                         {"TextUnit", "u1", GroupTextUnitGetter, GroupTextUnitSetter},
                         {"Bold", "b", groupBoldGetter, groupBoldSetter},
                         {"Italic", "b", groupItalicGetter, groupItalicSetter},
                         {"Underline", "b", groupUnderlineGetter, groupUnderlineSetter}}};
}

Class PagePanelClass(const char* name, const char* base, Events events) {
  return {.name = name,
          .base = base,
          .events = std::move(events),
          .handlers = {{"CreatePane", PagePanelCreatePane}},
          .properties = {
              {"PanelCount", "i8", PagePanelCountGetter, kWithParameter<PagePanelPanelCountSetter>},
              {"Value", "i8", PagePanelValueGetter, PagePanelValueSetter},
              {"LastAddedPanelIndex", "i8", PagePanelLastAddedPanelIndexGetter}}};
}

Class TabPanelClass(const char* name, const char* base, Events events) {
  return {
      .name = name,
      .base = base,
      .destructor = tabPanelDestructor,
      .events = std::move(events),
      .properties = {
          {"TabDefinition", "s", nullptr, kWithParameter<TabPanelTabDefinitionSetter>},
          {"SmallTabs", "b", kWithParameter<TabPanelSmallTabsGetter>,
           kWithParameter<TabPanelSmallTabsSetter>},
          {"TextFont", "s", kWithParameter<TabPanelTextFontGetter>, tabPanelTextFontSetter},
          {"TextSize", "f4", kWithParameter<TabPanelTextSizeGetter>, tabPanelTextSizeSetter},
          {"TextUnit", "u1", TabPanelTextUnitGetter, TabPanelTextUnitSetter},
          {"Bold", "b", kWithParameter<TabPanelBoldGetter>, tabPanelBoldSetter},
          {"Italic", "b", kWithParameter<TabPanelItalicGetter>, tabPanelItalicSetter},
          {"Underline", "b", kWithParameter<TabPanelUnderlineGetter>, tabPanelUnderlineSetter}}};
}

const BuiltInClasses kPanels = {
    GroupBoxClass("GroupBox", "RectControl", {"MouseDown", "MouseDrag", "MouseUp"}),
    GroupBoxClass("DesktopGroupBox", "DesktopUIControl", {}),
    PagePanelClass("PagePanel", "RectControl", {"Change"}),
    PagePanelClass("DesktopPagePanel", "DesktopUIControl", {"PanelChanged"}),
    TabPanelClass("TabPanel", "PagePanel",
                  {"GotFocus", "LostFocus", "MouseDown", "MouseDrag", "MouseUp"}),
    TabPanelClass("DesktopTabPanel", "DesktopPagePanel", {}),
};

}  // namespace
}  // namespace standin
