// The hashes of Variants. Applications can read them, so the formulas are fixed.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#include <utility>

#include "base/bytes.h"
#include "base/check.h"
#include "core/exception/raise.h"
#include "core/object/code.h"
#include "core/text/text_compare.h"
#include "values/variant/boxes.h"
#include "values/variant/variant.h"
#include "values/variant/variant_dates.h"
#include "vell/variant_boxes.h"

using namespace vell;

namespace {

using HashMethod = int64_t(RuntimeObject*);

constinit ClassDefinition sHashable("_Hashable");

// The first word with its halves swapped, XOR every further whole word. Missing bytes of the first
// word count as zero.
uint32_t HashBytesAsWords(const void* data, size_t count) {
  constexpr size_t kWord = sizeof(uint32_t);
  const auto* const bytes = static_cast<const uint8_t*>(data);
  uint32_t first = 0;
  std::memcpy(&first, bytes, std::min(count, kWord));
  uint32_t hash = std::rotl(first, 16);
  for (size_t offset = kWord; offset + kWord <= count; offset += kWord) {
    hash ^= LoadUnaligned<uint32_t>(bytes + offset);
  }
  return hash;
}

template <typename T>
uint32_t HashValue(T value) {
  return HashBytesAsWords(&value, sizeof value);
}

constexpr uint32_t kStringHashFactor = 31;

// ASCIIToUpper of each byte of a word: only 'a' to 'z' change, and each of them by clearing 0x20.
constexpr uint64_t UpperCaseASCIIWord(uint64_t word) {
  constexpr uint64_t kEachByte = 0x0101010101010101;
  const uint64_t low7 = word & 0x7F * kEachByte;
  const uint64_t fromA = low7 + (0x80 - 'a') * kEachByte;      // Top bit set from 'a' on.
  const uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kEachByte;  // Top bit set after 'z'.
  const uint64_t lower = fromA & ~pastZ & ~word & 0x80 * kEachByte;
  return word ^ (lower >> 2);  // 0x80 becomes 0x20.
}

// The factor's powers from the 0th to the 8th.
constexpr std::array<uint32_t, 9> kPowers = [] {
  std::array<uint32_t, 9> powers{};
  uint32_t power = 1;
  for (uint32_t& each : powers) each = std::exchange(power, power * kStringHashFactor);
  return powers;
}();

// The hash of a word's eight bytes in their order, the first at the bottom. Neighbouring bytes are
// combined into pairs, and pairs into fours, in lanes wide enough that none carries into the next;
// only the last step, for the two fours, wraps around as the byte after byte formula does.
constexpr uint32_t HashOfWord(uint64_t word) {
  static_assert(std::endian::native == std::endian::little,
                "the first byte is loaded at the bottom");
  constexpr uint64_t kLowBytes = 0x00FF00FF00FF00FF;
  constexpr uint64_t kLowPairs = 0x0000FFFF0000FFFF;
  const uint64_t pairs = (word & kLowBytes) * kPowers[1] + (word >> 8 & kLowBytes);
  const uint64_t fours = (pairs & kLowPairs) * kPowers[2] + (pairs >> 16 & kLowPairs);
  return static_cast<uint32_t>(fours) * kPowers[4] + static_cast<uint32_t>(fours >> 32);
}

// Each byte in turn, upper-cased, is added to 31 times the hash so far. A word at a time, which
// needs no chain of one multiplication after another. The 32 bits of the hash are signed.
int64_t HashString(const string& text) {
  const std::string_view bytes = text.View();
  constexpr size_t kWord = sizeof(uint64_t);
  uint32_t hash = 0;
  if (bytes.size() < kWord) {
    for (const char byte : bytes) {
      hash = hash * kStringHashFactor + ASCIIToUpper(static_cast<uint8_t>(byte));
    }
    return static_cast<int32_t>(hash);
  }
  // The bytes that do not fill a whole word come first, shifted to the top end of the first word
  // with zeros before them, which add nothing. Whole words follow.
  size_t offset = (bytes.size() - 1) % kWord + 1;
  hash =
      HashOfWord(UpperCaseASCIIWord(LoadUnaligned<uint64_t>(bytes.data()) << 8 * (kWord - offset)));
  for (; offset < bytes.size(); offset += kWord) {
    const uint64_t word = LoadUnaligned<uint64_t>(bytes.data() + offset);
    hash = hash * kPowers[kWord] + HashOfWord(UpperCaseASCIIWord(word));
  }
  return static_cast<int32_t>(hash);
}

// The hash of what an entry point's box holds. Nil raises NilObjectException and gives 0.
template <typename BoxType, typename Hash>
int64_t HashOfBox(RuntimeObject* box, Hash hash) {
  const BoxType* record = RecordOrRaise<BoxType>(box);
  return record ? hash(record->value) : 0;
}

template <typename BoxType>
int64_t HashOfBox(RuntimeObject* box) {
  return HashOfBox<BoxType>(box, [](auto value) { return HashValue(value); });
}

HashMethod* FindHashMethod(const RuntimeClass& record) {
  const RuntimeClass* const hashable = sHashable.Resolve();
  if (!VELL_CHECK_AS(hashable, "sHashableInterface")) return nullptr;
  VELL_CHECK_AS(IsInterface(*hashable), "sHashableInterface->flags & RuntimeClass::kInterfaceFlag");
  const RuntimeInterface* const entry = FindInterface(record, hashable);
  if (!entry || !VELL_CHECK_AS(entry->methodCount == 1, "impl.methods.count == 1")) return nullptr;
  return CodeAs<HashMethod>(entry->methodTable[0]);
}

// Any value but Nil and a String box.
[[gnu::noinline]] int64_t HashOfOtherValue(RuntimeObject* value) {
  if (HashMethod* const hash = FindHashMethod(*value->classPtr)) return hash(value);
  if (const std::optional<double> seconds = DateSeconds(value)) return HashValue(*seconds);
  return HashValue(reinterpret_cast<uintptr_t>(value));
}

}  // namespace

