// The hashes of Variants. Applications can read them, so the formulas are fixed.

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string_view>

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

// The factor's powers from the 7th down to the 0th, for the bytes of a word in their order.
constexpr std::array<uint32_t, 8> kWordFactors = [] {
  std::array<uint32_t, 8> factors{};
  uint32_t power = 1;
  for (size_t i = factors.size(); i-- > 0; power *= kStringHashFactor) factors[i] = power;
  return factors;
}();

// Hashes the bytes of a word in their order, as many as `count`, which stand at its top end.
uint32_t AddWordToHash(uint32_t hash, uint64_t word, size_t count) {
  word = UpperCaseASCIIWord(word);
  // The factor to the power `count`: that of the byte just before the first.
  hash *= count == kWordFactors.size() ? kWordFactors[0] * kStringHashFactor
                                       : kWordFactors[kWordFactors.size() - 1 - count];
#pragma GCC unroll 8
  for (size_t i = 0; i < kWordFactors.size(); ++i) {
    hash += static_cast<uint8_t>(word >> 8 * i) * kWordFactors[i];
  }
  return hash;
}

// Each byte in turn, upper-cased, is added to 31 times the hash so far. A word at a time, which
// needs no chain of one multiplication after another.
int32_t HashString(const string& text) {
  const std::string_view bytes = text.View();
  constexpr size_t kWord = sizeof(uint64_t);
  uint32_t hash = 0;
  if (bytes.size() < kWord) {
    for (const char byte : bytes) {
      hash = hash * kStringHashFactor + ASCIIToUpper(static_cast<uint8_t>(byte));
    }
    return static_cast<int32_t>(hash);
  }
  size_t offset = 0;
  for (; offset + kWord <= bytes.size(); offset += kWord) {
    hash = AddWordToHash(hash, LoadUnaligned<uint64_t>(bytes.data() + offset), kWord);
  }
  if (const size_t rest = bytes.size() - offset) {
    // The last word of the text ends with the bytes still to come; those before them are cleared.
    const uint64_t last = LoadUnaligned<uint64_t>(bytes.data() + bytes.size() - kWord);
    hash = AddWordToHash(hash, last & ~uint64_t{0} << 8 * (kWord - rest), rest);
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

}  // namespace

int64_t VariantHash(RuntimeObject* value) {
  if (!value) return 0;
  // The keys of most dictionaries: the String box's own method, without looking for it.
  if (value->classPtr == StringBoxClass.Class()) return HashString(Unbox<StringObject>(value));
  if (HashMethod* const hash = FindHashMethod(*value->classPtr)) return hash(value);
  if (const std::optional<double> seconds = DateSeconds(value)) return HashValue(*seconds);
  return HashValue(reinterpret_cast<uintptr_t>(value));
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
