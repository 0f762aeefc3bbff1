/*
 * Reads and writes properties of an object by name for plug-ins, converting between the number
 * type of the call and the one the property keeps. A name goes first to the thread's last answer,
 * then to a locked cache shared by the threads, and last to the class records. A usable property
 * found there settles the call; without one, getters try methods and the Variant names, and
 * numeric setters try methods that take an assigned value. Accessors run outside the lock.
 * ForgetCachedProperties must be called when a class record goes away, since both caches are keyed
 * by its address.
 */
#include "host/plugin/property_access.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "base/check.h"
#include "base/fast_thread_local.h"
#include "base/sanitizers.h"
#include "base/saturate.h"
#include "core/object/class_record.h"
#include "core/object/code.h"
#include "core/reflection/declaration_tokenizer.h"
#include "core/reflection/dynamic_access_lock.h"
#include "core/reflection/member_record.h"
#include "host/plugin/folded_names.h"
#include "host/plugin/member_access.h"
#include "values/variant/variant.h"
#include "vell/class.h"
#include "vell/object.h"
#include "vell/string.h"
#include "vell/text.h"

namespace vell {
namespace {

// The type names that the typed members tell apart, each a bit of a set of names.
constexpr std::string_view kTypeNames[] = {
    "Integer",  "Color",   "Int32",       "Single",    "Double", "Int64",  "UInt32",
    "UInt64",   "Int16",   "Short",       "UInt16",    "UInt8",  "Byte",   "Int8",
    "Currency", "Ptr",     "UInteger",    "Boolean",   "OSType", "String", "CString",
    "WString",  "PString", "CFStringRef", "WindowPtr", "Text",   "Auto",   ""};
// A set has 32 bits and the list takes 28 of them. A 33rd name would shift its bit out of the set.
static_assert(std::size(kTypeNames) <= 32);

using TypeSet = uint32_t;

// The bit's place is the name's place in the list: "Color" is at 1 and gives 2, "Int32" is at 2
// and gives 4. Case is ignored. A type with no bit belongs to no set, so a test for membership
// refuses it, while the object accessors, which test for types to exclude, let it through as a
// class name.
constexpr TypeSet TypeBit(std::string_view type) {
  for (size_t i = 0; i < std::size(kTypeNames); ++i) {
    if (FoldedEqual()(type, kTypeNames[i])) return TypeSet{1} << i;
  }
  return 0;  // a class name, "Variant"
}

// "Integer" and "Int32" together give 1 | 4 = 5. A name that is missing from kTypeNames adds 0
// without any complaint, so a new type has to go into that list first.
constexpr TypeSet SetOf(std::initializer_list<std::string_view> names) {
  TypeSet set = 0;
  for (const std::string_view name : names) set |= TypeBit(name);
  return set;
}

// How a numeric property keeps its value.
enum class Storage {
  kInt8,
  kInt16,
  kInt32,
  kInt64,
  kUInt8,
  kBoolean,  // a byte of 0 or 1
  kUInt16,
  kUInt32,
  kUInt64,
  kSingle,
  kDouble
};

std::optional<Storage> StorageOf(std::string_view type);

// What a look-up leaves behind, so that later calls need neither the class record nor a comparison
// of type names.
struct PropertyInfo {
  // Kept beside the bit because class names have no bit: Accepts compares this text, and
  // LookupPluginProperty hands it out.
  std::string type;
  TypeSet typeBit;
  // Empty for types that are not numbers, which GetNumber and SetNumber then refuse.
  std::optional<Storage> storage;
  // Null for a property that cannot be read, as the setter is for one that cannot be written.
  RuntimeCode getter;
  RuntimeCode setter;
  // Handed back to the getter and the setter with each call, right after the object.
  uint32_t parameter;
};

// A property name on a class.
struct PropertyKey {
  const RuntimeClass* record;
  std::string_view name;
};

struct StoredKey {
  const RuntimeClass* record;
  std::string name;
};

// Both kinds of key must give the same hash, or a look-up with a borrowed name would miss the
// stored one; the second overload therefore goes through the first. The name's hash ignores case,
// as KeyEqual does.
struct KeyHash {
  using is_transparent = void;
  size_t operator()(const PropertyKey& key) const {
    return FoldedHash()(key.name) ^ (reinterpret_cast<uintptr_t>(key.record) * 0x9E3779B97F4A7C15);
  }
  size_t operator()(const StoredKey& key) const {
    return (*this)(PropertyKey{key.record, key.name});
  }
};

// Keys match when the record is the very same one and the names differ at most in case. An object
// is looked up under its own class, so the same name asked of a subclass makes an entry of its
// own.
struct KeyEqual {
  using is_transparent = void;
  static PropertyKey View(const PropertyKey& key) { return key; }
  static PropertyKey View(const StoredKey& key) { return {key.record, key.name}; }
  template <typename A, typename B>
  bool operator()(const A& a, const B& b) const {
    const PropertyKey left = View(a);
    const PropertyKey right = View(b);
    return left.record == right.record && FoldedEqual()(left.name, right.name);
  }
};

// Null under a name that the class has no usable property of.
using PropertyCache =
    std::unordered_map<StoredKey, std::unique_ptr<const PropertyInfo>, KeyHash, KeyEqual>;

// Filled and read under DynamicAccessScopedLock, which is let go before any accessor runs. Entries
// are never changed, and removed only with their class record, so what a look-up gives stays valid
// while the object's class lives.
PropertyCache& PropertyInfoCache() {
  // Allocated and never freed, so the cache is still there for calls that come while the program's
  // static objects are being destroyed.
  static auto& sCache = *new PropertyCache(256);
  return sCache;
}

// Counts the class records whose entries were removed. A thread's last answer holds only while the
// count is the one it was given with, since a new record may take a freed one's address.
constinit std::atomic<uint64_t> gForgottenClasses = 0;

// The first property that has the name, is visible and has a storage type wins. One that fails a
// test does not end the search, so a later property of the same name can still be found. Null
// means that none qualifies.
std::unique_ptr<const PropertyInfo> FindProperty(const RuntimeClass& record,
                                                 std::string_view name) {
  for (const RuntimeProperty& property : PropertiesOf(record)) {
    if (!IsNamed(property.name, name) || !IsMemberVisible(property)) continue;
    std::optional<std::string> type = PropertyStorageType(property);
    if (!type) continue;
    // Bit and storage are worked out before the text is moved into the result, which leaves `type`
    // without a value to rely on.
    const TypeSet bit = TypeBit(*type);
    const std::optional<Storage> storage = StorageOf(*type);
    return std::make_unique<const PropertyInfo>(PropertyInfo{
        std::move(*type), bit, storage, property.getter, property.setter, property.parameter});
  }
  return nullptr;
}

// The last answer of this thread, which a plug-in that reads one property over and over asks for
// again. The first word of the name asked for is compared with the kept name's at once, which
// takes a fraction of the time of the C library's strcmp (that took half of a whole read), and
// strcmp compares the rest of a longer name. Like the C library's own string functions, that reads
// the whole word that holds a short name, bytes after its zero included: they cannot fault while
// they lie within the smallest page (4 kB) of its first byte, and only the bytes up to the kept
// name's zero count. Nearer the end of a page, and where the address sanitizer checks every byte,
// strcmp compares the whole names.
struct LastLookUp {
  // With its closing zero the longest name fills 32 bytes, four whole words.
  static constexpr size_t kLongestName = 31;
  static constexpr size_t kWord = sizeof(uint64_t);
  static constexpr uintptr_t kSmallestPage = 4096;

