// The controls with which the user says something: buttons, choices and ranges.

#include "examples/gallery/exhibits.h"
#include "vell/check_box.h"
#include "vell/popup_menu.h"
#include "vell/radio_button.h"
#include "vell/scroller.h"

namespace gallery {
namespace {

// The state of a check box that is neither on nor off.
constexpr int64_t kMixed = 2;
constexpr int64_t kTicksBelow = 2;

void Greet(RuntimeObject* button) { Announce(button, "Hello!"); }

// Copies the check box's value to the button each time it changes, so clearing the box locks the
// button again.
void UnlockButton(RuntimeObject* checkBox) {
  Set(Sibling(checkBox, "Locked"), {{"Enabled", checkBoxValueGetter(checkBox, 0)}});
}

void AnnounceRadio(RuntimeObject* radio) {
  Announce(radio, Take(radioTitleGetter(radio, 0)) + ", then.");
}

// The group passes the radio button that was chosen, whose title completes the message, as in
// "Size: Medium".
void AnnounceSize(RuntimeObject* group, RuntimeObject* chosen) {
  Announce(group, "Size: " + Take(radioTitleGetter(chosen, 0)));
}

// Serves the combo box directly, and the popup menu through AnnounceRow, which only drops the
// extra argument of that event.
void AnnounceText(RuntimeObject* list) { Announce(list, Take(RuntimeComboBoxTextGetter(list, 0))); }
void AnnounceRow(RuntimeObject* list, RuntimeObject*) { AnnounceText(list); }

// The slider and the bar both have a maximum of 100, so the value passes over without scaling.
// Both are designed to start at 40, and so agree before the first change.
void DriveProgress(RuntimeObject* slider, int64_t) {
  Set(Sibling(slider, "Progress"), {{"Value", SliderPropGetter(slider, kVellScrollValue)}});
}

// The scroll bar's value is read with a getter of its own, not the slider's, though the constant
// that asks for it is the same.
void AnnounceScroll(RuntimeObject* bar, int64_t) {
  Announce(bar, "Scrolled to " + std::to_string(scrollerPropGetter(bar, kVellScrollValue)) + '.');
}

// The name is also the caption, so it has to be unique among the window's controls as well as fit
// to be read.
ControlDesign Radio(const std::string& name, Bounds bounds, bool isChosen) {
  return {.type = "DesktopRadioButton",
          .name = name,
          .bounds = bounds,
          .properties = {{"Caption", name}, {"Value", isChosen}},
          .handlers = {{"ValueChanged", AnnounceRadio}}};
}

// Adds the shared settings after the caller's, with Value behind the Maximum that bounds it. The
// list is taken by value, so each call extends its own copy. RangeAt(60) with a TickStyle gives
// five settings, and RangeAt(40) gives four.
Settings RangeAt(int64_t value, Settings more = {}) {
  more.insert(more.end(), {{"Maximum", 100}, {"LineStep", 1}, {"PageStep", 20}, {"Value", value}});
  return more;
}

}  // namespace

// "Locked" starts disabled and "Unlock" starts without a value, so the two agree from the
// beginning. UnlockButton looks the button up by name, so renaming it here means changing the
// handler too. Both push buttons share Greet, which shows that the second one works once it is
// enabled.
ControlDesign Buttons(Cell cell) {
  std::vector<ControlDesign> controls = {
      {.type = "DesktopButton",
       .name = "Greet",
       .bounds = cell.Row(34, 34),
       .properties = {{"Caption", "Say &hello"}, {"Default", true}},
       .handlers = {{"Pressed", Greet}}},
      {.type = "DesktopButton",
       .name = "Locked",
       .bounds = cell.Row(76, 34),
       .properties = {{"Caption", "Locked"}, {"Enabled", false}},
       .handlers = {{"Pressed", Greet}}},
      {.type = "DesktopCheckBox",
       .name = "Unlock",
       .bounds = cell.Row(120, 24),
       .properties = {{"Caption", "&Unlock that button"}},
       .handlers = {{"ValueChanged", UnlockButton}}},
      {.type = "DesktopCheckBox",
       .name = "Undecided",
       .bounds = cell.Row(148, 24),
       .properties = {{"Caption", "Neither on nor off"}, {"State", kMixed}}},
      {.type = "DesktopLabel",
       .name = "Note",
       .bounds = cell.Row(182, 56),
       .properties = {{"Caption", "A label can wrap its text, and have a colour."},
                      {"Multiline", true},
                      {"TextColor", 0x3584E4}}},
  };
  return Group(cell, "Buttons", std::move(controls));
}

// The two radio buttons stand side by side in the group box, from 14 to 114 and from 120 to 220,
// with Tea chosen at first. The radio group below is a single control that makes its choices from
// the lines of InitialValue, as the menu and the combo box do.
ControlDesign Choices(Cell cell) {
  std::vector<ControlDesign> controls = {
      Radio("Tea", cell.At(Cell::kPadding, 34, 100, 24), true),
      Radio("Coffee", cell.At(120, 34, 100, 24), false),
      {.type = "DesktopRadioGroup",
       .name = "Size",
       .bounds = cell.Row(72, 76),
       .properties = {{"InitialValue", "Small\nMedium\nLarge"}, {"SelectedIndex", 1}},
       .handlers = {{"SelectionChanged", AnnounceSize}}},
      {.type = "DesktopPopupMenu",
       .name = "Milk",
       .bounds = cell.Row(160, 34),
       .properties = {{"InitialValue", "No milk\nA dash of milk\nMostly milk"}},
       .handlers = {{"SelectionChanged", AnnounceRow}}},
      {.type = "DesktopComboBox",
       .name = "Pastry",
       .bounds = cell.Row(202, 34),
       .properties = {{"InitialValue", "Biscuit\nBun\nScone"}, {"AutoComplete", true}},
       .handlers = {{"TextChanged", AnnounceText}}},
  };
  return Group(cell, "Choices", std::move(controls));
}

// Only the first slider and the scroll bar have handlers; the ticked slider is there for its
// looks. "Progress" has to keep its name for DriveProgress to find it. "Busy" is indeterminate, so
// it gets neither a maximum nor a value.
ControlDesign Ranges(Cell cell) {
  std::vector<ControlDesign> controls = {
      {.type = "DesktopSlider",
       .name = "Slider",
       .bounds = cell.Row(32, 34),
       .properties = RangeAt(40),
       .handlers = {{"ValueChanged", DriveProgress}}},
      {.type = "DesktopProgressBar",
       .name = "Progress",
       .bounds = cell.Row(74, 16),
       .properties = {{"Maximum", 100}, {"Value", 40}}},
      {.type = "DesktopSlider",
       .name = "Ticked",
       .bounds = cell.Row(106, 44),
       .properties = RangeAt(60, {{"TickStyle", kTicksBelow}})},
      {.type = "DesktopProgressBar",
       .name = "Busy",
       .bounds = cell.Row(168, 16),
       .properties = {{"Indeterminate", true}}},
      {.type = "DesktopScrollBar",
       .name = "ScrollBar",
       .bounds = cell.Row(210, 16),
       .properties = RangeAt(25),
       .handlers = {{"ValueChanged", AnnounceScroll}}},
  };
  return Group(cell, "Ranges", std::move(controls));
}

}  // namespace gallery
