/*
 * Describes the check box in its classic and newer forms, along with the action object that goes
 * with it. Both forms use the same accessors, pane handler and destructor, so a change in the
 * shared function reaches both. Binding works through the interfaces DataNotifier and
 * ActionSource, which the controls table declares.
 */
#include "standin/properties.h"
#include "vell/check_box.h"

namespace standin {
namespace {

// The code in `interfaces` is matched by position, not by name: DataNotifier declares its add
// method first and its remove method second, so the two functions must stay in that order.
Class CheckBoxClass(const char* name, const char* base, std::vector<const char*> events) {
  return {
      .name = name,
      .base = base,
      .destructor = checkBoxDestructor,
      .events = std::move(events),
      .handlers = {{"CreatePane", CheckBoxCreatePane}},
      .properties = {{"Caption", "s", checkBoxTitleGetter, checkBoxTitleSetter},
                     {"State", "i8", CheckBoxStateGetter, CheckBoxStateSetter},
                     {"Value", "b", checkBoxValueGetter, checkBoxValueSetter},
                     {"DataSource", "s", CheckBoxDataSourceGetter, CheckBoxDataSourceSetter},
                     {"DataField", "s", CheckBoxDataFieldGetter, CheckBoxDataFieldSetter},
                     {"TextFont", "s", checkBoxTextFontGetter, checkBoxTextFontSetter},
                     {"TextSize", "f4", checkBoxTextSizeGetter, checkBoxTextSizeSetter},
                     {"TextUnit", "u1", CheckBoxTextUnitGetter, CheckBoxTextUnitSetter},
                     {"Bold", "b", checkBoxBoldGetter, checkBoxBoldSetter},
                     {"Italic", "b", checkBoxItalicGetter, checkBoxItalicSetter},
                     {"Underline", "b", checkBoxUnderlineGetter, checkBoxUnderlineSetter}},
      .interfaces = {{"DataNotifier",
                      {checkBoxAddDataNotificationReceiver,
                       checkBoxRemoveDataNotificationReceiver}}},
  };
}

// The newer class declares only ValueChanged, as DesktopUIControl already has the mouse and focus
// events that the classic one must list itself.
const BuiltInClasses kCheckBoxes = {
    CheckBoxClass("CheckBox", "RectControl",
                  {"Action", "MouseDown", "MouseUp", "GotFocus", "LostFocus"}),
    CheckBoxClass("DesktopCheckBox", "DesktopUIControl", {"ValueChanged"}),
    {.name = "Sys$CheckBoxAction",
     .destructor = checkBoxActionDestructor,
     .interfaces = {{"ActionSource",
                     {AddReceiver<cbaAddActionNotificationReceiver>,
                      cbaRemoveActionNotificationReceiver}}}},
};

}  // namespace
}  // namespace standin
