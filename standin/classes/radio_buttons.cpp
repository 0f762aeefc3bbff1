#include <sstream>

#include "standin/arrays.h"
#include "standin/properties.h"
#include "vell/radio_button.h"
#include "vell/radio_group.h"

namespace standin {
namespace {

Class RadioButtonClass(const char* name, const char* base, std::vector<const char*> events) {
  return {
      .name = name,
      .base = base,
      .destructor = radioDestructor,
      .events = std::move(events),
      .handlers = {{"CreatePane", RadioCreatePane}},
      .properties = {{"Caption", "s", radioTitleGetter, radioTitleSetter},
                     {"Value", "b", radioValueGetter, radioValueSetter},
                     {"TextFont", "s", radioTextFontGetter, radioTextFontSetter},
                     {"TextSize", "f4", radioTextSizeGetter, radioTextSizeSetter},
                     {"TextUnit", "u1", RadioTextUnitGetter, RadioTextUnitSetter},
                     {"Bold", "b", radioBoldGetter, radioBoldSetter},
                     {"Italic", "b", radioItalicGetter, radioItalicSetter},
                     {"Underline", "b", radioUnderlineGetter, radioUnderlineSetter}},
  };
}

// A design gives the captions as lines of one String.
void SetInitialCaptions(RuntimeObject* self, uint32_t, stringStorage* lines) {
  const Array<String> captions;
  std::istringstream stream(Bytes(lines));
  for (std::string line; std::getline(stream, line);) captions.Append(Str(line));
  DesktopRadioGroup_InitialValueSetter(self, captions);
}

const BuiltInClasses kRadioButtons = {
    RadioButtonClass("RadioButton", "RectControl",
                     {"Action", "MouseDown", "MouseUp", "GotFocus", "LostFocus"}),
    RadioButtonClass("DesktopRadioButton", "DesktopUIControl", {"ValueChanged"}),
    {.name = "Sys$RadioButtonAction",
     .destructor = radioButtonActionDestructor,
     .interfaces = {{"ActionSource",
                     {AddReceiver<rbaAddActionNotificationReceiver>,
                      rbaRemoveActionNotificationReceiver}}}},
    {.name = "DesktopRadioGroup",
     .base = "DesktopUIControl",
     .events = {"SelectionChanged"},
     .handlers = {{"CreatePane", DesktopRadioGroup_CreatePane}},
     .properties =
         {{"InitialValue", "s", nullptr, SetInitialCaptions},
          {"SelectedIndex", "i8", kWithParameter<DesktopRadioGroup_SelectedIndexGetter>,
           kWithParameter<DesktopRadioGroup_SelectedIndexSetter>},
          {"Horizontal", "b", kWithParameter<DesktopRadioGroup_HorizontalGetter>,
           kWithParameter<DesktopRadioGroup_HorizontalSetter>},
          {"TextFont", "s", DesktopRadioGroup_FontNameGetter, DesktopRadioGroup_FontNameSetter},
          {"TextSize", "f4", DesktopRadioGroup_FontSizeGetter, DesktopRadioGroup_FontSizeSetter},
          {"TextUnit", "u1", DesktopRadioGroup_FontUnitGetter, DesktopRadioGroup_FontUnitSetter},
          {"Bold", "b", DesktopRadioGroup_BoldGetter, DesktopRadioGroup_BoldSetter},
          {"Italic", "b", DesktopRadioGroup_ItalicGetter, DesktopRadioGroup_ItalicSetter},
          {"Underline", "b", DesktopRadioGroup_UnderlineGetter,
           DesktopRadioGroup_UnderlineSetter}}},
};

}  // namespace
}  // namespace standin
