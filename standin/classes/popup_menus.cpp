#include "standin/properties.h"
#include "vell/popup_menu.h"

namespace standin {
namespace {

Class PopupMenuClass(const char* name, const char* base, std::vector<const char*> events) {
  return {
      .name = name,
      .base = base,
      .destructor = popupMenuDestructor,
      .events = std::move(events),
      .handlers = {{"CreatePane", PopupMenuCreatePane}},
      .properties =
          {{"InitialValue", "s", PopupMenuInitialValueGetter,
            kWithParameter<PopupMenuInitialValueSetter>},
           {"SelectedIndex", "i8", kWithParameter<RuntimeComboBoxSelectionGetter>,
            RuntimeComboBoxSelectionSetter},
           {"RowCount", "i8", kWithParameter<RuntimeComboBoxCountGetter>},
           {"Text", "s", RuntimeComboBoxTextGetter, RuntimeComboBoxTextSetter},
           {"DataSource", "s", PopupDataSourceGetter, PopupDataSourceSetter},
           {"DataField", "s", PopupMenuDataFieldGetter, PopupDataFieldSetter},
           {"TextFont", "s", RuntimeComboBoxTextFontGetter, RuntimeComboBoxTextFontSetter},
           {"TextSize", "f4", RuntimeComboBoxTextSizeGetter, RuntimeComboBoxTextSizeSetter},
           {"TextUnit", "u1", RuntimeComboBoxTextUnitGetter,
            kWithParameter<RuntimeComboBoxTextUnitSetter>},
           {"Bold", "b", RuntimeComboBoxBoldGetter, RuntimeComboBoxBoldSetter},
           {"Italic", "b", RuntimeComboBoxItalicGetter, RuntimeComboBoxItalicSetter},
           {"Underline", "b", RuntimeComboBoxUnderlineGetter, RuntimeComboBoxUnderlineSetter}},
      .interfaces = {{"DataNotifier", {popupAddDNR, popupRemoveDNR}}},
  };
}

// Keys arrive in the "KeyDown" that every control has.
Class ComboBoxClass(const char* name, const char* base) {
  return {
      .name = name,
      .base = base,
      .events = {"TextChanged"},
      .properties =
          {{"Hint", "s", RuntimeComboBoxHintGetter, RuntimeComboBoxHintSetter},
           {"AutoComplete", "b", ComboBoxAutoCompleteGetter, RuntimeComboBoxAutoCompleteSetter},
           {"UseFocusRing", "b", ComboBoxUseFocusRingGetter,
            kWithParameter<ComboBoxUseFocusRingSetter>},
           {"SelStart", "i8", RuntimeComboBoxSelStartGetter, RuntimeComboBoxSelStartSetter},
           {"SelLength", "i8", RuntimeComboBoxSelLengthGetter, RuntimeComboBoxSelLengthSetter}},
  };
}

const BuiltInClasses kPopupMenus = {
    PopupMenuClass("PopupMenu", "RectControl",
                   {"Change", "MouseDown", "MouseUp", "GotFocus", "LostFocus"}),
    PopupMenuClass("DesktopPopupMenu", "DesktopUIControl", {"SelectionChanged"}),
    ComboBoxClass("ComboBox", "PopupMenu"),
    ComboBoxClass("DesktopComboBox", "DesktopPopupMenu"),
    {.name = "sys$popupRowTag",
     .destructor = popupRowTagDestructor,
     .interfaces = {{"DataNotifier", {popupRowTagAddDNR, popupRowTagRemoveDNR}},
                    {"DataNotificationReceiver", {popupRowTagDataChanged}}}},
};

}  // namespace
}  // namespace standin
