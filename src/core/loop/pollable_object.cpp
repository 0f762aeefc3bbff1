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

// The object's Poll, also through an interface that extends "_Pollable", whose methods begin with
// those of "_Pollable"; Nil when it has none. Adding an object to the polling never raises.
RuntimeObjectHook FindPollMethod(const RuntimeObject& object) {
  const RuntimeClass* pollable = PollableInterface.Class();
  if (!pollable) return nullptr;
  for (const RuntimeInterface& entry : InterfacesOf(*object.classPtr)) {
    if (entry.methodTable && DescendsFrom(entry.interfaceClass, pollable)) {
      return reinterpret_cast<RuntimeObjectHook>(entry.methodTable[0]);
    }
  }
  return nullptr;
}

// Holds a language object and is registered for as long as it exists.
class RuntimeObjectPoll final : public Pollable {
 public:
  explicit RuntimeObjectPoll(RuntimeObject* object)
      : mObject(object), mPoll(FindPollMethod(*object)) {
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
  RuntimeObjectHook mPoll;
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
