#include "host/plugin/registration.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <span>
#include <string>
#include <unordered_map>

#include "base/bytes.h"
#include "base/check.h"
#include "core/object/class_record.h"
#include "core/reflection/declaration.h"
#include "host/plugin/entry_table.h"
#include "host/plugin/folded_names.h"

namespace vell {
namespace {

// One value for the whole process: the last plug-in to give one decides for every later call.
int32_t gPluginVersion = 0;

std::vector<BoundPluginClass>& ClassList() {
  static auto& sClasses = *new std::vector<BoundPluginClass>;
  return sClasses;
}

std::unordered_map<const PluginClassDefinition*, size_t>& ClassIndex() {
  static auto& sIndex = *new std::unordered_map<const PluginClassDefinition*, size_t>;
  return sIndex;
}

struct ControlTable {
  // What each record's registration made. A control keeps what it was made from, so that a later
  // registration of its name, from a library whose data differs, leaves it to the library that made
  // it.
  std::deque<LoadedControl> loaded;
  FoldedMap<LoadedControl*> controls;
  std::vector<std::string> order;
  // The records that a later registration of the name replaced.
  FoldedMap<std::vector<PluginControlDefinition*>> replaced;
};

ControlTable& Controls() {
  static auto& sControls = *new ControlTable;
  return sControls;
}

void BindClass(PluginClassDefinition* definition, RuntimeClass* record) {
  auto [found, isNew] = ClassIndex().try_emplace(definition, ClassList().size());
  if (isNew) {
    ClassList().push_back({definition, record});
  } else {
    ClassList()[found->second].record = record;
  }
}

// Older versions of the records have shorter member records.
size_t PropertyStride(uint32_t version) { return version > 9 ? 96 : 80; }
size_t MethodStride(uint32_t version) { return version <= 6 ? 24 : version <= 9 ? 32 : 48; }
size_t EventStride(uint32_t version) { return version > 9 ? 32 : 16; }

// Member records may lie at any address.
template <typename Field>
Field ReadAt(const std::byte* record, size_t offset) {
  Field value;
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

bool IsImplemented(RuntimeCode function) { return function != QUIMnoImplementation; }

std::string Key(std::string_view owner, std::string_view member, std::string_view suffix = {}) {
  std::string key;
  key.reserve(owner.size() + member.size() + suffix.size() + 1);
  key.append(owner).append(".").append(member).append(suffix);
  return key;
}

// Records of `stride` bytes. Null with a count is reported and gives none.
std::span<const std::byte> MemberRecords(const void* array, uint64_t count, size_t stride,
                                         const char* condition) {
  const auto records = static_cast<const std::byte*>(array);
  const uint32_t used = static_cast<uint32_t>(count);  // The low word, as older plug-ins wrote it.
  if (!VELL_CHECK_AS(records || used == 0, condition)) return {};
  return {records, size_t{used} * stride};
}

void EnterProperties(std::string_view owner, const PluginPropertyDefinition* properties,
                     uint64_t count, uint32_t version) {
  const size_t stride = PropertyStride(version);
  const auto records = MemberRecords(properties, count, stride, "properties || propertyCount == 0");
  for (size_t at = 0; at < records.size(); at += stride) {
    const std::byte* record = records.data() + at;
    const auto name = ReadAt<const char*>(record, offsetof(PluginPropertyDefinition, name));
    if (!name) continue;
    const auto getter = ReadAt<RuntimeCode>(record, offsetof(PluginPropertyDefinition, getter));
    const auto setter = ReadAt<RuntimeCode>(record, offsetof(PluginPropertyDefinition, setter));
    if (IsImplemented(getter)) SetPluginEntrypoint(Key(owner, name, ".Get"), getter);
    if (IsImplemented(setter)) SetPluginEntrypoint(Key(owner, name, ".Set"), setter);
  }
}

void EnterMethods(std::string_view owner, const PluginMethodDefinition* methods, uint64_t count,
                  uint32_t version) {
  const size_t stride = MethodStride(version);
  const auto records = MemberRecords(methods, count, stride, "methods || methodCount == 0");
  for (size_t at = 0; at < records.size(); at += stride) {
    const std::byte* record = records.data() + at;
    const auto declaration =
        ReadAt<const char*>(record, offsetof(PluginMethodDefinition, declaration));
    if (!declaration) continue;
    const auto function = ReadAt<RuntimeCode>(record, offsetof(PluginMethodDefinition, function));
    const auto setter = ReadAt<RuntimeCode>(record, offsetof(PluginMethodDefinition, setter));
    VELL_CHECK_AS(IsImplemented(function), "method->function != (QUIMproc) QUIMnoImplementation");
    SetPluginEntrypoint(Key(owner, declaration), function);
    if (IsImplemented(setter)) SetPluginEntrypoint(Key(owner, declaration, ".Set"), setter);
  }
}

void EnterEventInstances(std::string_view owner, const PluginEventInstanceDefinition* events,
                         uint64_t count) {
  const size_t stride = sizeof(PluginEventInstanceDefinition);
  const auto records = MemberRecords(events, count, stride, "events || eventCount == 0");
  for (size_t at = 0; at < records.size(); at += stride) {
    const std::byte* record = records.data() + at;
    const auto name = ReadAt<const char*>(record, offsetof(PluginEventInstanceDefinition, name));
    if (!name) continue;
    SetPluginEntrypoint(
        Key(owner, "Events", std::string(".") + name),
        ReadAt<RuntimeCode>(record, offsetof(PluginEventInstanceDefinition, function)));
  }
}

// Gives each event the place, from 1, of the class's own event of its name among all the class's
// events, inherited ones first, as the look-up of its handler counts them.
void ResolveEventHooks(const RuntimeClass& record, PluginEventDefinition* events, uint64_t count,
                       uint32_t version) {
  const size_t stride = EventStride(version);
  auto* bytes = reinterpret_cast<std::byte*>(events);
  if (!VELL_CHECK_AS(bytes || count == 0, "events || eventCount == 0")) return;
  const std::span<const RuntimeEvent> all = EventsOf(record);
  const size_t ownStart = record.base ? record.base->events.count : 0;
  for (uint64_t i = 0; i < count; ++i) {
    std::byte* event = bytes + i * stride;
    const auto text = ReadAt<const char*>(event, offsetof(PluginEventDefinition, declaration));
    if (!text) continue;
    const std::optional<PluginDeclaration> declaration = ParsePluginDeclaration(text);
    if (!declaration) continue;
    for (size_t place = ownStart; place < all.size(); ++place) {
      if (!IsNamed(all[place].name, declaration->name)) continue;
      const int64_t hook = static_cast<int64_t>(place) + 1;
      std::memcpy(event + offsetof(PluginEventDefinition, hook), &hook, sizeof hook);
      break;
    }
  }
}

const char* NameOf(const char* name) { return name ? name : ""; }

void RegisterClassUnder(PluginClassDefinition* d, const std::string& name) {
  if (gPluginVersion < 3) return;
  EnterProperties(name, d->properties, d->propertyCount, d->version);
  EnterMethods(name, d->methods, d->methodCount, d->version);
  EnterEventInstances(name, d->eventInstances, d->eventInstanceCount);
  if (d->version >= 9) {
    EnterProperties(name, d->sharedProperties, d->sharedPropertyCount, d->version);
    EnterMethods(name, d->sharedMethods, d->sharedMethodCount, d->version);
  }
  if (d->constructor) SetPluginEntrypoint(name + ".__init", d->constructor);
  if (d->destructor) SetPluginEntrypoint(name + ".__exit", d->destructor);

  RuntimeClass* record = FindPluginClassCached(name);
  if (!record) return;
  BindClass(d, record);
  ResolveEventHooks(*record, d->events, d->eventCount, d->version);
}

void RegisterControlUnder(PluginControlDefinition* d, const std::string& name) {
  EnterProperties(name, d->properties, d->propertyCount, d->version);
  EnterMethods(name, d->methods, d->methodCount, d->version);
  EnterEventInstances(name, d->eventInstances, d->eventInstanceCount);
  if (d->version >= 11) {
    EnterProperties(name, d->sharedProperties, d->sharedPropertyCount, d->version);
    EnterMethods(name, d->sharedMethods, d->sharedMethodCount, d->version);
  }
  const RuntimeClass* record = FindPluginClassCached(name);
  if (!record) return;
  ResolveEventHooks(*record, d->events, d->eventCount, d->version);
  ControlTable& table = Controls();
  const auto [found, isNew] = table.controls.try_emplace(name, nullptr);
  if (isNew) table.order.push_back(found->first);
  LoadedControl*& current = found->second;
  if (current && current->ctl == d) {
    current->behaviour = d->behaviour;
    return;
  }
  if (current) {
    std::vector<PluginControlDefinition*>& replaced = table.replaced[found->first];
    if (std::ranges::find(replaced, current->ctl) == replaced.end())
      replaced.push_back(current->ctl);
    std::erase(replaced, d);
  }
  current = &table.loaded.emplace_back(LoadedControl{d, d->behaviour});
}

template <typename Record>
std::span<Record* const> NestedRecords(Record* const* array, uint64_t count) {
  if (!VELL_CHECK_AS(array || count == 0, "nested || nestedCount == 0")) return {};
  return {array, static_cast<size_t>(count)};
}

// `owners` holds the modules that contain this one, outermost first.
void RegisterModuleUnder(PluginModuleDefinition* d, const std::string& name,
                         std::vector<const PluginModuleDefinition*>& owners) {
  EnterMethods(name, d->methods, d->methodCount, d->version);
  EnterProperties(name, d->properties, d->propertyCount, d->version);
  if (d->version < 13) return;
  for (PluginClassDefinition* nested : NestedRecords(d->classes, d->classCount)) {
    if (VELL_CHECK_AS(nested, "classdef"))
      RegisterClassUnder(nested, Key(name, NameOf(nested->name)));
  }
  owners.push_back(d);
  for (PluginModuleDefinition* nested : NestedRecords(d->modules, d->moduleCount)) {
    if (!VELL_CHECK_AS(nested, "moddef")) continue;
    // A module inside itself would nest without end.
    if (!VELL_CHECK_AS(std::ranges::find(owners, nested) == owners.end(),
                       "nested module is not one of its owners")) {
      continue;
    }
    RegisterModuleUnder(nested, Key(name, NameOf(nested->name)), owners);
  }
  owners.pop_back();
  for (PluginControlDefinition* nested : NestedRecords(d->controls, d->controlCount)) {
    if (VELL_CHECK_AS(nested, "ctldef"))
      RegisterControlUnder(nested, Key(name, NameOf(nested->name)));
  }
}

constexpr char kSystemClassName[] = "_SystemClass";

}  // namespace

void RegisterPluginVersion(int32_t version) { gPluginVersion = version; }

void PluginRegisterClass(PluginClassDefinition* definition) {
  if (!VELL_CHECK_AS(definition, "classdef")) return;
  RegisterClassUnder(definition, NameOf(definition->name));
}

void PluginRegisterControl(PluginControlDefinition* definition) {
  if (!VELL_CHECK_AS(definition, "ctldef")) return;
  if (definition->version < 3) return;
  RegisterControlUnder(definition, NameOf(definition->name));
}

void PluginRegisterMobileControl(PluginControlDefinition* definition) {
  if (!VELL_CHECK_AS(definition, "ctldef")) return;
  RegisterControlUnder(definition, NameOf(definition->name));
}

void PluginRegisterModule(PluginModuleDefinition* definition) {
  if (gPluginVersion < 4) return;
  if (!VELL_CHECK_AS(definition, "moddef")) return;
  std::vector<const PluginModuleDefinition*> owners;
  RegisterModuleUnder(definition, NameOf(definition->name), owners);
}

void PluginRegisterMethod(PluginMethodDefinition* definition) {
  if (gPluginVersion < 3) return;
  if (!VELL_CHECK_AS(definition, "methoddef") || !definition->declaration) return;
  SetPluginEntrypoint(definition->declaration, definition->function);
}

void PluginRegisterClassExtension(PluginClassDefinition* definition) {
  if (!VELL_CHECK_AS(definition, "classdef")) return;
  if (definition->name && EqualsIgnoringCase(definition->name, "SystemClass")) {
    definition->name = kSystemClassName;
  }
  if (gPluginVersion < 3) return;
  const std::string name = NameOf(definition->name);
  EnterProperties(name, definition->properties, definition->propertyCount, definition->version);
  EnterMethods(name, definition->methods, definition->methodCount, definition->version);
}

void PluginRegisterInterface(void*) {}

std::vector<BoundPluginClass> BoundPluginClasses() { return ClassList(); }

std::vector<NamedLoadedControl> LoadedControls() {
  std::vector<NamedLoadedControl> controls;
  ControlTable& table = Controls();
  for (const std::string& name : table.order) {
    const auto replaced = table.replaced.find(name);
    controls.push_back({name, table.controls.find(name)->second,
                        replaced == table.replaced.end()
                            ? std::span<PluginControlDefinition* const>()
                            : std::span<PluginControlDefinition* const>(replaced->second)});
  }
  return controls;
}

RuntimeClass* BoundClassOf(const PluginClassDefinition* definition) {
  const auto found = ClassIndex().find(definition);
  return found == ClassIndex().end() ? nullptr : ClassList()[found->second].record;
}

void ForgetPluginClassBinding(const RuntimeClass* record) {
  for (BoundPluginClass& bound : ClassList()) {
    if (bound.record == record) bound.record = nullptr;
  }
}

const LoadedControl* FindLoadedControl(std::string_view name) {
  const auto found = Controls().controls.find(name);
  return found == Controls().controls.end() ? nullptr : found->second;
}

}  // namespace vell
