#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

#include "core/exception/raise.h"
#include "core/object/class_decl.h"
#include "core/object/code.h"

namespace vell {

// The object's handler under `newerName` if it is an instance of `newer`, else under `classicName`.
RuntimeCode LookupEventInDecls(RuntimeObject* object, const ClassDeclBase& newer,
                               std::string_view newerName, const ClassDeclBase& classic,
                               std::string_view classicName);

// The handler of the object's event number `hook`, counted from 1, whatever its name.
RuntimeCode LookupEventHook(RuntimeObject* object, int32_t hook);

// The handler for the newer declaration if there is one and the object is an instance of its class,
// else for the classic one.
RuntimeCode LookupDeclaredEvent(RuntimeObject* object, const DeclaredEvent* newer,
                                const DeclaredEvent& classic);

template <typename Signature>
class Event;

// An event of a built-in class, and its one declaration: its names, and the type of its handlers
// without their first parameter, which is always the object. It lives as long as the process, so it
// is a static, made before start-up.
//
//   const Event<void()> kPressed(DesktopButtonClass, "Pressed", PushButtonClass, "Action");
//   kPressed.Fire(button);
template <typename Result, typename... Args>
class Event<Result(Args...)> {
 public:
  using Handler = Result (*)(RuntimeObject*, Args...);

  Event(const ClassDeclBase& decl, const char* name) : mClassic{{name}, &decl} {
    DeclareEvent(mClassic);
  }

  Event(const ClassDeclBase& newer, const ClassDeclBase& classic, const char* name)
      : Event(newer, name, classic, name) {}

  Event(const ClassDeclBase& newer, const char* newerName, const ClassDeclBase& classic,
        const char* classicName)
      : mNewer{{newerName}, &newer}, mClassic{{classicName}, &classic} {
    DeclareEvent(mNewer);
    DeclareEvent(mClassic);
  }

  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Nil for a Nil object and for an event that the object does not handle.
  Handler Find(RuntimeObject* object) const {
    return CodeAs<Result(RuntimeObject*, Args...)>(
        LookupDeclaredEvent(object, mNewer.owner ? &mNewer : nullptr, mClassic));
  }

  bool IsHandled(RuntimeObject* object) const { return Find(object) != nullptr; }

  // Without a handler the result is false, 0 or Nil. The object stays alive during the call.
  Result Fire(RuntimeObject* object, Args... args) const {
    const Handler handler = Find(object);
    if (!handler) return Result();
    const ObjectHandle keepAlive(object);
    return handler(object, args...);
  }

  // The same for an event fired from code that cannot take an exception, such as a transport's
  // callback: what the handler leaves pending goes to the application's unhandled-exception
  // handling. So does what an earlier handler of the same turn of the loop left pending, first, so
  // that this one starts with nothing pending.
  Result FireReportingExceptions(RuntimeObject* object, Args... args) const {
    if constexpr (std::is_void_v<Result>) {
      FireInTurn(object, args...);
      HandOverPendingException();
    } else {
      Result result = FireInTurn(object, args...);
      HandOverPendingException();
      return result;
    }
  }

  // The same for one of a run of events that each must be told, such as those that the sockets
  // fire in a pass of the loop: what an earlier handler left pending goes to the application's
  // unhandled-exception handling first, so this one starts with nothing pending. What it raises
  // stays pending. Nothing is handed on when the object has no handler.
  Result FireInTurn(RuntimeObject* object, Args... args) const {
    const Handler handler = Find(object);
    if (!handler) return Result();
    // The application's handling of the earlier exception may let go of the object.
    const ObjectHandle keepAlive(object);
    HandOverPendingException();
    return handler(object, args...);
  }

 private:
  DeclaredEvent mNewer;
  DeclaredEvent mClassic;
};

template <typename Signature>
class EventByName;

// An event that each of several classes may or may not declare, looked for by its name whenever
// it fires: one that the control router fires for whichever classic class a control has.
template <typename Result, typename... Args>
class EventByName<Result(Args...)> {
 public:
  constexpr EventByName(const ClassDeclBase& newer, const ClassDeclBase& classic,
                        std::string_view name)
      : EventByName(newer, name, classic, name) {}

  constexpr EventByName(const ClassDeclBase& newer, std::string_view newerName,
                        const ClassDeclBase& classic, std::string_view classicName)
      : mNewer(newer), mClassic(classic), mNewerName(newerName), mClassicName(classicName) {}

  // Without a handler, or a declaration, the result is false, 0 or Nil. The object stays alive
  // during the call.
  Result Fire(RuntimeObject* object, Args... args) const {
    const auto handler = CodeAs<Result(RuntimeObject*, Args...)>(
        LookupEventInDecls(object, mNewer, mNewerName, mClassic, mClassicName));
    if (!handler) return Result();
    const ObjectHandle keepAlive(object);
    return handler(object, args...);
  }

 private:
  const ClassDeclBase& mNewer;
  const ClassDeclBase& mClassic;
  std::string_view mNewerName;
  std::string_view mClassicName;
};

}  // namespace vell
