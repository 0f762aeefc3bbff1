/*
 * Builds runtime class records from Class descriptions, and finds classes, events and instance
 * data by name or layout. Define sizes a record from its base and the description, and the Add
 * functions then fill the part behind the inherited entries. BuiltInClasses only queues
 * descriptions; DefineBuiltInClasses later defines them, bases and interfaces first, because
 * Define looks those up in the runtime's class list. A class or event name that cannot be found
 * ends the process.
 */
#include "standin/class_builder.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <string>
#include <unordered_map>

#include "vell/application.h"

namespace standin {
namespace {

[[noreturn]] void Missing(const char* kind, std::string_view name) {
  std::fprintf(stderr, "stand-in: there is no %s named %s\n", kind, std::string(name).c_str());
  std::abort();
}

bool IsNamed(const char* name, std::string_view wanted) {
  // The lengths must agree first, or "App" would match the start of "Application". The comparison
  // is bounded because `wanted` need not end in a null.
  return name && std::strlen(name) == wanted.size() &&
         strncasecmp(name, wanted.data(), wanted.size()) == 0;
}

std::span<RuntimeInterface> InterfacesOf(RuntimeClass& record) {
  // The interface entries lie in memory directly behind the class record, so this holds only for a
  // record allocated with room for them.
  return {reinterpret_cast<RuntimeInterface*>(&record + 1), record.interfaceCount};
}

void SetAttributes(void* entry, const std::vector<const char*>& names) {
  RuntimeAttribute* attributes = RuntimeAllocateAttributeTable(entry, 0, names.size());
  for (const char* name : names) attributes++->name = name;
}

// The place of the inherited method that this one overrides, or -1.
int64_t OverriddenIndex(const RuntimeClass& base, const Method& method) {
  for (uint32_t i = 0; i < base.methods.count; ++i) {
    const RuntimeMethod& inherited = base.methods.entries[i];
    // An equal name with another signature is an overload, and gets a slot of its own.
    if (IsNamed(inherited.name, method.name) && IsNamed(inherited.signature, method.signature)) {
      return i;
    }
  }
  return -1;
}

// Must agree with what AddMethods appends, since the record is allocated by this count. With 5
// inherited methods and 3 described, one of them an override, it gives 2: the record has 7 entries
// and the new ones take slots 5 and 6.
uint32_t NewMethodCount(const RuntimeClass& base, const std::vector<Method>& methods) {
  return std::count_if(methods.begin(), methods.end(),
                       [&](const Method& method) { return OverriddenIndex(base, method) < 0; });
}

void AddMethods(RuntimeClass& record, const RuntimeClass& base,
                const std::vector<Method>& methods) {
  uint32_t slot = base.methods.count;
  for (const Method& method : methods) {
    if (const int64_t index = OverriddenIndex(base, method); index >= 0) {
      // The override keeps the inherited slot and replaces only the code, so calls through the
      // base's slot reach it.
      record.methods.entries[index].code = method.code;
      continue;
    }
    RuntimeMethod& entry = record.methods.entries[slot];
    entry = {.name = method.name,
             .flags = method.flags,
             .signature = method.signature,
             .code = method.code,
             .invoker = method.invoker,
             .slot = slot++};
    SetAttributes(&entry, method.attributes);
  }
  record.methodTable = RuntimeNewVtable(static_cast<int32_t>(slot));
  // Filled last, from the finished entries, so that inherited methods, overrides and new methods
  // all land in the table at their own slots.
  for (uint32_t i = 0; i < slot; ++i) record.methodTable[i] = record.methods.entries[i].code;
}

void AddEvents(RuntimeClass& record, const RuntimeClass& base, const Class& description) {
  RuntimeEvent* entry = record.events.entries + base.events.count;
  // The new names go in before any handler is placed, because a handler may be for an event that
  // this class declares.
  for (const char* name : description.events) entry++->name = name;
  for (const Handler& handler : description.handlers) {
    // A class that declares an inherited event anew handles the old one, and fires its own.
    const bool isInherited =
        std::any_of(base.events.entries, base.events.entries + base.events.count,
                    [&](const RuntimeEvent& each) { return IsNamed(each.name, handler.event); });
    // An index found in the base also fits the record, where inherited events come first.
    // Searching the record would find a redeclared event instead, as EventIndex starts from the
    // end.
    const uint32_t index = EventIndex(isInherited ? &base : &record, handler.event);
    record.events.entries[index].handler = handler.code;
  }
}

void AddProperties(RuntimeClass& record, const RuntimeClass& base,
                   const std::vector<Property>& properties) {
  RuntimeProperty* entry = record.properties.entries + base.properties.count;
  for (const Property& property : properties) {
    *entry = {.name = property.name,
              .flags = property.flags,
              .typeCode = property.typeCode,
              .parameter = property.parameter,
              .getter = property.getter,
              .setter = property.setter};
    SetAttributes(entry++, property.attributes);
  }
}

void AddInterfaces(RuntimeClass& record, const RuntimeClass& base,
                   const std::vector<Implementation>& interfaces) {
  auto entry = InterfacesOf(record).begin() + base.interfaceCount;
  for (const Implementation& implementation : interfaces) {
    const auto count = static_cast<uint32_t>(implementation.methods.size());
    *entry = {.interfaceClass = ClassNamed(implementation.interface),
              .methodCount = count,
              .methodTable = RuntimeNewVtable(static_cast<int32_t>(count))};
    // The methods are copied by position, so a description has to list them in the order of the
    // interface's slots.
    std::copy(implementation.methods.begin(), implementation.methods.end(), entry++->methodTable);
  }
}

// The built-in classes of every table. Those that are defined already keep their places, with no
// name, so that none of the others moves.
std::vector<Class>& WaitingClasses() {
  // Made on first use, so that a BuiltInClasses object constructed during static initialization
  // finds the list ready, whichever source file it is in.
  static std::vector<Class> sClasses;
  return sClasses;
}

// The names of the language are not case-sensitive.
char FoldCase(char letter) {
  // Folds only ASCII letters, independent of the locale.
  return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : letter;
}

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& letter : folded) letter = FoldCase(letter);
  return folded;
}

