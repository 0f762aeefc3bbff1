#include "vell/check_box.h"

#include "base/scoped_flag.h"
#include "core/exception/raise.h"
#include "core/object/event.h"
#include "ui/control/caption_property.h"
#include "ui/control/control_router.h"
#include "ui/control/font_properties.h"
#include "ui/control/pane_creation.h"
#include "ui/controls/check_box.h"
#include "ui/databound/toggle_actions.h"
#include "ui/pane/event_scope.h"

namespace vell {
namespace {

class RuntimeCheckBoxRouter final : public ControlRouter<CheckBoxDelegate> {
 public:
  explicit RuntimeCheckBoxRouter(RuntimeControl& control);
  void Action(CheckBox& pane) override;

 private:
  bool mIsReporting = false;
};

struct CheckBoxControl : DataAwareControl {
  CheckBox* Pane() const { return static_cast<CheckBox*>(mPane); }
  CheckState State() const { return static_cast<CheckState>(static_cast<int32_t>(mState)); }

  void StoreState(int64_t state) {
    mState = state;
    mValue = State() != CheckState::kUnchecked;
  }

  string mCaption;
  FontProperties mFont;
  bool mValue = false;
  ReceiverList mDataReceivers;
  ToggleReceivers mActionReceivers;
  int64_t mState = 0;
};

ClassDecl<CheckBoxControl> CheckBoxClass("CheckBox", &RectControlClass,
                                         {"MouseDown", "MouseUp", "GotFocus", "LostFocus"});
ClassDecl<CheckBoxControl> DesktopCheckBoxClass("DesktopCheckBox", &DesktopUIControlClass);
ClassDecl<ToggleAction> CheckBoxActionClass("Sys$CheckBoxAction");

const Event<void()> kValueChanged(DesktopCheckBoxClass, "ValueChanged", CheckBoxClass, "Action");

RuntimeCheckBoxRouter::RuntimeCheckBoxRouter(RuntimeControl& control)
    : ControlRouter(control, CheckBoxClass) {}

void RuntimeCheckBoxRouter::Action(CheckBox& pane) {
  auto& box = Control<CheckBoxControl>();
  const CheckState state = pane.GetState();
  box.StoreState(static_cast<int64_t>(state));
  // Behind the mark the value changes only when it is set, and keeps what it was set to.
  if (state == CheckState::kIndeterminate) box.mValue = pane.GetValue();
  if (mIsReporting) return;

  const EventScope scope(pane);
  const ScopedFlag reporting(mIsReporting);
  NotifyDataReceivers(box.mDataReceivers);
  if (!scope.Closed() && !IsExceptionPending()) kValueChanged.Fire(&box);
  if (!scope.Closed()) NotifyActionReceivers(box.mActionReceivers.For(box.mValue));
}

}  // namespace
}  // namespace vell

using namespace vell;

void CheckBoxCreatePane(RuntimeObject* self) {
  CheckBoxControl* box = RecordOrRaise<CheckBoxControl>(self);
  if (!box) return;
  AdoptPane(*box,
            *NewCheckBoxPane(PlaceOfControl(*box), &RouterOf<RuntimeCheckBoxRouter>(*box), *box,
                             GetControlFontStyle(box->mFont), box->mCaption, box->State()));
  box->Bind();
}

void checkBoxDestructor(RuntimeObject* self) {
  CheckBoxControl* box = RecordOrRaise<CheckBoxControl>(self);
  if (!box) return;
  box->mDataReceivers.Clear();
  box->mActionReceivers.checked.Clear();
  box->mActionReceivers.unchecked.Clear();
}

int64_t CheckBoxStateGetter(RuntimeObject* self, uint32_t) {
  return GetField<&CheckBoxControl::mState>(self);
}

void CheckBoxStateSetter(RuntimeObject* self, uint32_t, int64_t state) {
  CheckBoxControl* box = RecordOrRaise<CheckBoxControl>(self);
  if (!box) return;
  box->StoreState(state);
  if (CheckBox* pane = box->Pane()) pane->SetState(box->State());
}

bool checkBoxValueGetter(RuntimeObject* self, uint32_t) {
  return GetField<&CheckBoxControl::mValue>(self);
}

void checkBoxValueSetter(RuntimeObject* self, uint32_t, bool value) {
  CheckBoxControl* box = RecordOrRaise<CheckBoxControl>(self);
  if (!box) return;
  box->mValue = value;
  if (box->State() != CheckState::kIndeterminate) box->mState = value;
  if (CheckBox* pane = box->Pane()) pane->SetValue(value);
}

VELL_CAPTION_PROPERTY(CheckBoxControl, checkBoxTitleGetter, checkBoxTitleSetter)
VELL_FONT_PROPERTY(CheckBoxControl, name, checkBoxTextFontGetter, checkBoxTextFontSetter)
VELL_FONT_PROPERTY(CheckBoxControl, size, checkBoxTextSizeGetter, checkBoxTextSizeSetter)
VELL_FONT_PROPERTY(CheckBoxControl, unit, CheckBoxTextUnitGetter, CheckBoxTextUnitSetter)
VELL_FONT_PROPERTY(CheckBoxControl, bold, checkBoxBoldGetter, checkBoxBoldSetter)
VELL_FONT_PROPERTY(CheckBoxControl, italic, checkBoxItalicGetter, checkBoxItalicSetter)
VELL_FONT_PROPERTY(CheckBoxControl, underline, checkBoxUnderlineGetter, checkBoxUnderlineSetter)

VELL_BINDING_PROPERTY(mDataSource, CheckBoxDataSourceGetter, CheckBoxDataSourceSetter)
VELL_BINDING_PROPERTY(mDataField, CheckBoxDataFieldGetter, CheckBoxDataFieldSetter)

void checkBoxBindValue(RuntimeObject*, RuntimeObject*) {}
bool checkBoxGetBoolean(RuntimeObject* self) { return checkBoxValueGetter(self, 0); }
void checkBoxSetBoolean(RuntimeObject* self, bool value) { checkBoxValueSetter(self, 0, value); }

void checkBoxAddDataNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (CheckBoxControl* box = RecordOrRaise<CheckBoxControl>(self))
    box->mDataReceivers.Add(receiver);
}

void checkBoxRemoveDataNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (CheckBoxControl* box = RecordOrRaise<CheckBoxControl>(self))
    box->mDataReceivers.Remove(receiver);
}

RuntimeObject* checkBoxGetBoundPart(RuntimeObject* self, stringStorage* part) {
  CheckBoxControl* box = RecordOrRaise<CheckBoxControl>(self);
  return box ? NewToggleAction(CheckBoxActionClass, self, box->mActionReceivers, string(part))
                   .Release()
             : nullptr;
}

void cbaAddActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* action = CheckBoxActionClass.GetData(self)) action->AddReceiver(receiver);
}

void cbaRemoveActionNotificationReceiver(RuntimeObject* self, RuntimeObject* receiver) {
  if (auto* action = CheckBoxActionClass.GetData(self)) action->RemoveReceiver(receiver);
}

void checkBoxActionDestructor(RuntimeObject* self) {
  if (auto* action = CheckBoxActionClass.GetData(self)) action->control = nullptr;
}
