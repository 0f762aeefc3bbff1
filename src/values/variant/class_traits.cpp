/*
 * Works out, once for each class, which Variant type its objects have and which code converts them
 * to each ConversionTarget, and keeps the answer for lookups without a lock. TraitsOf scatters the
 * class address to a place in a small table and tries that place and its neighbour. On a miss,
 * Remember takes ObjectModelLock, examines the class if its map entry has no owner, and puts the
 * entry into the table. ForgetClassTraits takes the owner away, so that a later class at the same
 * address is examined afresh.
 */
#include "values/variant/class_traits.h"

#include <atomic>
#include <unordered_map>
#include <utility>

#include "base/hash.h"
#include "core/object/delegate.h"
#include "core/object/object.h"
#include "core/string/string_functions.h"
#include "values/date/classic_date.h"
#include "values/date/date_time.h"
#include "values/variant/boxes.h"
#include "vell/variant.h"

namespace vell {
namespace {

// The first class that an object is an instance of decides.
constexpr std::pair<const ClassDeclBase*, VariantType> kVarTypes[] = {
    {&Int32BoxClass, kVarTypeInt32},         {&UInt32BoxClass, kVarTypeInt32},
    {&Int64BoxClass, kVarTypeInt64},         {&UInt64BoxClass, kVarTypeInt64},
    {&StringBoxClass, kVarTypeString},       {&SingleBoxClass, kVarTypeSingle},
    {&DoubleBoxClass, kVarTypeDouble},       {&BooleanBoxClass, kVarTypeBoolean},
    {&ColorBoxClass, kVarTypeColor},         {&DateClass, kVarTypeDate},
    {&DateTimeClass, kVarTypeDateTime},      {&CurrencyBoxClass, kVarTypeCurrency},
    {&StructureBoxClass, kVarTypeStructure}, {&PtrBoxClass, kVarTypePtr},
    {&CStringBoxClass, kVarTypeCString},     {&WStringBoxClass, kVarTypeWString},
    {&PStringBoxClass, kVarTypePString},     {&WindowPtrBoxClass, kVarTypeWindowPtr},
    {&OSTypeBoxClass, kVarTypeOSType},       {&CFStringRefBoxClass, kVarTypeCFStringRef},
    {&TextBoxClass, kVarTypeText},
};

// The result part of a converter's signature, in the order of ConversionTarget.
constexpr const char* kResultCodes[] = {"%i4%",
                                        "%u4%",
                                        "%i8%",
                                        "%u8%",
                                        "%c%",
                                        "%b%",
                                        "%f4%",
                                        "%f8%",
                                        "%s%",
                                        "%y%",
                                        "%e%",
                                        "%p%",
                                        "%?<CString>%",
                                        "%?<WString>%",
                                        "%?<PString>%",
                                        "%?<CFStringRef>%",
                                        "%?<WindowPtr>%",
                                        "%?<OSType>%"};
// Catches a target added without its code, but not two codes in the wrong order, which would hand
// out a converter of the wrong type.
static_assert(std::size(kResultCodes) == static_cast<size_t>(ConversionTarget::kCount));

VariantType Classify(const RuntimeObject* object) {
  for (const auto& [decl, type] : kVarTypes) {
    if (decl->IsInstance(object)) return type;
  }
  return RuntimeObjectIsDelegate(object) ? kVarTypeDelegate : kVarTypeObject;
}

ClassTraits Examine(const RuntimeObject* object) {
  ClassTraits traits{.varType = Classify(object)};
  for (const RuntimeMethod& method : MethodsOf(*object->classPtr)) {
    if (!IsNamed(method.name, "Operator_Convert")) continue;
    const string signature(method.signature, kEncodingASCII);
    for (size_t target = 0; target < traits.converters.size(); ++target) {
      // The first method that matches a target keeps it. The loop goes on after a match, so one
      // method fills each free target whose code its signature contains.
      if (traits.converters[target]) continue;
      if (stringContains(signature, string(kResultCodes[target], kEncodingASCII))) {
        traits.converters[target] = method.code;
      }
    }
  }
  return traits;
}

// Entries are never freed, so that a reader needs no lock. That of a destroyed class loses its
// owner and serves the next class at the same address.
struct Entry {
  std::atomic<const RuntimeClass*> owner = nullptr;
  ClassTraits traits;
};

using EntryMap = std::unordered_map<const RuntimeClass*, Entry>;

// A class is looked for in two neighbouring places of this, before the map that has them all.
constexpr int kRecentBits = 10;
std::atomic<const Entry*> sRecent[1 << kRecentBits];

// Guarded by ObjectModelLock.
EntryMap& Entries() {
  // Allocated and never deleted, so no destructor runs at exit. An unordered_map keeps its
  // elements in place when it grows, which the pointers in sRecent rely on.
  static auto& sEntries = *new EntryMap;
  return sEntries;
}

[[gnu::noinline]] const ClassTraits& Remember(const RuntimeObject* object, size_t place) {
  const ObjectModelLock lock;
  Entry& entry = Entries()[object->classPtr];
  if (!entry.owner) {
    entry.traits = Examine(object);
    // Stored after the traits: a reader that sees this owner then sees the finished traits as
    // well.
    entry.owner = object->classPtr;
  }
  // The entry takes its home place and the one there moves next door. With place 6, the old entry
  // goes to 7 and the one in 7 drops out, though the map still has it.
  sRecent[place ^ 1] = sRecent[place].exchange(&entry);
  return entry.traits;
}

}  // namespace

const ClassTraits& TraitsOf(const RuntimeObject* object) {
  const size_t place = ScatterBits(reinterpret_cast<uintptr_t>(object->classPtr), kRecentBits);
  for (const size_t candidate : {place, place ^ 1}) {
    const Entry* const entry = sRecent[candidate].load(std::memory_order_acquire);
    // Several classes can share a place, and a forgotten entry has a null owner, so the class has
    // to match before the traits count.
    if (entry && entry->owner.load(std::memory_order_acquire) == object->classPtr) {
      return entry->traits;
    }
  }
  return Remember(object, place);
}

void ForgetClassTraits(const RuntimeClass* record) {
  const auto found = Entries().find(record);
  // The traits stay as they are; the null owner alone makes TraitsOf miss and Remember examine
  // again. A class that was never examined has no entry to clear.
  if (found != Entries().end()) found->second.owner = nullptr;
}

}  // namespace vell