int64_t VariantHash(RuntimeObject* value) {
  if (!value) return 0;
  // The keys of most dictionaries: the String box's own method, without looking for it.
  if (value->classPtr == StringBoxClass.Class()) return HashString(Unbox<StringObject>(value));
  return HashOfOtherValue(value);
}

int64_t Int32ObjectHash(RuntimeObject* box) { return HashOfBox<Int32Object>(box); }
int64_t UInt32ObjectHash(RuntimeObject* box) { return HashOfBox<UInt32Object>(box); }
int64_t Int64ObjectHash(RuntimeObject* box) { return HashOfBox<Int64Object>(box); }
int64_t UInt64ObjectHash(RuntimeObject* box) { return HashOfBox<UInt64Object>(box); }
int64_t SingleObjectHash(RuntimeObject* box) { return HashOfBox<SingleObject>(box); }
int64_t DoubleObjectHash(RuntimeObject* box) { return HashOfBox<DoubleObject>(box); }
int64_t CurrencyObjectHash(RuntimeObject* box) { return HashOfBox<CurrencyObject>(box); }
int64_t ColorObjectHash(RuntimeObject* box) { return HashOfBox<ColorObject>(box); }
int64_t OSTypeObjectHash(RuntimeObject* box) { return HashOfBox<OSTypeObject>(box); }
int64_t PtrObjectHash(RuntimeObject* box) { return HashOfBox<PtrObject>(box); }
int64_t WindowPtrObjectHash(RuntimeObject* box) { return HashOfBox<WindowPtrObject>(box); }
int64_t BooleanObjectHash(RuntimeObject* box) {
  return HashOfBox<BooleanObject>(box, [](bool value) { return value; });
}
int64_t StringObjectHash(RuntimeObject* box) { return HashOfBox<StringObject>(box, HashString); }
int64_t TextObjectHash(RuntimeObject* box) { return HashOfBox<TextObject>(box, TextHash); }

int64_t StructureObjectHash(RuntimeObject* box) {
  return VELL_CHECK_AS(box, "v") ? HashString(Unbox<StructureObject>(box)) : 0;
}

int64_t CStringObjectHash(RuntimeObject* box) {
  return HashOfBox<CStringObject>(
      box, [](const char* text) { return text ? HashBytesAsWords(text, std::strlen(text)) : 0; });
}

int64_t WStringObjectHash(RuntimeObject* box) {
  return HashOfBox<WStringObject>(box, [](const wchar_t* text) {
    return text ? HashBytesAsWords(text, std::wstring_view(text).size() * sizeof(wchar_t)) : 0;
  });
}

int64_t PStringObjectHash(RuntimeObject* box) {
  return HashOfBox<PStringObject>(
      box, [](const uint8_t* text) { return text ? HashBytesAsWords(text, text[0] + 1U) : 0; });
}

int64_t CFStringRefObjectHash(RuntimeObject* box) {
  if (RecordOrRaise<CFStringRefObject>(box))
    RaiseFrameworkException(UnsupportedFormatExceptionClass);
  return 0;
}
