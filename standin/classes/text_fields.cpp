#include <string_view>

#include "standin/colors.h"
#include "standin/properties.h"
#include "vell/text_field.h"

namespace standin {
namespace {

// A design gives a Color where the newer classes take an object.
void SetBackgroundAsGroup(RuntimeObject* self, uint32_t, uint32_t color) {
  DesktopTextControl_BackgroundColorSetter(self, NewColorGroup(color));
}

void SetTextColorAsGroup(RuntimeObject* self, uint32_t, uint32_t color) {
  DesktopTextControl_TextColorSetter(self, NewColorGroup(color));
}

// What every text control has, under the classic names where the newer differ.
Properties CommonProperties(bool isNewer) {
  Properties properties = {
      {"Text", "s", editTextGetter, editTextSetter},
      {"ReadOnly", "b", editReadOnlyGetter, editReadOnlySetter},
      {"HasBorder", "b", editBorderGetter, editHasBorderSetter},
      {"LimitText", "i8", editLimitTextGetter, editLimitTextSetter},
      {"Password", "b", editPasswordGetter, editPasswordSetter},
      {"Alignment", "i8", EditFieldAlignmentGetter, EditAlignmentSetter},
      {"Format", "s", EditFieldFormatGetter, EditFieldFormatSetter},
      {"FormattedText", "s", EditFieldFormattedTextGetter},
      {"Mask", "s", EditFieldMaskGetter, EditMaskSetter},
      {"DataSource", "s", EditDataSourceGetter, EditDataSourceSetter},
      {"DataField", "s", EditFieldDataFieldGetter, EditDataFieldSetter},
      {"AcceptTabs", "b", EditFieldAcceptTabsGetter, EditFieldAcceptTabsSetter},
      {"LiveUpdate", "b", EditFieldLiveUpdateGetter, EditFieldLiveUpdateSetter},
      {"UseFocusRing", "b", EditFieldUseFocusRingGetter, EditFieldUseFocusRingSetter},
      {"SpellCheck", "b", EditSpellCheckGetter, EditSpellCheckSetter},
      {"SelStart", "i8", editSelStartGetter, editSelStartSetter},
      {"SelLength", "i8", editSelLengthGetter, editSelLengthSetter},
      {"SelText", "s", editSelTextGetter, editSelTextSetter},
      {"TextFont", "s", editTextFontGetter, editTextFontSetter},
      {"TextSize", "f4", editTextSizeGetter, editTextSizeSetter},
      {"TextUnit", "u1", EditTextUnitGetter, EditTextUnitSetter},
      {"Bold", "b", editBoldGetter, editBoldSetter},
      {"Italic", "b", editItalicGetter, editItalicSetter},
      {"Underline", "b", editUnderlineGetter, editUnderlineSetter},
  };
  if (isNewer) {
    properties.push_back({"BackgroundColor", "c", nullptr, SetBackgroundAsGroup});
    properties.push_back({"TextColor", "c", nullptr, SetTextColorAsGroup});
  } else {
    properties.push_back({"BackColor", "c", EditFieldBackColorGetter, editBackColorSetter});
    properties.push_back({"TextColor", "c", EditFieldTextColorGetter, editTextColorSetter});
  }
  return properties;
}

// A text area's, and a classic EditField's, which is either.
Properties AreaProperties() {
  return {
      {"MultiLine", "b", editMultiLineGetter, editMultiLineSetter},
      {"Styled", "b", TextAreaStyledGetter, TextAreaStyledSetter},
      {"ScrollbarVertical", "b", editScrollBarGetter, editScrollBarSetter},
      {"ScrollbarHorizontal", "b", TextAreaScrollBarHorizontalGetter,
       TextAreaScrollBarHorizontalSetter},
      {"HideSelection", "b", TextAreaHideSelectionGetter, TextAreaHideSelectionSetter},
      {"LineHeight", "f8", TextAreaLineHeightGetter, TextAreaLineHeightSetter},
      {"LineSpacing", "f8", TextAreaLineSpacingGetter, TextAreaLineSpacingSetter},
      {"UnicodeMode", "i8", TextAreaUnicodeModeGetter, TextAreaUnicodeModeSetter},
      {"ScrollPosition", "i8", editScrollPositionGetter, editScrollPositionSetter},
      {"ScrollPositionX", "i8", EditScrollPositionXGetter, EditScrollPositionXSetter},
      {"StyledText", "o<StyledText>", StyledTextObjectGetter, StyledTextObjectSetter},
      {"SelBold", "b", editSelBoldGetter, editSelBoldSetter},
      {"SelItalic", "b", editSelItalicGetter, editSelItalicSetter},
      {"SelUnderline", "b", editSelUnderlineGetter, editSelUnderlineSetter},
      {"SelPlain", "b", editSelPlainGetter, editSelPlainSetter},
      {"SelTextFont", "s", editSelTextFontGetter, editSelTextFontSetter},
      {"SelTextSize", "f4", editSelTextSizeGetter, editSelTextSizeSetter},
      {"SelTextColor", "c", editSelTextColorGetter, editSelTextColorSetter},
      {"SelAlignment", "i8", EditSelAlignmentGetter, EditSelAlignmentSetter},
      {"TextStyleData", "s", editTextStyleDataGetter},
  };
}

Properties FieldProperties() {
  return {{"Hint", "s", TextFieldCueTextGetter, TextFieldCueTextSetter}};
}

// The newer classes share the destructor of the class that they derive from.
Class TextControlClass(const char* name, const char* base, std::vector<const char*> events,
                       Code createPane, Properties properties) {
  const bool isNewer = std::string_view(base) == "DesktopTextControl";
  return {.name = name,
          .base = base,
          .destructor = isNewer ? Code() : Code(RuntimeEditDestructor),
          .events = std::move(events),
          .handlers = {{"CreatePane", createPane}},
          .properties = std::move(properties)};
}

Properties Joined(Properties first, const Properties& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

std::vector<const char*> ClassicEvents() {
  return {"GotFocus",  "LostFocus",  "MouseDown",       "MouseUp",
          "SelChange", "TextChange", "EnableMenuItems", "ValidationError"};
}

std::vector<const char*> NewerEvents() {
  return {"SelectionChanged", "TextChanged", "ValidationFailed"};
}

const BuiltInClasses kTextFields = {
    TextControlClass("EditField", "RectControl", ClassicEvents(), EditCreatePane,
                     Joined(CommonProperties(false), AreaProperties())),
    TextControlClass("TextField", "RectControl", ClassicEvents(), TextFieldCreatePane,
                     Joined(CommonProperties(false), FieldProperties())),
    TextControlClass("TextArea", "RectControl", ClassicEvents(), TextAreaCreatePane,
                     Joined(CommonProperties(false), AreaProperties())),
    {.name = "DesktopTextControl",
     .base = "DesktopUIControl",
     .destructor = RuntimeEditDestructor,
     .events = {"MenuBarSelected"},
     .properties = CommonProperties(true)},
    TextControlClass("DesktopTextField", "DesktopTextControl", NewerEvents(), TextFieldCreatePane,
                     FieldProperties()),
    TextControlClass("DesktopTextArea", "DesktopTextControl", NewerEvents(), TextAreaCreatePane,
                     AreaProperties()),
};

}  // namespace
}  // namespace standin
