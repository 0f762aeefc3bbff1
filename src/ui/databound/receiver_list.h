#pragma once

#include <vector>

#include "core/object/class_decl.h"
#include "core/object/handle.h"

namespace vell {

// The objects that are bound to a control's action or data, in the order of binding.
class ReceiverList {
 public:
  void Add(RuntimeObject* receiver) { mReceivers.emplace_back(receiver); }

  // Removes the first entry for the receiver.
  void Remove(RuntimeObject* receiver);
  void Clear() { const std::vector<ObjectHandle> released = std::move(mReceivers); }

  const std::vector<ObjectHandle>& Receivers() const { return mReceivers; }

 private:
  std::vector<ObjectHandle> mReceivers;
};

// Call "PerformAction" and "DataChanged".
void NotifyActionReceivers(const ReceiverList& receivers);
void NotifyDataReceivers(const ReceiverList& receivers);

extern InterfaceDecl ActionSourceInterface;
extern InterfaceDecl ListSelectionNotifierInterface;
extern InterfaceDecl ListSelectionNotificationReceiverInterface;
extern InterfaceDecl DataNotifierInterface;
extern InterfaceDecl DataNotificationReceiverInterface;

}  // namespace vell