  // Null until the first look-up, so a fresh thread's entry matches no class.
  const RuntimeClass* record = nullptr;
  const PropertyInfo* info = nullptr;
  uint64_t forgottenClasses = 0;
  // The first word of the name, zeros after its end, and the mask of its bytes up to its zero; and
  // whether the name goes on past that word.
  uint64_t head = 0;
  // Covers the closing zero as well as the letters. Without it, "LeftX" would match a kept "Left".
  uint64_t headMask = 0;
  bool longerThanHead = false;
  // The name with its closing zero and zeros after it, in whole words.
  alignas(uint64_t) char name[kLongestName + 1] = {};
  static_assert(sizeof name % kWord == 0);

  // For "Left" the mask covers 5 bytes, four letters and the zero, and the head says it all. For
  // "Position", with 8 letters, the mask covers the whole word and holds no zero, so
  // longerThanHead is set and the rest has to be compared too. The caller must have made sure that
  // the name has at most kLongestName characters.
  void Keep(std::string_view asked) {
    // Clears what a longer name kept before would leave behind the new one.
    std::memset(name, 0, sizeof name);
    std::memcpy(name, asked.data(), asked.size());
    head = WordAt(name, 0);
    headMask = FirstBytes(std::min(asked.size() + 1, kWord));
    longerThanHead = asked.size() >= kWord;
  }

  // Compares letter for letter, case included. "left" after "Left" therefore misses here, but the
  // shared cache, which ignores case, still finds the same entry.
  bool Holds(const RuntimeClass& asked, const char* text) const {
    if (record != &asked) return false;
    // A changed count means that some class was forgotten, and `info` may point to a freed entry.
    // The answer is then dropped even if it was about another class.
    if (forgottenClasses != gForgottenClasses.load(std::memory_order_relaxed)) return false;
    // Eight bytes can be read from offset 4088 of a page at the latest, 4096 - 8. From 4089 on
    // they would reach into the next page, which may not be mapped.
    if (!VELL_ADDRESS_SANITIZER &&
        (reinterpret_cast<uintptr_t>(text) & (kSmallestPage - 1)) <= kSmallestPage - kWord) {
      // The exclusive or leaves bits where the words differ, and the mask drops those after the
      // kept name's zero.
      if (((WordAt(text, 0) ^ head) & headMask) != 0) return false;
      // Else the first word held the zero of the name; a longer text goes on past the word that
      // matched, which has no zero.
      return !longerThanHead || std::strcmp(name + kWord, text + kWord) == 0;
    }
    return std::strcmp(name, text) == 0;
  }

  // Copying the bytes allows an address that is not aligned to a word, which a plug-in's text need
  // not be.
  static uint64_t WordAt(const char* text, size_t offset) {
    uint64_t value;
    std::memcpy(&value, text + offset, sizeof value);
    return value;
  }