// Where each waiting class is, by its folded name.
std::unordered_map<std::string, size_t>& WaitingPlaces() {
  static std::unordered_map<std::string, size_t> sPlaces;
  return sPlaces;
}

void DefineWaitingClass(std::string_view name);

// After the classes that it builds on.
void DefineWaiting(Class& waiting) {
  const Class description = std::move(waiting);
  // Clearing the name marks the class as defined before its bases are visited, so a request that
  // comes back to it stops in DefineWaitingClass. The move alone would leave the pointer set.
  waiting.name = nullptr;
  if (description.base) DefineWaitingClass(description.base);
  for (const Implementation& each : description.interfaces) DefineWaitingClass(each.interface);
  Define(description);
}

void DefineWaitingClass(std::string_view name) {
  const auto found = WaitingPlaces().find(FoldedName(name));
  // A name that is not queued may belong to a class the runtime already has. If it does not,
  // ClassNamed aborts when Define looks it up.
  if (found == WaitingPlaces().end()) return;
  Class& waiting = WaitingClasses()[found->second];
  if (waiting.name) DefineWaiting(waiting);
}

}  // namespace

RuntimeClass* Define(const Class& description) {
  // A class without a base builds on this empty record, so that the counts and sizes below need no
  // special case.
  static constexpr RuntimeClass kNoBase = {};
  RuntimeClass* baseOrNil = description.base ? ClassNamed(description.base) : nullptr;
  const RuntimeClass& base = baseOrNil ? *baseOrNil : kNoBase;

  RuntimeClass& record =
      *RuntimeNewClass(baseOrNil, base.methods.count + NewMethodCount(base, description.methods),
                       base.interfaceCount + description.interfaces.size(),
                       base.events.count + description.events.size(), 0,
                       base.properties.count + description.properties.size(), 0);
  // Only the pointer is kept, here and for the member names, so the strings must live as long as
  // the class.
  record.name = description.name;
  record.flags = description.flags;
  // The class's own data is rounded up to a multiple of 8: 12 bytes take (12 + 7) / 8 * 8 = 16,
  // and 0 stays 0.
  record.instanceSize = base.instanceSize + (description.dataSize + 7) / 8 * 8;
  record.constructHook = description.construct.As<void(RuntimeObject*)>();
  record.destructorHook = description.destructor.As<void(RuntimeObject*)>();
  record.releaseHook = description.release.As<void(RuntimeObject*)>();
  AddMethods(record, base, description.methods);
  AddEvents(record, base, description);
  AddProperties(record, base, description.properties);
  AddInterfaces(record, base, description.interfaces);
  return &record;
}

