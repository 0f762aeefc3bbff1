/*
 * Joins the runtime's push button objects to their panes. PushButtonCreatePane builds the pane
 * from what the record has gathered so far, and the setters for default and cancel write the
 * record first and then the pane, if there is one. A click comes back from the pane to
 * RuntimeButtonRouter, which notifies the bound action receivers and then fires the event.
 */
#include "vell/push_button.h"

#include "core/exception/raise.h"
#include "core/object/event.h"
#include "ui/control/caption_property.h"
#include "ui/control/control_router.h"
#include "ui/control/font_properties.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/push_button.h"
#include "ui/databound/receiver_list.h"
#include "ui/pane/event_scope.h"

namespace vell {
namespace {

class RuntimeButtonRouter final : public ControlRouter<PushButtonDelegate> {
 public:
  explicit RuntimeButtonRouter(RuntimeControl& control);
  void Action(PushButton& pane) override;
};

struct PushButtonControl : RuntimeControl {
  // The cast holds because PushButtonCreatePane has nothing but a PushButton adopted for this
  // record. Callers test the result, which is null while there is no pane.
  PushButton* Pane() const { return static_cast<PushButton*>(mPane); }

  string mCaption;
  bool mDefault = false;
  bool mCancel = false;
  FontProperties mFont;
  ReceiverList mActionReceivers;
  int64_t mStyle = 0;
};

ClassDecl<PushButtonControl> PushButtonClass("PushButton", &RectControlClass,
                                             {"MouseDown", "MouseUp", "GotFocus", "LostFocus"});
ClassDecl<PushButtonControl> DesktopButtonClass("DesktopButton", &DesktopUIControlClass);

// One event serves both classes, so the router fires it without asking which class the control
// has.
const Event<void()> kPressed(DesktopButtonClass, "Pressed", PushButtonClass, "Action");

RuntimeButtonRouter::RuntimeButtonRouter(RuntimeControl& control)
    : ControlRouter(control, PushButtonClass) {}

void RuntimeButtonRouter::Action(PushButton& pane) {
  auto& button = Control<PushButtonControl>();
  EventScope scope(pane);
  NotifyActionReceivers(button.mActionReceivers);
  // A receiver may have closed the pane or raised an exception. Either one keeps the event from
  // firing.
  if (!scope.Closed() && !IsExceptionPending()) kPressed.Fire(&button);
}

}  // namespace
}  // namespace vell

using namespace vell;

void PushButtonCreatePane(RuntimeObject* self) {
  PushButtonControl* button = RecordOrRaise<PushButtonControl>(self);
  if (!button) return;
  PushButton* pane =
      NewPushButtonPane(PlaceOfControl(*button), &RouterOf<RuntimeButtonRouter>(*button),
                        GetControlFontStyle(button->mFont), button->mCaption);
  AdoptPane(*button, *pane);
  // NewPushButtonPane takes neither flag, so values set before the pane existed are passed on
  // here.
  pane->SetDefault(button->mDefault);
  pane->SetCancel(button->mCancel);
}

void PushButtonDestructor(RuntimeObject* self) {
  PushButtonControl* button = RecordOrRaise<PushButtonControl>(self);
  if (!button) return;
  button->mActionReceivers.Clear();
  button->mCaption = {};
  button->mFont.name = {};
}

void pushButtonPush(RuntimeObject* self) {
  const PushButtonControl* button = RecordOrRaise<PushButtonControl>(self);
  // Goes straight to Clicked, so a disabled or hidden button is pushed too, unlike one found by
  // FindDefaultButton. The pane may be gone afterwards, so nothing may use it after the call.
  if (PushButton* pane = button ? button->Pane() : nullptr) pane->Clicked();
}

VELL_CAPTION_PROPERTY(PushButtonControl, pushButtonTitleGetter, pushButtonTitleSetter)

bool pushButtonDefaultGetter(RuntimeObject* self, uint32_t) {
  return GetField<&PushButtonControl::mDefault>(self);
}

void pushButtonDefaultSetter(RuntimeObject* self, uint32_t, bool value) {
  PushButtonControl* button = RecordOrRaise<PushButtonControl>(self);
  if (!button) return;
  // Set true before there is a pane, the value waits here until PushButtonCreatePane hands it
  // over.
  button->mDefault = value;
  if (PushButton* pane = button->Pane()) pane->SetDefault(value);
}

bool pushButtonCancelGetter(RuntimeObject* self, uint32_t) {
  return GetField<&PushButtonControl::mCancel>(self);
}

void pushButtonCancelSetter(RuntimeObject* self, uint32_t, bool value) {
  PushButtonControl* button = RecordOrRaise<PushButtonControl>(self);
  if (!button) return;
  button->mCancel = value;
  // No widget hears of this flag. FindCancelButton reads it at each search, so a change counts
  // from the next one.
  if (PushButton* pane = button->Pane()) pane->SetCancel(value);
}

int64_t pushButtonStyleGetter(RuntimeObject* self, uint32_t) {
  return GetField<&PushButtonControl::mStyle>(self);
}

void pushButtonStyleSetter(RuntimeObject* self, uint32_t, int64_t style) {
  SetField<&PushButtonControl::mStyle>(self, style);
}

VELL_FONT_PROPERTY(PushButtonControl, name, pushButtonTextFontGetter, pushButtonTextFontSetter)
VELL_FONT_PROPERTY(PushButtonControl, size, pushButtonTextSizeGetter, pushButtonTextSizeSetter)
VELL_FONT_PROPERTY(PushButtonControl, unit, PushButtonTextUnitGetter, PushButtonTextUnitSetter)
VELL_FONT_PROPERTY(PushButtonControl, bold, pushButtonBoldGetter, pushButtonBoldSetter)
VELL_FONT_PROPERTY(PushButtonControl, italic, pushButtonItalicGetter, pushButtonItalicSetter)
VELL_FONT_PROPERTY(PushButtonControl, underline, pushButtonUnderlineGetter,
                   pushButtonUnderlineSetter)

void pbAddActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  // Receivers in this list hear of a click before the event fires.
  if (auto* button = RecordOrRaise<PushButtonControl>(self)) button->mActionReceivers.Add(receiver);
}

void pbRemoveActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* button = RecordOrRaise<PushButtonControl>(self)) {
    button->mActionReceivers.Remove(receiver);
  }
}
