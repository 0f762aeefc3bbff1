#include "standin/properties.h"
#include "vell/push_button.h"

namespace standin {
namespace {

Class ButtonClass(const char* name, const char* base, std::vector<const char*> events) {
  return {
      .name = name,
      .base = base,
      .destructor = PushButtonDestructor,
      .events = std::move(events),
      .handlers = {{"CreatePane", PushButtonCreatePane}},
      .properties = {{"Caption", "s", pushButtonTitleGetter, pushButtonTitleSetter},
                     {"Default", "b", pushButtonDefaultGetter, pushButtonDefaultSetter},
                     {"Cancel", "b", pushButtonCancelGetter, pushButtonCancelSetter},
                     {"ButtonStyle", "i8", pushButtonStyleGetter, pushButtonStyleSetter},
                     {"TextFont", "s", pushButtonTextFontGetter, pushButtonTextFontSetter},
                     {"TextSize", "f4", pushButtonTextSizeGetter, pushButtonTextSizeSetter},
                     {"TextUnit", "u1", PushButtonTextUnitGetter, PushButtonTextUnitSetter},
                     {"Bold", "b", pushButtonBoldGetter, pushButtonBoldSetter},
                     {"Italic", "b", pushButtonItalicGetter, pushButtonItalicSetter},
                     {"Underline", "b", pushButtonUnderlineGetter, pushButtonUnderlineSetter}},
      .interfaces = {{"ActionSource",
                      {AddReceiver<pbAddActionNotificationReceiver>,
                       pbRemoveActionNotificationReceiver}}},
  };
}

const BuiltInClasses kPushButtons = {
    ButtonClass("PushButton", "RectControl",
                {"Action", "MouseDown", "MouseUp", "GotFocus", "LostFocus"}),
    ButtonClass("DesktopButton", "DesktopUIControl", {"Pressed"}),
};

}  // namespace
}  // namespace standin
