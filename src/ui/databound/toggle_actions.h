#pragma once

#include "core/object/class_decl.h"
#include "core/string/string.h"
#include "ui/databound/receiver_list.h"

namespace vell {

// The objects that are bound to a check box's or radio button's going on, and going off.
struct ToggleReceivers {
  ReceiverList& For(bool isChecked) { return isChecked ? checked : unchecked; }

  ReceiverList checked;
  ReceiverList unchecked;
};

// The data of an "ActionSource" that stands for one of those two lists, and keeps its control
// alive.
struct ToggleAction {
  void AddReceiver(RuntimeObject* receiver);
  void RemoveReceiver(RuntimeObject* receiver);

  ObjectHandle control;
  ReceiverList* receivers = nullptr;  // in the control's record
};

// A new action for the part "getCheckedAction" or "getUncheckedAction"; Nil for any other.
ObjectHandle NewToggleAction(const ClassDecl<ToggleAction>& type, RuntimeObject* control,
                             ToggleReceivers& receivers, const string& part);

}  // namespace vell
