/*
 * Adds event handlers to single objects and removes them, while other instances go on sharing
 * their class's event table. The entry points check their arguments under ObjectModelLock and make
 * the table private at the first addition; Attach or Detach then changes one entry and notifies
 * the callback set for the class that declares the event. A removal leaves the private table in
 * place for later additions, until FreePrivateEventTable. The queries turn a name into an index
 * and read the object's current table, so they see the class's own handlers as well as added ones.
 */
#include "core/object/added_handlers.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/object/class_record.h"
#include "core/object/delegate.h"
#include "core/object/object.h"

namespace vell {
namespace {

using CallbackMap = std::unordered_map<const RuntimeClass*, RuntimeAddHandlerCallback>;

// Guarded by ObjectModelLock.
CallbackMap& Callbacks() {
  static auto& sCallbacks = *new CallbackMap;
  return sCallbacks;
}

void NotifyEventHandlerChange(RuntimeObject* target, uint32_t index, bool added) {
  // The callers hold this lock already, so it has to allow nesting on one thread.
  ObjectModelLock lock;
  // A class's table begins with its superclass's events, so the walk goes up while the superclass
  // still has the index. With 3 events in the superclass and 5 in the class, index 2 moves up and
  // index 4 stays.
  const RuntimeClass* declarer = target->classPtr;
  while (declarer->base && declarer->base->events.count > index) declarer = declarer->base;
  const auto found = Callbacks().find(declarer);
  if (found == Callbacks().end() || !found->second) return;
  found->second(target, declarer->name, declarer->events.entries[index].name, added);
}

bool CheckTarget(const RuntimeObject* target) {
  return VELL_CHECK(target) && VELL_CHECK(target->classPtr);
}

bool CheckIndex(const RuntimeObject* target, uint32_t index) {
  return VELL_CHECK(target->classPtr->events.count > index);
}

// False if one of the class's entries has a delegate, which the copy could not own. The callers
// hold ObjectModelLock, so that two threads changing one object's handlers at once make one copy
// and keep both changes.
bool MakeEventTablePrivate(RuntimeObject& target) {
  // A later addition must keep the copy, which holds the handlers added so far.
  if (HasPrivateEventTable(target)) return true;
  const auto events = EventsOf(*target.classPtr);
  const auto hasDelegate = [](const RuntimeEvent& event) { return event.delegate != nullptr; };
  if (std::any_of(events.begin(), events.end(), hasDelegate)) return false;
  target.eventTable = new RuntimeEvent[events.size()];  // The header is a C record and owns it.
  std::copy(events.begin(), events.end(), target.eventTable);
  return true;
}

// Needs a private table, since a write to the shared one would reach other instances. An event
// takes one handler: a second is refused, even where the first is the class's own, which came
// along with the copy.
bool Attach(RuntimeObject* target, uint32_t index, RuntimeCode code, RuntimeObject* delegate) {
  RuntimeEvent& entry = target->eventTable[index];
  if (entry.handler) return false;
  entry.handler = code;
  // The entry keeps this reference until Detach or FreePrivateEventTable gives it up.
  entry.delegate = RuntimeLockObject(delegate);
  NotifyEventHandlerChange(target, index, true);
  return true;
}

void Detach(RuntimeObject* target, uint32_t index) {
  // The delegate may hold the last reference to the target.
  const ObjectHandle keepAlive(target);
  RuntimeEvent& entry = target->eventTable[index];
  entry.handler = nullptr;
  // Released after the notice: its release may run code that adds a handler again.
  const ObjectHandle delegate = ObjectHandle::Adopt(std::exchange(entry.delegate, nullptr));
  // The entry is empty by now, so a callback that asks whether the event is handled gets false.
  // After it the locals go in reverse order, the delegate first and keepAlive last.
  NotifyEventHandlerChange(target, index, false);
}

// A plug-in may have given any object for a delegate; one that is no delegate names no method.
bool NameTheSameMethod(RuntimeObject* left, RuntimeObject* right) {
  // A handler added without a delegate therefore never matches here; RemoveEventHandlerCode, which
  // compares the code alone, can remove it.
  if (!left || !right) return false;
  if (!RuntimeObjectIsDelegate(left) || !RuntimeObjectIsDelegate(right)) return left == right;
  // Two separate delegates match if they name one method, so a removal need not pass the very
  // object that was added.
  return AsDelegate(left)->method == AsDelegate(right)->method;
}

// A nil name is an unknown one.
const char* NameOrEmpty(const char* name) { return name ? name : ""; }

// The object's own class counts as well; the result is nil if neither it nor a superclass has the
// name.
const RuntimeClass* FindAncestor(const RuntimeObject& object, const char* name) {
  if (!name) return nullptr;
  const RuntimeClass* record = object.classPtr;
  while (record && !IsNamed(record->name, name)) record = record->base;
  return record;
}

// A subclass's event hides an inherited one of the same name.
std::optional<size_t> FindEventIndex(const RuntimeClass& record, std::string_view name) {
  const auto events = EventsOf(record);
  // Own events follow the inherited ones, so the search runs from the end: a name found at both 1
  // and 4 gives 4.
  for (size_t i = events.size(); i-- > 0;) {
    if (IsNamed(events[i].name, name)) return i;
  }
  return std::nullopt;
}

// An index found in a superclass's record is valid here too, since subclasses only append to the
// table.
bool HasHandler(const RuntimeObject& target, std::optional<size_t> index) {
  return index && target.eventTable[*index].handler;
}

}  // namespace

bool AddEventHandlerCode(RuntimeObject* target, uint32_t index, RuntimeCode code) {
  ObjectModelLock lock;
  // The order matters: CheckIndex reads through the class that CheckTarget has checked, and a
  // refused argument leaves the object without a needless copy.
  return CheckTarget(target) && CheckIndex(target, index) && VELL_CHECK(code) &&
         MakeEventTablePrivate(*target) && Attach(target, index, code, nullptr);
}

bool RemoveEventHandlerCode(RuntimeObject* target, uint32_t index, RuntimeCode code) {
  ObjectModelLock lock;
  // An object that still shares its class's table has had nothing added.
  if (!CheckTarget(target) || !HasPrivateEventTable(*target)) return false;
  // Nil code would match an event that has no handler.
  if (!code || !CheckIndex(target, index) || target->eventTable[index].handler != code) {
    return false;
  }
  Detach(target, index);
  return true;
}

bool IsEventHandledByName(RuntimeObject* target, std::string_view eventName) {
  ObjectModelLock lock;
  return VELL_CHECK(target) && HasHandler(*target, FindEventIndex(*target->classPtr, eventName));
}

// Only for an object with a private table, as it frees whatever eventTable points to.
void FreePrivateEventTable(RuntimeObject& object) {
  const auto events = EventsOf(*object.classPtr);
  // The object goes back to the class's table first, so code run by a delegate's release does not
  // meet the table being freed.
  const std::unique_ptr<RuntimeEvent[]> table(std::exchange(object.eventTable, events.data()));
  for (size_t i = 0; i < events.size(); ++i) RuntimeUnlockObject(table[i].delegate);
}

// Records are keyed by address, and a later one at the same address would otherwise inherit the
// callback.
void ForgetAddHandlerCallback(const RuntimeClass* record) { Callbacks().erase(record); }

}  // namespace vell