  // The mask of the first `count` bytes of a word in memory, 1 to 8 of them.
  static uint64_t FirstBytes(size_t count) {
    // For 5 bytes the shift is 64 - 40 = 24, which leaves the low 40 bits set; a big-endian
    // machine has the first bytes at the top, so there the mask is moved up by the same 24. A
    // count of 0 would shift by 64, which C++ leaves undefined; Keep passes at least 1, for the
    // zero.
    const uint64_t low = ~uint64_t{0} >> (64 - 8 * count);
    if constexpr (std::endian::native == std::endian::little) {
      return low;
    } else {
      return low << (64 - 8 * count);
    }
  }
};

// Belongs to one thread, so it is read and written without the lock. It holds a single answer, and
// the next look-up of a name short enough to keep replaces it.
VELL_FAST_THREAD_LOCAL LastLookUp tLastLookUp;

// The slow path, taken when the thread's last answer does not fit. It is kept out of line so that
// the inlined fast path stays small.
[[gnu::cold, gnu::noinline]] const PropertyInfo* LookUpProperty(const RuntimeClass& record,
                                                                std::string_view name) {
  const PropertyInfo* info;
  uint64_t forgottenClasses;
  {
    // The lock covers the search of the class record too, and ends before the result is used.
    const DynamicAccessScopedLock lock;
    // Read under the lock that ForgetCachedProperties holds while it raises the count, so count
    // and entry belong together. Read after the lock, it could already include a removal that
    // freed this entry.
    forgottenClasses = gForgottenClasses.load(std::memory_order_relaxed);
    PropertyCache& cache = PropertyInfoCache();
    if (const auto found = cache.find(PropertyKey{&record, name}); found != cache.end()) {
      // The entry is allocated on its own, so this pointer stays good when the map grows and
      // rehashes.
      info = found->second.get();
    } else {
      // A name without a usable property is stored as well, as null, so that asking again does not
      // search the class record again.
      info = cache.emplace(StoredKey{&record, std::string(name)}, FindProperty(record, name))
                 .first->second.get();
    }
  }
  // A longer name would not fit the buffer. It is answered from the shared cache each time, and
  // the last answer stays as it was.
  if (name.size() <= LastLookUp::kLongestName) {
    LastLookUp& last = tLastLookUp;
    last.record = &record;
    // May be null: a repeated question about a missing property is then answered as quickly as one
    // about a property that exists.
    last.info = info;
    last.forgottenClasses = forgottenClasses;
    last.Keep(name);
  }
  return info;
}

[[gnu::always_inline]] inline const PropertyInfo* CachedProperty(const RuntimeClass& record,
                                                                 const char* name) {
  const LastLookUp& last = tLastLookUp;
  if (last.Holds(record, name)) return last.info;
  return LookUpProperty(record, name);
}

// Several names share a representation: "Color" is read and written as a UInt32, "Ptr" as a
// UInt64. A name that is not in the table, such as "String" or a class, has no numeric storage.
std::optional<Storage> StorageOf(std::string_view type) {
  static const FoldedMap<Storage> kStorage = {
      {"Int8", Storage::kInt8},       {"Int16", Storage::kInt16},   {"Short", Storage::kInt16},
      {"Int32", Storage::kInt32},     {"Int64", Storage::kInt64},   {"Integer", Storage::kInt64},
      {"Currency", Storage::kInt64},  {"UInt8", Storage::kUInt8},   {"Byte", Storage::kUInt8},
      {"Boolean", Storage::kBoolean}, {"UInt16", Storage::kUInt16}, {"UInt32", Storage::kUInt32},
      {"Color", Storage::kUInt32},    {"OSType", Storage::kUInt32}, {"UInt64", Storage::kUInt64},
      {"UInteger", Storage::kUInt64}, {"Ptr", Storage::kUInt64},    {"Single", Storage::kSingle},
      {"Double", Storage::kDouble}};
  const auto found = kStorage.find(type);
  return found == kStorage.end() ? std::nullopt : std::optional(found->second);
}

// A number from one numeric type to another: integers keep their low bits, floating values go
// toward zero.
template <typename To, typename From>
To Convert(From value) {
  if constexpr (std::is_floating_point_v<From> && !std::is_floating_point_v<To>) {
    return Saturate<To>(static_cast<double>(value));
  } else {
    return static_cast<To>(value);
  }
}

// Stored is the type that the getter really returns and T the one the plug-in asked for. They are
// kept apart because calling a getter that returns a double as though it returned an integer would
// take the result from the wrong register.
template <typename T, typename Stored>
T ReadAs(const PropertyInfo& info, RuntimeObject* object) {
  return Convert<T>(
      CallCode<Stored(RuntimeObject*, uint32_t)>(info.getter, object, info.parameter));
}

template <typename T>
[[gnu::always_inline]] inline T Read(Storage storage, const PropertyInfo& info,
                                     RuntimeObject* object) {
  switch (storage) {
    case Storage::kInt8: return ReadAs<T, int8_t>(info, object);
    case Storage::kInt16: return ReadAs<T, int16_t>(info, object);
    case Storage::kInt32: return ReadAs<T, int32_t>(info, object);
    case Storage::kInt64: return ReadAs<T, int64_t>(info, object);
    case Storage::kUInt8:
    case Storage::kBoolean: return ReadAs<T, uint8_t>(info, object);
    case Storage::kUInt16: return ReadAs<T, uint16_t>(info, object);
    case Storage::kUInt32: return ReadAs<T, uint32_t>(info, object);
    case Storage::kUInt64: return ReadAs<T, uint64_t>(info, object);
    case Storage::kSingle: return ReadAs<T, float>(info, object);
    case Storage::kDouble: return ReadAs<T, double>(info, object);
  }
  return {};
}

// Any value but 0 is True, which a Boolean holds as 1.
template <typename T>
uint8_t AsBoolean(T value) {
  return value != T{} ? 1 : 0;
}

template <typename Stored, typename T>
void WriteAs(const PropertyInfo& info, RuntimeObject* object, T value) {
  CallCode<void(RuntimeObject*, uint32_t, Stored)>(info.setter, object, info.parameter,
                                                   Convert<Stored>(value));
}

template <typename T>
void Write(Storage storage, const PropertyInfo& info, RuntimeObject* object, T value) {
  switch (storage) {
    case Storage::kInt8: return WriteAs<int8_t>(info, object, value);
    case Storage::kInt16: return WriteAs<int16_t>(info, object, value);
    case Storage::kInt32: return WriteAs<int32_t>(info, object, value);
    case Storage::kInt64: return WriteAs<int64_t>(info, object, value);
    case Storage::kUInt8: return WriteAs<uint8_t>(info, object, value);
    case Storage::kBoolean: return WriteAs<uint8_t>(info, object, AsBoolean(value));
    case Storage::kUInt16: return WriteAs<uint16_t>(info, object, value);
    case Storage::kUInt32: return WriteAs<uint32_t>(info, object, value);
    case Storage::kUInt64: return WriteAs<uint64_t>(info, object, value);
    case Storage::kSingle: return WriteAs<float>(info, object, value);
    case Storage::kDouble: return WriteAs<double>(info, object, value);
  }
}

using Names = std::span<const std::string_view>;

bool IsOneOf(std::string_view type, Names names) {
  for (const std::string_view name : names) {
    if (EqualsIgnoringCase(type, name)) return true;
  }
  return false;
}

// False for a type without a bit, whatever the set.
bool IsOneOf(const PropertyInfo& info, TypeSet set) { return (info.typeBit & set) != 0; }

constexpr TypeSet kNumeric =
    SetOf({"Integer", "Color", "Int32", "Single", "Double", "Int64", "UInt32", "UInt64", "Int16",
           "Short", "UInt16", "UInt8", "Byte", "Int8", "Currency"});
// The 64-bit getters accept an address too, as kUInt64 storage holds it whole; the narrower ones
// use kNumeric, which leaves Ptr out.
constexpr TypeSet kNumericAndPtr =
    SetOf({"Integer", "Color", "Int32", "Single", "Double", "Int64", "UInt32", "UInt64", "Int16",
           "Short", "UInt16", "UInt8", "Byte", "Int8", "Currency", "Ptr"});
constexpr TypeSet kUnsignedNumericAndPtr =
    SetOf({"UInteger", "Color", "Int32", "Single", "Double", "Int64", "UInt32", "UInt64", "Int16",
           "Short", "UInt16", "UInt8", "Byte", "Int8", "Currency", "Ptr"});
// Lets the one-byte getter read a Boolean property, which the other numeric getters refuse.
constexpr TypeSet kNumericAndBoolean =
    SetOf({"Integer", "Color", "Int32", "Single", "Double", "Int64", "UInt32", "UInt64", "Int16",
           "Short", "UInt16", "UInt8", "Byte", "Int8", "Currency", "Boolean"});
constexpr TypeSet kNumericSetters =
    SetOf({"Integer", "Color", "Int32", "Double", "Single", "UInt32", "OSType", "UInt64", "Int64",
           "UInt16", "Int16", "UInt8", "Int8", "Currency"});
constexpr TypeSet kBooleanSetters =
    SetOf({"Integer", "Color", "Int32", "Double", "Single", "UInt32", "UInt64", "Int64", "UInt16",
           "Int16", "UInt8", "Int8", "Currency", "Boolean"});
// A list of what to refuse, not of what to accept: class names cannot be listed, so an object
// getter takes a type that is not excluded to be a class.
constexpr TypeSet kNotObjects = SetOf(
    {"String",  "Double", "Single",  "Integer", "Color",   "Int32",       "UInt32",    "Int64",
     "UInt64",  "Int16",  "UInt16",  "Int8",    "UInt8",   "Short",       "Byte",      "Currency",
     "Boolean", "Ptr",    "CString", "WString", "PString", "CFStringRef", "WindowPtr", "OSType"});
constexpr TypeSet kStringType = SetOf({"String"});
constexpr TypeSet kTextType = SetOf({"Text"});
constexpr TypeSet kPtrType = SetOf({"Ptr"});
constexpr TypeSet kCStringType = SetOf({"CString"});
constexpr TypeSet kWStringType = SetOf({"WString"});
constexpr TypeSet kPStringType = SetOf({"PString"});
constexpr TypeSet kCFStringRefType = SetOf({"CFStringRef"});
// Types that name no class of objects either.
constexpr TypeSet kUnnamedObjects = SetOf({"Text", "Auto", ""});
constexpr TypeSet kNotObjectSetters = SetOf(
    {"String",  "Double",  "Single",      "Integer", "Color",     "Ptr",    "Currency", "UInt32",
     "Int32",   "UInt16",  "Int16",       "UInt8",   "Int8",      "UInt64", "Int64",    "CString",
     "WString", "PString", "CFStringRef", "OSType",  "WindowPtr", "Boolean"});

// The object itself read as a Variant, under a name such as "IntegerValue".
template <typename T>
struct VariantName {
  std::initializer_list<std::string_view> names;
  bool (*convert)(RuntimeObject* object, T* out);
};

template <typename T, typename From, bool (*kConvert)(RuntimeObject*, From*)>
bool Via(RuntimeObject* object, T* out) {
  From value{};
  if (!kConvert(object, &value)) return false;
  if constexpr (std::is_pointer_v<T>) {
    *out = reinterpret_cast<T>(value);
  } else {
    *out = static_cast<T>(value);
  }
  return true;
}

template <typename T>
struct GetterRules {
  TypeSet propertyTypes;
  // The text that follows the name in a method's declaration. The first one that the object has is
  // called.
  std::initializer_list<const char*> methods;
  std::initializer_list<VariantName<T>> variantNames;
  // Whether the name "Type" answers with the object's VarType.
  bool answersType = false;
};

// Null covers a missing object or name, an unknown property and one without a getter alike; the
// getters go on to the fallbacks after each of these.
[[gnu::always_inline]] inline const PropertyInfo* ReadableProperty(RuntimeObject* object,
                                                                   const char* name) {
  if (!object || !name) return nullptr;
  const PropertyInfo* info = CachedProperty(*object->classPtr, name);
  return info && info->getter ? info : nullptr;
}

// The same for setters: a read-only property counts as absent, so SetNumber goes on to look for a
// method.
const PropertyInfo* WritableProperty(RuntimeObject* object, const char* name) {
  if (!object || !name) return nullptr;
  const PropertyInfo* info = CachedProperty(*object->classPtr, name);
  return info && info->setter ? info : nullptr;
}

// The text of a getter or setter method follows the name asked for, which must therefore be one
// word and nothing else: more would declare another method, as "Reset'" declares Reset() before
// its comment mark.
bool IsOneWord(const char* name) {
  DeclarationTokenizer tokenizer(name);
  return tokenizer.Next() == Token::kIdentifier && tokenizer.Text() == name &&
         tokenizer.Next() == Token::kEnd;
}

// Out of line, so that a read of a property needs none of what the fallbacks keep on the stack.
template <typename T>
[[gnu::noinline]] bool GetFallbacks(RuntimeObject* object, const char* name, T* out,
                                    const GetterRules<T>& rules) {
  // Just the methods need a clean name, since it becomes part of a declaration. The Variant names
  // are compared whole.
  if (IsOneWord(name)) {
    for (const char* text : rules.methods) {
      // Asked for "Count" by the Int32 getter, this makes "Count() as Integer" first and then
      // "Count() as Int32".
      const std::string declaration = std::string(name) + text;
      if (RuntimeCode method = LoadObjectMethod(object, declaration)) {
        *out = CallCode<T(RuntimeObject*)>(method, object);
        return true;
      }
    }
  }
  for (const VariantName<T>& variant : rules.variantNames) {
    // The first group that has the name decides: when its conversion fails, the getter fails, and
    // no later group is tried.
    if (IsOneOf(name, Names(variant.names.begin(), variant.names.size()))) {
      return variant.convert(object, out);
    }
  }
  // Decided at compile time, because a type number cannot be cast to the pointers that the other
  // getters return.
  if constexpr (std::is_arithmetic_v<T>) {
    if (rules.answersType && EqualsIgnoringCase(name, "Type")) {
      *out = static_cast<T>(VarType(object));
      return true;
    }
  }
  return false;
}

template <typename T>
bool GetNumber(RuntimeObject* object, const char* name, T* out, const GetterRules<T>& rules) {
  if (!out) return false;
  if (const PropertyInfo* info = ReadableProperty(object, name)) {
    if (!IsOneOf(*info, rules.propertyTypes) || !info->storage) return false;
    *out = Read<T>(*info->storage, *info, object);
    return true;
  }
  // Just the name is tested here, so a Nil object reaches the fallbacks too.
  return name && GetFallbacks(object, name, out, rules);
}

// A property whose value is handed over as it is: a String, an address.
template <typename T>
bool GetReference(RuntimeObject* object, const char* name, T* out, const GetterRules<T>& rules) {
  if (!out) return false;
  if (const PropertyInfo* info = ReadableProperty(object, name)) {
    if (!IsOneOf(*info, rules.propertyTypes)) return false;
    *out = CallCode<T(RuntimeObject*, uint32_t)>(info->getter, object, info->parameter);
    return true;
  }
  return name && GetFallbacks(object, name, out, rules);
}

// A setter method to try, by the text after its name.
struct SetterMethod {
  // Takes a bare text without a cast, so that the setters can list their methods as plain strings.
  SetterMethod(const char* text, bool takesBoolean = false)
      : text(text), takesBoolean(takesBoolean) {}

