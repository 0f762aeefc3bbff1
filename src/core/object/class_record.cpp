#include "core/object/class_record.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/object/added_handlers.h"
#include "core/object/class_decl.h"
#include "core/object/object.h"

namespace vell {
namespace {

// Guarded by ObjectModelLock.
RuntimeClass* sNewestClass;

// Gives a table of the record its place in the record's block, and returns the place after it.
template <typename Table>
std::byte* PlaceTable(Table& table, uint32_t count, std::byte* place) {
  table.count = count;
  table.entries = reinterpret_cast<decltype(table.entries)>(place);
  return place + count * sizeof *table.entries;
}

template <typename Entry>
void Inherit(std::span<Entry> own, std::span<Entry> base, const char* condition) {
  VELL_CHECK_AS(own.size() >= base.size(), condition);
  std::copy_n(base.begin(), std::min(own.size(), base.size()), own.begin());
}

void InheritEntries(RuntimeClass& out, const RuntimeClass& base) {
  Inherit(MethodsOf(out), MethodsOf(base), "out->methods.count >= base->methods.count");
  Inherit(InterfacesOf(out), InterfacesOf(base), "out->interfaceCount >= base->interfaceCount");
  Inherit(EventsOf(out), EventsOf(base), "out->events.count >= base->events.count");
  Inherit(PropertiesOf(out), PropertiesOf(base), "out->properties.count >= base->properties.count");
}

template <typename Entry>
void FreeOwnAttributes(const RuntimeClass& record,
                       std::span<Entry> (*entriesOf)(const RuntimeClass&)) {
  const std::span<Entry> entries = entriesOf(record);
  const size_t inherited = record.base ? entriesOf(*record.base).size() : 0;
  for (size_t i = inherited; i < entries.size(); ++i) std::free(entries[i].attributes);
}

void FreeOwnInterfaceTables(const RuntimeClass& record) {
  const auto own = InterfacesOf(record);
  const auto inherited = record.base ? InterfacesOf(*record.base) : std::span<RuntimeInterface>();
  for (size_t i = 0; i < own.size(); ++i) {
    const bool isTheBases = i < inherited.size() && inherited[i].methodTable == own[i].methodTable;
    if (!isTheBases) std::free(own[i].methodTable);
  }
}

// The class's attributes start out inside the record, behind its properties.
void FreeSeparateClassAttributes(const RuntimeClass& record) {
  const void* inRecord = record.properties.entries + record.properties.count;
  if (record.attributes.entries != inRecord) std::free(record.attributes.entries);
}

void Unlink(RuntimeClass& record) {
  RuntimeClass** link = &sNewestClass;
  while (*link && *link != &record) link = &(*link)->next;
  if (*link) *link = record.next;
}

bool Implements(const RuntimeClass& record, const RuntimeClass* interface) {
  const auto entries = InterfacesOf(record);
  return std::any_of(entries.begin(), entries.end(), [&](const RuntimeInterface& entry) {
    return DescendsFrom(entry.interfaceClass, interface);
  });
}

// A plain OLEObject may be cast to any class that derives directly from it.
bool IsOLECast(const RuntimeClass& from, const RuntimeClass& to) {
  const auto isOLEObject = [](const RuntimeClass* record) {
    return record && record->name && std::strcmp(record->name, "OLEObject") == 0;
  };
  return isOLEObject(&from) && isOLEObject(to.base);
}

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool IsNamed(const char* name, std::string_view wanted) {
  if (!name) return false;
  for (const char c : wanted) {
    if (*name == '\0' || FoldCase(*name++) != FoldCase(c)) return false;
  }
  return *name == '\0';
}

bool DescendsFrom(const RuntimeClass* record, const RuntimeClass* ancestor) {
  while (record && record != ancestor) record = record->base;
  return record != nullptr;
}

RuntimeClass* RuntimeFindClass(std::string_view name) {
  ObjectModelLock lock;
  RuntimeClass* record = sNewestClass;
  while (record && !IsNamed(record->name, name)) record = record->next;
  return record;
}

const RuntimeInterface* FindInterface(const RuntimeClass& record, const RuntimeClass* interface) {
  for (const RuntimeInterface& entry : InterfacesOf(record)) {
    if (entry.interfaceClass == interface) return &entry;
  }
  return nullptr;
}

RuntimeCode FindMethodByName(RuntimeObject* object, std::string_view name) {
  if (!object || !VELL_CHECK_AS(object->classPtr, "classPtr")) return nullptr;
  for (const RuntimeMethod& method : MethodsOf(*object->classPtr)) {
    if (IsNamed(method.name, name)) return method.code;
  }
  return nullptr;
}

}  // namespace vell

using namespace vell;

RuntimeClass* RuntimeNewClass(RuntimeClass* base, uint32_t methodCount, uint32_t interfaceCount,
                              uint32_t eventCount, uint32_t tableSize, uint32_t propertyCount,
                              uint32_t attributeCount) {
  VELL_CHECK_AS(tableSize == 0, "0 == sTableSize");
  const size_t headSize = sizeof(RuntimeClass) + interfaceCount * sizeof(RuntimeInterface);
  const size_t size = headSize + methodCount * sizeof(RuntimeMethod) +
                      eventCount * sizeof(RuntimeEvent) + propertyCount * sizeof(RuntimeProperty) +
                      attributeCount * sizeof(RuntimeAttribute);
  auto* out = static_cast<RuntimeClass*>(std::calloc(1, size));
  if (!out) {
    RaiseNilObjectException();
    return nullptr;
  }

  out->interfaceCount = interfaceCount;
  std::byte* place = reinterpret_cast<std::byte*>(out) + headSize;
  place = PlaceTable(out->methods, methodCount, place);
  place = PlaceTable(out->events, eventCount, place);
  place = PlaceTable(out->properties, propertyCount, place);
  PlaceTable(out->attributes, attributeCount, place);

  ObjectModelLock lock;
  if (base) InheritEntries(*out, *base);
  out->base = base;
  out->next = std::exchange(sNewestClass, out);
  return out;
}

void RuntimeDestroyClass(RuntimeClass* it) {
  if (!VELL_CHECK(it)) return;
  ObjectModelLock lock;
  ForgetAddHandlerCallback(it);
  ForgetClassRecord(it);
  gClassDestroyed(it);
  Unlink(*it);
  FreeOwnAttributes(*it, MethodsOf);
  FreeOwnAttributes(*it, EventsOf);
  FreeOwnAttributes(*it, PropertiesOf);
  FreeSeparateClassAttributes(*it);
  FreeOwnInterfaceTables(*it);
  std::free(it->methodTable);
  std::free(it);
}

RuntimeCode* RuntimeNewVtable(int32_t slotCount) {
  if (slotCount < 1) return nullptr;
  auto* table = static_cast<RuntimeCode*>(std::calloc(slotCount, sizeof(RuntimeCode)));
  if (!table) RaiseNilObjectException();
  return table;
}

RuntimeAttribute* RuntimeAllocateAttributeTable(void* buffer, int32_t offset, uint32_t count) {
  if (!VELL_CHECK(buffer)) return nullptr;
  void* table = count ? std::calloc(count, sizeof(RuntimeAttribute)) : nullptr;
  if (!table) count = 0;

  // Every kind of entry keeps its attributes where a method does.
  std::byte* entry = static_cast<std::byte*>(buffer) + offset;
  std::memcpy(entry + offsetof(RuntimeMethod, attributeCount), &count, sizeof count);
  std::memcpy(entry + offsetof(RuntimeMethod, attributes), &table, sizeof table);
  return static_cast<RuntimeAttribute*>(table);
}

RuntimeClass* RuntimeGetClassList() { return sNewestClass; }

RuntimeClass* RuntimeClassOf(RuntimeObject* object) { return object ? object->classPtr : nullptr; }

bool RuntimeObjectIsa(RuntimeObject* object, RuntimeClass* classrec) {
  if (!object || !VELL_CHECK(classrec)) return false;
  return IsInterface(*classrec) ? Implements(*object->classPtr, classrec)
                                : DescendsFrom(object->classPtr, classrec);
}

RuntimeObject* RuntimeCheckCast(RuntimeObject* object, RuntimeClass* classrec) {
  if (!object) return nullptr;
  if (RuntimeObjectIsa(object, classrec) || !classrec || IsOLECast(*object->classPtr, *classrec)) {
    return RuntimeLockObject(object);
  }
  RaiseFrameworkException(
      IllegalCastExceptionClass,
      FormatText("%s cannot be cast to %s", object->classPtr->name, classrec->name));
  return nullptr;
}

RuntimeCode* RuntimeLookupInterfaceVtable(RuntimeObject* object, RuntimeClass* interfaceClass) {
  if (!object || !interfaceClass) {
    RaiseNilObjectException();
    return nullptr;
  }
  if (!IsInterface(*interfaceClass)) {
    RaiseIllegalCastException();
    return nullptr;
  }
  if (const auto* entry = FindInterface(*object->classPtr, interfaceClass)) {
    return entry->methodTable;
  }
  RaiseFrameworkException(IllegalCastExceptionClass,
                          FormatText("%s does not implement the %s interface",
                                     object->classPtr->name, interfaceClass->name));
  return nullptr;
}
