#include "core/object/action_receivers.h"

#include "core/object/class_decl.h"

namespace vell {
namespace {

InterfaceDecl ActionReceiverInterface("ActionNotificationReceiver");

}  // namespace

void NotifyActionReceivers(std::vector<ObjectHandle> receivers) {
  for (const ObjectHandle& receiver : receivers) {
    const auto performAction =
        ActionReceiverInterface.LookupMethod<void(RuntimeObject*)>(receiver.Get(), "PerformAction");
    if (performAction) performAction(receiver.Get());
  }
}

}  // namespace vell