  const char* text;
  // Set for a method whose parameter is a Boolean, which must be given 0 or 1.
  bool takesBoolean;
};

template <typename T>
bool SetNumber(RuntimeObject* object, const char* name, T value, TypeSet propertyTypes,
               std::initializer_list<SetterMethod> methods) {
  if (const PropertyInfo* info = WritableProperty(object, name)) {
    if (!IsOneOf(*info, propertyTypes) || !info->storage) return false;
    Write(*info->storage, *info, object, value);
    return true;
  }
  // Unlike the getters, a setter has no Variant names to fall back on, so a Nil object ends here.
  if (!object || !name || !IsOneWord(name)) return false;
  for (const SetterMethod& each : methods) {
    const std::string declaration = std::string(name) + each.text;
    if (RuntimeCode method = LoadObjectMethod(object, declaration)) {
      // A value of 5 goes to a method that takes a UInt8 as 5, but to one that takes a Boolean as
      // 1.
      const T passed = each.takesBoolean ? static_cast<T>(AsBoolean(value)) : value;
      CallCode<void(RuntimeObject*, T)>(method, object, passed);
      return true;
    }
  }
  return false;
}

template <typename T>
bool SetReference(RuntimeObject* object, const char* name, T value, TypeSet type) {
  const PropertyInfo* info = WritableProperty(object, name);
  if (!info || !IsOneOf(*info, type)) return false;
  CallCode<void(RuntimeObject*, uint32_t, T)>(info->setter, object, info->parameter, value);
  return true;
}

// Release hands the local string's reference to the caller, which then has to release it. When the
// conversion fails, `out` is not touched.
bool StringOf(RuntimeObject* object, stringStorage** out) {
  string value;
  if (!TryConvertVariantToString(object, &value)) return false;
  *out = value.Release();
  return true;
}

// Takes a new reference, so the caller gets one of its own to an object it already had.
bool ObjectItself(RuntimeObject* object, RuntimeObject** out) {
  *out = RuntimeLockObject(object);
  return true;
}

bool DateOf(RuntimeObject* object, RuntimeObject** out) {
  // The handle gives up its own reference at the end, so Retain takes another for the caller.
  ObjectHandle date;
  if (!TryConvertVariantToDate(object, &date)) return false;
  *out = date.Retain();
  return true;
}

// Whether a property of that type may hold the value.
bool Accepts(std::string_view type, RuntimeObject* value) {
  if (EqualsIgnoringCase(type, "Object")) return true;
  const RuntimeClass* record = value->classPtr;
  if (!VELL_CHECK_AS(record, "cls")) return false;
  for (const RuntimeClass* level = record; level; level = level->base) {
    if (IsNamed(level->name, type)) return true;
  }
  for (const RuntimeInterface& entry : InterfacesOf(*record)) {
    if (!VELL_CHECK_AS(entry.interfaceClass, "iface.super")) continue;
    if (IsNamed(entry.interfaceClass->name, type)) return true;
  }
  return false;
}

}  // namespace

// Must run before the record's address can be used again, or a new class there would inherit the
// old one's answers. Removing the entries deals with the shared cache. Raising the count deals
// with the last answers of other threads, which cannot be reached from here.
void ForgetCachedProperties(const RuntimeClass* record) {
  const DynamicAccessScopedLock lock;
  std::erase_if(PropertyInfoCache(),
                [record](const auto& entry) { return entry.first.record == record; });
  gForgottenClasses.fetch_add(1, std::memory_order_relaxed);
}

// Gives a plug-in the accessors themselves, to call as often as it likes with the parameter. The
// type is required; the other results may be null when they are not wanted.
bool LookupPluginProperty(RuntimeObject* object, const char* name, string* outType,
                          RuntimeCode* outGetter, RuntimeCode* outSetter, uint32_t* outParameter) {
  if (!object || !name) return false;
  if (!VELL_CHECK_AS(outType, "outType")) return false;
  const PropertyInfo* info = CachedProperty(*object->classPtr, name);
  if (!info) return false;
  *outType = string(info->type, kEncodingASCII);
  if (outGetter) *outGetter = info->getter;
  if (outSetter) *outSetter = info->setter;
  if (outParameter) *outParameter = info->parameter;
  // An accessor that was asked for must exist. For a read-only property the call is true when
  // outSetter is null and False when it is given, although the results have been filled in by
  // then.
  return !(outGetter && !info->getter) && !(outSetter && !info->setter);
}

// "IntegerValue" is converted to an Int32 here and to an Int64 in kIntegerRules, so the same name
// keeps large values just through the wider getter.
const GetterRules<int32_t> kIntRules = {
    kNumeric,
    {"() as Integer", "() as Int32"},
    {{{"Value", "IntegerValue", "Int32Value"}, Via<int32_t, int32_t, TryConvertVariantToInt32>},
     {{"ColorValue"}, Via<int32_t, int64_t, TryConvertVariantToColor>},
     {{"OSTypeValue"}, Via<int32_t, uint32_t, TryConvertVariantToOSType>}},
    true};

bool QUIMGetPropValueInt(RuntimeObject* object, const char* name, int32_t* out) {
  return GetNumber<int32_t>(object, name, out, kIntRules);
}

// Leaves answersType off, so "Type" is no special name for this getter.
const GetterRules<uint32_t> kUInt32Rules = {
    kNumeric,
    {"() as UInt32"},
    {{{"Value", "UInt32Value"}, Via<uint32_t, uint32_t, TryConvertVariantToUInt32>},
     {{"OSTypeValue"}, Via<uint32_t, uint32_t, TryConvertVariantToOSType>}}};

bool QUIMGetPropValueUInt32(RuntimeObject* object, const char* name, uint32_t* out) {
  return GetNumber<uint32_t>(object, name, out, kUInt32Rules);
}

// A colour is kept as a UInt32, so the two getters share rules and fallbacks.
bool QUIMGetPropValueColor(RuntimeObject* object, const char* name, uint32_t* out) {
  return QUIMGetPropValueUInt32(object, name, out);
}

const GetterRules<int64_t> kIntegerRules = {
    kNumericAndPtr,
    {"() as Integer", "() as Int64"},
    {{{"Value", "IntegerValue"}, Via<int64_t, int64_t, TryConvertVariantToInt64>},
     {{"ColorValue"}, Via<int64_t, int64_t, TryConvertVariantToColor>},
     {{"OSTypeValue"}, Via<int64_t, uint32_t, TryConvertVariantToOSType>}},
    true};

bool QUIMGetPropValueInteger(RuntimeObject* object, const char* name, int64_t* out) {
  return GetNumber<int64_t>(object, name, out, kIntegerRules);
}

const GetterRules<uint64_t> kUIntegerRules = {
    kUnsignedNumericAndPtr,
    {"() as UInteger", "() as UInt64"},
    {{{"Value", "IntegerValue"}, Via<uint64_t, uint64_t, TryConvertVariantToUInt64>},
     {{"ColorValue"}, Via<uint64_t, int64_t, TryConvertVariantToColor>},
     {{"OSTypeValue"}, Via<uint64_t, uint32_t, TryConvertVariantToOSType>}},
    true};

bool QUIMGetPropValueUInteger(RuntimeObject* object, const char* name, uint64_t* out) {
  return GetNumber<uint64_t>(object, name, out, kUIntegerRules);
}

// Answers "CurrencyValue" with the plain 64-bit number that the conversion gives.
const GetterRules<int64_t> kInt64Rules = {
    kNumericAndPtr,
    {"() as Int64"},
    {{{"Value", "Int64Value"}, Via<int64_t, int64_t, TryConvertVariantToInt64>},
     {{"CurrencyValue"}, Via<int64_t, int64_t, TryConvertVariantToCurrency>}}};

bool QUIMGetPropValueInt64(RuntimeObject* object, const char* name, int64_t* out) {
  return GetNumber<int64_t>(object, name, out, kInt64Rules);
}

const GetterRules<uint64_t> kUInt64Rules = {
    kNumericAndPtr,
    {"() as UInt64"},
    {{{"Value", "UInt64Value"}, Via<uint64_t, uint64_t, TryConvertVariantToUInt64>},
     {{"CurrencyValue"}, Via<uint64_t, int64_t, TryConvertVariantToCurrency>}}};

bool QUIMGetPropValueUInt64(RuntimeObject* object, const char* name, uint64_t* out) {
  return GetNumber<uint64_t>(object, name, out, kUInt64Rules);
}

const GetterRules<uint16_t> kUInt16Rules = {
    kNumeric,
    {"() as UInt16"},
    {{{"Value", "UInt16Value"}, Via<uint16_t, uint32_t, TryConvertVariantToUInt32>}}};

bool QUIMGetPropValueUInt16(RuntimeObject* object, const char* name, uint16_t* out) {
  return GetNumber<uint16_t>(object, name, out, kUInt16Rules);
}

// The Variant is read as an Int32 and then cut to its low 16 bits: 40000 comes out as 40000 -
// 65536 = -25536.
const GetterRules<int16_t> kInt16Rules = {
    kNumeric,
    {"() as Int16", "() as Short"},
    {{{"Value", "Int16Value"}, Via<int16_t, int32_t, TryConvertVariantToInt32>}}};

bool QUIMGetPropValueInt16(RuntimeObject* object, const char* name, int16_t* out) {
  return GetNumber<int16_t>(object, name, out, kInt16Rules);
}

// Also the getter for Booleans: it accepts a Boolean property, and tries a method that returns one
// after those that return a UInt8 or a Byte.
const GetterRules<uint8_t> kUInt8Rules = {
    kNumericAndBoolean,
    {"() as UInt8", "() as Byte", "() as Boolean"},
    {{{"Value", "UInt8Value"}, Via<uint8_t, uint32_t, TryConvertVariantToUInt32>},
     {{"BooleanValue"}, Via<uint8_t, bool, TryConvertVariantToBoolean>}}};

bool QUIMGetPropValueUInt8(RuntimeObject* object, const char* name, uint8_t* out) {
  return GetNumber<uint8_t>(object, name, out, kUInt8Rules);
}

const GetterRules<int8_t> kInt8Rules = {
    kNumeric,
    {"() as Int8"},
    {{{"Value", "Int8Value"}, Via<int8_t, int32_t, TryConvertVariantToInt32>},
     {{"BooleanValue"}, Via<int8_t, bool, TryConvertVariantToBoolean>}}};

bool QUIMGetPropValueInt8(RuntimeObject* object, const char* name, int8_t* out) {
  return GetNumber<int8_t>(object, name, out, kInt8Rules);
}

const GetterRules<int64_t> kCurrencyRules = {
    kNumeric,
    {"() as Currency"},
    {{{"Value", "CurrencyValue"}, Via<int64_t, int64_t, TryConvertVariantToCurrency>}}};

bool QUIMGetPropValueCurrency(RuntimeObject* object, const char* name, int64_t* out) {
  return GetNumber<int64_t>(object, name, out, kCurrencyRules);
}

const GetterRules<double> kDoubleRules = {
    kNumeric,
    {"() as Double"},
    {{{"Value", "DoubleValue"}, Via<double, double, TryConvertVariantToDouble>}}};

bool QUIMGetPropValueDouble(RuntimeObject* object, const char* name, double* out) {
  return GetNumber<double>(object, name, out, kDoubleRules);
}

const GetterRules<float> kSingleRules = {
    kNumeric,
    {"() as Single"},
    {{{"Value", "SingleValue"}, Via<float, float, TryConvertVariantToSingle>}}};

bool QUIMGetPropValueSingle(RuntimeObject* object, const char* name, float* out) {
  return GetNumber<float>(object, name, out, kSingleRules);
}

// A string found through "StringValue" comes with a reference for the caller, as StringOf releases
// it from its local.
const GetterRules<stringStorage*> kStringRules = {
    kStringType, {"() as String"}, {{{"Value", "StringValue"}, StringOf}}};

bool QUIMGetPropValueString(RuntimeObject* object, const char* name, stringStorage** out) {
  return GetReference<stringStorage*>(object, name, out, kStringRules);
}

const GetterRules<void*> kPtrRules = {
    kPtrType, {"() as Ptr"}, {{{"Value", "PtrValue"}, TryConvertVariantToPtr}}};

bool QUIMGetPropValuePtr(RuntimeObject* object, const char* name, void** out) {
  return GetReference<void*>(object, name, out, kPtrRules);
}

const GetterRules<const char*> kCStringRules = {
    kCStringType, {"() as CString"}, {{{"Value", "CStringValue"}, TryConvertVariantToCString}}};

bool QUIMGetPropValueCString(RuntimeObject* object, const char* name, const char** out) {
  return GetReference<const char*>(object, name, out, kCStringRules);
}

const GetterRules<const wchar_t*> kWStringRules = {
    kWStringType, {"() as WString"}, {{{"Value", "WStringValue"}, TryConvertVariantToWString}}};

bool QUIMGetPropValueWString(RuntimeObject* object, const char* name, const wchar_t** out) {
  return GetReference<const wchar_t*>(object, name, out, kWStringRules);
}

const GetterRules<const uint8_t*> kPStringRules = {
    kPStringType, {"() as PString"}, {{{"Value", "PStringValue"}, TryConvertVariantToPString}}};

bool QUIMGetPropValuePString(RuntimeObject* object, const char* name, const uint8_t** out) {
  return GetReference<const uint8_t*>(object, name, out, kPStringRules);
}

// The Variant is converted as a bare address, as in kPtrRules, since the result is handed over as
// a void pointer.
const GetterRules<void*> kCFStringRefRules = {
    kCFStringRefType,
    {"() as CFStringRef"},
    {{{"Value", "CFStringRefValue"}, TryConvertVariantToPtr}}};

bool QUIMGetPropValueCFStringRef(RuntimeObject* object, const char* name, void** out) {
  return GetReference<void*>(object, name, out, kCFStringRefRules);
}

// A Text, an Auto or a value of a type without a name is no object to hand out.
bool QUIMGetPropValueObject(RuntimeObject* object, const char* name, RuntimeObject** out) {
  if (!out) return false;
  if (const PropertyInfo* info = ReadableProperty(object, name)) {
    if (IsOneOf(*info, kNotObjects | kUnnamedObjects)) {
      return false;
    }
    *out =
        CallCode<RuntimeObject*(RuntimeObject*, uint32_t)>(info->getter, object, info->parameter);
    return true;
  }
  return name && GetFallbacks<RuntimeObject*>(
                     object, name, out,
                     {{},
                      {"() as Object"},
                      {{{"Value", "ObjectValue"}, ObjectItself}, {{"DateValue"}, DateOf}}});
}

// Has no Variant names, so just a Text property or a method that returns a Text can answer.
const GetterRules<RuntimeText*> kTextRules = {kTextType, {"() as Text"}, {}};

bool PluginGetPropValueText(RuntimeObject* object, const char* name, RuntimeText** out) {
  return GetReference<RuntimeText*>(object, name, out, kTextRules);
}

// The C++ type of `value` is the type passed to the method, so in these setters it must agree with
// the type named in the declaration, here four bytes for a Color.
bool QUIMSetPropValueColor(RuntimeObject* object, const char* name, uint32_t value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as Color)"});
}
bool QUIMSetPropValueCurrency(RuntimeObject* object, const char* name, int64_t value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as Currency)"});
}
bool QUIMSetPropValueInteger(RuntimeObject* object, const char* name, int64_t value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as Integer)"});
}
bool QUIMSetPropValueUInteger(RuntimeObject* object, const char* name, uint64_t value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as UInteger)"});
}
bool QUIMSetPropValueInt(RuntimeObject* object, const char* name, int32_t value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as Int32)"});
}
bool QUIMSetPropValueUInt32(RuntimeObject* object, const char* name, uint32_t value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as UInt32)"});
}
bool QUIMSetPropValueUInt64(RuntimeObject* object, const char* name, uint64_t value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as UInt64)"});
}
bool QUIMSetPropValueInt64(RuntimeObject* object, const char* name, int64_t value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as Int64)"});
}
bool QUIMSetPropValueUInt16(RuntimeObject* object, const char* name, uint16_t value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as UInt16)"});
}
bool QUIMSetPropValueInt16(RuntimeObject* object, const char* name, int16_t value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as Int16)"});
}
// The one setter that may write a Boolean property. The methods are tried with the raw byte first,
// and just the Boolean one gets it reduced to 0 or 1.
bool QUIMSetPropValueBoolean(RuntimeObject* object, const char* name, uint8_t value) {
  return SetNumber(
      object, name, value, kBooleanSetters,
      {"(assigns foo as UInt8)", "(assigns foo as Byte)", {"(assigns foo as Boolean)", true}});
}
bool QUIMSetPropValueInt8(RuntimeObject* object, const char* name, int8_t value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as Int8)"});
}
bool QUIMSetPropValueSingle(RuntimeObject* object, const char* name, float value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as Single)"});
}
bool QUIMSetPropValueDouble(RuntimeObject* object, const char* name, double value) {
  return SetNumber(object, name, value, kNumericSetters, {"(assigns foo as Double)"});
}
// This setter and those after it for addresses and Text accept exactly one property type each,
// since the value is not converted.
bool QUIMSetPropValueString(RuntimeObject* object, const char* name, stringStorage* value) {
  return SetReference(object, name, value, kStringType);
}
bool QUIMSetPropValuePtr(RuntimeObject* object, const char* name, void* value) {
  return SetReference(object, name, value, kPtrType);
}
bool QUIMSetPropValueCString(RuntimeObject* object, const char* name, const char* value) {
  return SetReference(object, name, value, kCStringType);
}
bool QUIMSetPropValueWString(RuntimeObject* object, const char* name, const wchar_t* value) {
  return SetReference(object, name, value, kWStringType);
}
bool QUIMSetPropValuePString(RuntimeObject* object, const char* name, const uint8_t* value) {
  return SetReference(object, name, value, kPStringType);
}
bool QUIMSetPropValueCFStringRef(RuntimeObject* object, const char* name, void* value) {
  return SetReference(object, name, value, kCFStringRefType);
}
bool PluginSetPropValueText(RuntimeObject* object, const char* name, RuntimeText* value) {
  return SetReference(object, name, value, kTextType);
}

// Nil may be assigned whatever the property's class, which clears it. Another value must pass
// Accepts, because the setter is called with a bare object pointer that says nothing of the class
// expected.
bool QUIMSetPropValueObject(RuntimeObject* object, const char* name, RuntimeObject* value) {
  const PropertyInfo* info = WritableProperty(object, name);
  if (!info || IsOneOf(*info, kNotObjectSetters) || info->type.empty()) return false;
  if (value && !Accepts(info->type, value)) return false;
  CallCode<void(RuntimeObject*, uint32_t, RuntimeObject*)>(info->setter, object, info->parameter,
                                                           value);
  return true;
}

}  // namespace vell
