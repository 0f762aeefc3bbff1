// Language objects that take part in the polling through the interface "_Pollable".

#include <list>

#include "base/check.h"
#include "core/loop/main_loop.h"
#include "core/loop/pollable.h"
#include "core/object/class_decl.h"
#include "vell/application.h"

namespace vell {
namespace {

InterfaceDecl PollableInterface("_Pollable");

// Holds a language object and is registered for as long as it exists.
class RuntimeObjectPoll final : public Pollable {
 public:
  explicit RuntimeObjectPoll(RuntimeObject* object) : mObject(object) {
    if (PollableInterface.IsInstance(object)) {
      const RuntimeCode* methods = RuntimeLookupInterfaceVtable(object, PollableInterface.Class());
      if (methods) mPoll = reinterpret_cast<RuntimeObjectHook>(methods[0]);
    }
    AddPollable(this);
  }
  RuntimeObjectPoll(const RuntimeObjectPoll&) = delete;
  RuntimeObjectPoll& operator=(const RuntimeObjectPoll&) = delete;
  ~RuntimeObjectPoll() override { RemovePollable(this); }

  RuntimeObject* Object() const { return mObject.Get(); }

  void Poll() override {
    const ObjectHandle keepAlive = mObject;
    if (mPoll) CallAsNextHandler([&] { mPoll(keepAlive.Get()); });
  }

 private:
  ObjectHandle mObject;
  RuntimeObjectHook mPoll = nullptr;
};

std::list<RuntimeObjectPoll>& PollableObjects() {
  static auto& sObjects = *new std::list<RuntimeObjectPoll>;
  return sObjects;
}

}  // namespace
}  // namespace vell

using namespace vell;

void ApplicationAddPollableObject(RuntimeObject*, RuntimeObject* object) {
  if (VELL_CHECK_AS(object, "base")) PollableObjects().emplace_back(object);
}

void ApplicationRemovePollableObject(RuntimeObject*, RuntimeObject* object) {
  // The object is released last: its destructor may reach back into the list.
  const ObjectHandle keepAlive(object);
  PollableObjects().remove_if([&](const auto& poll) { return poll.Object() == object; });
}

void ApplicationRemoveAllPollableObjects(RuntimeObject* self) {
  while (!PollableObjects().empty()) {
    ApplicationRemovePollableObject(self, PollableObjects().back().Object());
  }
}
