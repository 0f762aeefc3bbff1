/*
 * Keeps the objects bound to a control's action or data, passes notifications on to them, and
 * connects a receiver to an action source on request.
 */
#include "ui/databound/receiver_list.h"

#include <algorithm>

#include "core/object/action_receivers.h"
#include "vell/data_binding.h"

namespace vell {

InterfaceDecl ActionSourceInterface("ActionSource");
InterfaceDecl ListSelectionNotifierInterface("ListSelectionNotifier");
InterfaceDecl ListSelectionNotificationReceiverInterface("ListSelectionNotificationReceiver");
InterfaceDecl DataNotifierInterface("DataNotifier");
InterfaceDecl DataNotificationReceiverInterface("DataNotificationReceiver");

void ReceiverList::Remove(RuntimeObject* receiver) {
  // Released last: its destructor may reach back into this list.
  const ObjectHandle wanted(receiver);
  const auto found = std::find(mReceivers.begin(), mReceivers.end(), wanted);
  // A receiver that is not in the list is ignored; one that was added twice stays bound once.
  if (found != mReceivers.end()) mReceivers.erase(found);
}

void NotifyActionReceivers(const ReceiverList& receivers) {
  // Picks the overload that takes the plain vector of handles, not this function again.
  NotifyActionReceivers(receivers.Receivers());
}

void NotifyDataReceivers(const ReceiverList& receivers) {
  NotifyReceivers(receivers.Receivers(), DataNotificationReceiverInterface, "DataChanged");
}

}  // namespace vell

using namespace vell;

bool actionBinderBind(RuntimeObject*, RuntimeObject* source, RuntimeObject* receiver) {
  // The method is null when the source does not offer it, and the bind then answers false;
  // otherwise the source's own answer decides.
  auto* add = ActionSourceInterface.LookupMethod<bool(RuntimeObject*, RuntimeObject*)>(
      source, "addActionNotificationReceiver");
  return add && add(source, receiver);
}