BuiltInClasses::BuiltInClasses(std::initializer_list<Class> classes) {
  for (const Class& each : classes) {
    // The first of a name is the one that counts.
    WaitingPlaces().try_emplace(FoldedName(each.name), WaitingClasses().size());
    // The place recorded above is the list's size before this push, so the push has to come
    // second.
    WaitingClasses().push_back(each);
  }
}

void DefineBuiltInClasses() {
  auto& waiting = WaitingClasses();
  // From the last table's last class back.
  for (size_t index = waiting.size(); index-- > 0;) {
    // A class that was already defined as the base or interface of another has lost its name and
    // is skipped.
    if (waiting[index].name) DefineWaiting(waiting[index]);
  }
  // Their room goes back to the heap, where the window's first widgets find it.
  std::vector<Class>().swap(waiting);
  std::unordered_map<std::string, size_t>().swap(WaitingPlaces());
}

RuntimeClass* ClassNamed(std::string_view name) {
  for (RuntimeClass* record = RuntimeGetClassList(); record; record = record->next) {
    if (IsNamed(record->name, name)) return record;
  }
  Missing("class", name);
}

Object New(std::string_view className) { return Own(RuntimeNewObject(ClassNamed(className))); }

bool IsA(RuntimeObject* object, std::string_view className) {
  return RuntimeObjectIsa(object, ClassNamed(className));
}

// `owner` is the class that declares the data, not necessarily the object's own. With the
// backwards flag the data lies before the header, instanceSize bytes down; otherwise it follows
// the header and the base's data, so a base of 16 bytes puts it 16 bytes past the header.
void* DataOf(RuntimeObject* object, const RuntimeClass* owner) {
  auto* header = reinterpret_cast<std::byte*>(object);
  if (owner->flags & kPropertiesBackwardsFlag) return header - owner->instanceSize;
  return header + sizeof(RuntimeObject) + (owner->base ? owner->base->instanceSize : 0);
}

uint32_t EventIndex(const RuntimeClass* record, std::string_view event) {
  // Searched from the end, so an event that a class declares anew is found before the inherited
  // one of the same name.
  for (uint32_t i = record->events.count; i-- > 0;) {
    if (IsNamed(record->events.entries[i].name, event)) return i;
  }
  Missing("event", event);
}

void AddHandler(RuntimeObject* object, std::string_view event, Code handler) {
  // The event is looked up in the object's actual class, so events added by a derived class can be
  // handled too.
  RuntimeAddEventHandler(object, EventIndex(object->classPtr, event), handler, nullptr);
}

Object Delegate(Code invoker, Code method, RuntimeObject* target, Hold hold,
                const char* signature) {
  return Own(RuntimeCreateDelegate(invoker, method, target, signature, hold == Hold::kWeakly));
}

}  // namespace standin

void StandinBindClasses() {
  // The classes must exist before the external declarations are bound to them.
  standin::DefineBuiltInClasses();
  RuntimeInitExternalClasses();
}