using namespace vell;

void RuntimeAddEventHandler(RuntimeObject* target, uint32_t index, RuntimeCode code,
                            RuntimeObject* delegate) {
  ObjectModelLock lock;
  // A Nil handler would leave the event unhandled with the delegate kept in its entry.
  if (!CheckTarget(target) || !CheckIndex(target, index) || !VELL_CHECK(code)) return;
  if (!VELL_CHECK_AS(MakeEventTablePrivate(*target),
                     "target->eventTable[ctr].delegate == nullptr")) {
    return;
  }
  // Attach fails only for an event that already has a handler, which is the one case that raises
  // the exception below.
  if (Attach(target, index, code, delegate)) return;
  RaiseFrameworkException(RuntimeExceptionClass,
                          "Attempting to add a handler for an event that was already handled.");
}

void RuntimeRemoveEventHandler(RuntimeObject* target, uint32_t index, RuntimeCode code,
                               RuntimeObject* delegate) {
  ObjectModelLock lock;
  if (!CheckTarget(target)) return;
  if (HasPrivateEventTable(*target)) {
    if (!CheckIndex(target, index)) return;
    const RuntimeEvent& entry = target->eventTable[index];
    if (entry.handler == code && NameTheSameMethod(entry.delegate, delegate)) {
      return Detach(target, index);
    }
  }
  RaiseFrameworkException(
      RuntimeExceptionClass,
      "The event handler you are trying to remove has not been added with AddHandler.");
}

bool RuntimeIsEventHandled(RuntimeObject* target, const char* className, const char* eventName) {
  ObjectModelLock lock;
  if (!VELL_CHECK(target)) return false;
  const RuntimeClass* record = FindAncestor(*target, className);
  if (!VELL_CHECK_FORMAT(record, "classPtr", "Object does not inherit from %s",
                         NameOrEmpty(className))) {
    return false;
  }
  // A string_view cannot be made from a nil name, hence the test before the search.
  const auto index = eventName ? FindEventIndex(*record, eventName) : std::nullopt;
  VELL_CHECK_FORMAT(index, "false", "%s does not have an event named %s", className,
                    NameOrEmpty(eventName));
  return HasHandler(*target, index);
}

bool RuntimeUserIsEventHandled(RuntimeObject* target, const char* className,
                               const char* eventName) {
  ObjectModelLock lock;
  const RuntimeClass* record = target ? FindAncestor(*target, className) : nullptr;
  // Asks the same as RuntimeIsEventHandled, but an unknown class or event is simply false, with no
  // check reported.
  return record && eventName && HasHandler(*target, FindEventIndex(*record, eventName));
}

void RuntimeSetAddHandlerCallback(const char* className, RuntimeAddHandlerCallback callback) {
  ObjectModelLock lock;
  const RuntimeClass* record = className ? RuntimeFindClass(className) : nullptr;
  if (VELL_CHECK_FORMAT(record, "theClass", "Couldn't find runtime class named '%s'",
                        NameOrEmpty(className))) {
    // A second call for a class replaces its callback, and a nil one silences the notices.
    Callbacks()[record] = callback;
  }
}
