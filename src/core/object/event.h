#pragma once

#include <cstdint>
#include <string_view>

#include "core/object/class_decl.h"
#include "core/object/code.h"

namespace vell {

// The object's handler under `newerName` if it is an instance of `newer`, else under `classicName`.
RuntimeCode LookupEventInDecls(RuntimeObject* object, const ClassDeclBase& newer,
                               std::string_view newerName, const ClassDeclBase& classic,
                               std::string_view classicName);

// The handler of the object's event number `hook`, counted from 1, whatever its name.
RuntimeCode LookupEventHook(RuntimeObject* object, int32_t hook);

template <typename Signature>
class Event;

// An event of a built-in class: its names, and the type of its handlers without their first
// parameter, which is always the object.
//
//   constexpr Event<void()> kPressed(DesktopButtonClass, "Pressed", PushButtonClass, "Action");
//   kPressed.Fire(button);
template <typename Result, typename... Args>
class Event<Result(Args...)> {
 public:
  using Handler = Result (*)(RuntimeObject*, Args...);

  constexpr Event(const ClassDeclBase& decl, std::string_view name)
      : mNewer(nullptr), mClassic(&decl), mClassicName(name) {}

  constexpr Event(const ClassDeclBase& newer, const ClassDeclBase& classic, std::string_view name)
      : Event(newer, name, classic, name) {}

  constexpr Event(const ClassDeclBase& newer, std::string_view newerName,
                  const ClassDeclBase& classic, std::string_view classicName)
      : mNewer(&newer), mClassic(&classic), mNewerName(newerName), mClassicName(classicName) {}

  // Nil for a Nil object and for an event that the object does not handle.
  Handler Find(RuntimeObject* object) const {
    return CodeAs<Result(RuntimeObject*, Args...)>(
        mNewer ? LookupEventInDecls(object, *mNewer, mNewerName, *mClassic, mClassicName)
               : mClassic->LookupEventHandlerByName(object, mClassicName));
  }

  bool IsHandled(RuntimeObject* object) const { return Find(object) != nullptr; }

  // Without a handler the result is false, 0 or Nil. The object stays alive during the call.
  Result Fire(RuntimeObject* object, Args... args) const {
    const Handler handler = Find(object);
    if (!handler) return Result();
    const ObjectHandle keepAlive(object);
    return handler(object, args...);
  }

 private:
  const ClassDeclBase* mNewer;
  const ClassDeclBase* mClassic;
  std::string_view mNewerName;
  std::string_view mClassicName;
};

}  // namespace vell
