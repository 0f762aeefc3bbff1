/*
 * Joins radio button objects to their panes. A new pane starts from the record's mValue, but from
 * then on the pane is asked, because it can go off without a report. When a button goes on,
 * RuntimeRadioRouter copies the pane's value into the record, fires the event and then notifies
 * the receivers for the checked state, which is the opposite order to that of a push button.
 */
#include "vell/radio_button.h"

#include "base/scoped_flag.h"
#include "core/object/event.h"
#include "ui/control/caption_property.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/radio_control.h"
#include "ui/pane/event_scope.h"

namespace vell {

ClassDecl<RadioControl> DesktopRadioButtonClass("DesktopRadioButton", &DesktopUIControlClass);

namespace {

ClassDecl<RadioControl> RadioButtonClass("RadioButton", nullptr,
                                         {"MouseDown", "MouseUp", "GotFocus", "LostFocus"});
ClassDecl<ToggleAction> RadioButtonActionClass("Sys$RadioButtonAction");

const Event<void()> kValueChanged(DesktopRadioButtonClass, "ValueChanged", RadioButtonClass,
                                  "Action");

}  // namespace

RuntimeRadioRouter::RuntimeRadioRouter(RuntimeControl& control)
    : ControlRouter(control, RadioButtonClass) {}

void RuntimeRadioRouter::Action(RadioButton& pane) {
  auto& radio = Control<RadioControl>();
  // Comes before the test below, so that a change made while the event runs still reaches the
  // record, though it is not reported.
  radio.mValue = pane.GetValue();
  // If the event's code turns the button off and on again, the inner report ends here instead of
  // firing the event once more.
  if (mIsReporting) return;

  const EventScope scope(pane);
  const ScopedFlag reporting(mIsReporting);
  kValueChanged.Fire(&radio);
  // Action comes only when the button goes on, so the list for the unchecked state has no part in
  // it.
  if (!scope.Closed()) NotifyActionReceivers(radio.mActionReceivers.checked);
}

}  // namespace vell

using namespace vell;

void RadioCreatePane(RuntimeObject* self) {
  RadioControl* radio = RecordOrRaise<RadioControl>(self);
  if (!radio) return;
  AdoptPane(*radio,
            *NewRadioButtonPane(PlaceOfControl(*radio), &RouterOf<RuntimeRadioRouter>(*radio),
                                GetControlFontStyle(radio->mFont), radio->mCaption, radio->mValue));
}

void radioDestructor(RuntimeObject* self) {
  RadioControl* radio = RecordOrRaise<RadioControl>(self);
  if (!radio) return;
  radio->mActionReceivers.checked.Clear();
  radio->mActionReceivers.unchecked.Clear();
}

bool radioValueGetter(RuntimeObject* self, uint32_t) {
  const RadioControl* radio = RecordOrRaise<RadioControl>(self);
  if (!radio) return false;
  // Say A is on and the user chooses B. A's pane goes off, but nobody updates A's record, whose
  // mValue may still be true. Hence the pane's answer comes first.
  return radio->Pane() ? radio->Pane()->GetValue() : radio->mValue;
}

void radioValueSetter(RuntimeObject* self, uint32_t, bool value) {
  RadioControl* radio = RecordOrRaise<RadioControl>(self);
  if (!radio) return;
  radio->mValue = value;
  // With true, this comes back through Action, which sets mValue again from the pane. With false,
  // nothing is reported, so the line above is what updates the record.
  if (RadioButton* pane = radio->Pane()) pane->SetValue(value);
}

VELL_CAPTION_PROPERTY(RadioControl, radioTitleGetter, radioTitleSetter)
VELL_FONT_PROPERTY(RadioControl, name, radioTextFontGetter, radioTextFontSetter)
VELL_FONT_PROPERTY(RadioControl, size, radioTextSizeGetter, radioTextSizeSetter)
VELL_FONT_PROPERTY(RadioControl, unit, RadioTextUnitGetter, RadioTextUnitSetter)
VELL_FONT_PROPERTY(RadioControl, bold, radioBoldGetter, radioBoldSetter)
VELL_FONT_PROPERTY(RadioControl, italic, radioItalicGetter, radioItalicSetter)
VELL_FONT_PROPERTY(RadioControl, underline, radioUnderlineGetter, radioUnderlineSetter)

RuntimeObject* radioGetBoundPart(RuntimeObject* self, stringStorage* part) {
  RadioControl* radio = RecordOrRaise<RadioControl>(self);
  if (!radio) return nullptr;
  return NewToggleAction(RadioButtonActionClass, self, radio->mActionReceivers, string(part))
      .Release();
}

void rbaAddActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* action = RadioButtonActionClass.GetData(self)) action->AddReceiver(receiver);
}

void rbaRemoveActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* action = RadioButtonActionClass.GetData(self)) action->RemoveReceiver(receiver);
}

void radioButtonActionDestructor(RuntimeObject* self) {
  // Lets go of the radio button alone. The receivers stay in its lists until radioDestructor
  // clears them.
  if (auto* action = RadioButtonActionClass.GetData(self)) action->control = nullptr;
}
