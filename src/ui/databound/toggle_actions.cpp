/*
 * Makes the action objects for a toggle's going on or off, and passes their receivers on to the
 * matching list in the control's record.
 */
#include "ui/databound/toggle_actions.h"

namespace vell {

void ToggleAction::AddReceiver(RuntimeObject* receiver) {
  // The control is set together with the list pointer and keeps the list's owner alive, so testing
  // it covers both.
  if (control) receivers->Add(receiver);
}

void ToggleAction::RemoveReceiver(RuntimeObject* receiver) {
  if (control) receivers->Remove(receiver);
}

ObjectHandle NewToggleAction(const ClassDecl<ToggleAction>& type, RuntimeObject* control,
                             ToggleReceivers& receivers, const string& part) {
  const bool isChecked = part == "getCheckedAction";
  if (!isChecked && part != "getUncheckedAction") return nullptr;
  ObjectHandle action = type.NewInstance();
  if (action) *type.GetData(action) = {ObjectHandle(control), &receivers.For(isChecked)};
  return action;
}

}  // namespace vell
