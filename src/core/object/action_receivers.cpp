#include "core/object/action_receivers.h"

#include <utility>

#include "core/exception/raise.h"

namespace vell {
namespace {

InterfaceDecl ActionReceiverInterface("ActionNotificationReceiver");

}  // namespace

void NotifyReceivers(std::vector<ObjectHandle> receivers, const InterfaceDecl& interface,
                     std::string_view method) {
  for (const ObjectHandle& receiver : receivers) {
    // One that raises is the last: none is called with its exception pending.
    if (IsExceptionPending()) return;
    auto* code = interface.LookupMethod<void(RuntimeObject*)>(receiver.Get(), method);
    if (code) code(receiver.Get());
  }
}

void NotifyActionReceivers(std::vector<ObjectHandle> receivers) {
  NotifyReceivers(std::move(receivers), ActionReceiverInterface, "PerformAction");
}

}  // namespace vell
