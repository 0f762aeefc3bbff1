#include "values/dictionary/vell_dictionary.h"

#include <cmath>
#include <optional>
#include <utility>

#include "base/check.h"
#include "base/three_way.h"
#include "core/encoding/character_tables.h"
#include "core/exception/raise.h"
#include "core/object/event.h"
#include "core/string/string.h"
#include "core/text/text_compare.h"
#include "core/text/text_string.h"
#include "vell/auto.h"

namespace vell {

ClassDecl<DictionaryData> VellDictionaryClass("Vell.Core.Dictionary");

namespace {

struct DictionaryIteratorData : RuntimeObject {
  Handle<DictionaryData> dictionary;
  uint64_t mutations = 0;  // Those of the dictionary when the iterator was made.
  size_t steps = 0;        // 0 before the first entry, and one more than the count after the last.
};

struct DictionaryEntryData : RuntimeObject {
  Pair<AutoRef> pair;
};

ClassDecl<DictionaryIteratorData> DictionaryIteratorClass("Vell.Core._DictionaryIterator");
ClassDecl<DictionaryEntryData> DictionaryEntryClass("Vell.Core.DictionaryEntry");

const Event<int64_t(RuntimeAuto, RuntimeAuto)> kCompareKeys(VellDictionaryClass, "CompareKeys");

DictionaryData* DataOf(RuntimeObject* dict) {
  return VELL_CHECK(dict != nullptr) ? VellDictionaryClass.GetData(dict) : nullptr;
}

RuntimeObject* OwnerOfOrder(DictionaryData& data) {
  return data.orderedBy ? data.orderedBy.Get() : &data;
}

// Of kinds that RuntimeCompareAuto compares with each other, the lowest; any other kind stands
// alone. The string kinds other than Text and String stand alone too: it compares them with a
// String by their characters but with a Text, and a CString with a WString, by their addresses, so
// that among Texts and Strings they would have no one place. Texts and Strings stand apart as well,
// each in an order of its own (see FindEqualKeyOfOtherKind).
AutoTypes KindFamily(AutoTypes type) { return IsNumber(type) ? AutoTypes::Int8 : type; }

// RuntimeCompareAuto brings a signed and an unsigned integer to one width and sign, under which a
// negative number equals a large unsigned one, and the order runs in a circle (-1 before 5, 5
// before 2^31, 2^31 before -1). The dictionary compares them by value.
std::optional<int32_t> CompareMixedIntegers(RuntimeAuto a, AutoTypes kindA, RuntimeAuto b,
                                            AutoTypes kindB) {
  auto compare = [](int64_t signedValue, uint64_t unsignedValue) {
    if (signedValue < 0) return -1;
    return CompareThreeWay(static_cast<uint64_t>(signedValue), unsignedValue);
  };
  if (IsSignedInteger(kindA) && IsUnsignedInteger(kindB)) {
    return compare(AutoSignedValue(a), AutoUnsignedValue(b));
  }
  if (IsUnsignedInteger(kindA) && IsSignedInteger(kindB)) {
    return -compare(AutoSignedValue(b), AutoUnsignedValue(a));
  }
  return std::nullopt;
}

// RuntimeCompareAuto compares two Strings of one encoding by their bytes, and two of different
// encodings by their characters. In Windows Latin 1 the euro sign (0x80) comes before 0xFF, though
// as characters it comes after U+0151, which comes after U+00FF: the order would run in a circle,
// in which stored keys are lost. Strings are ordered by their characters, as UTF-8 with ASCII case
// ignored, and only those that are alike as such are left to RuntimeCompareAuto.
int32_t CompareStringKeys(RuntimeAuto a, RuntimeAuto b) {
  const string charactersA = string(AutoStringValue(a)).ToUTF8();
  const string charactersB = string(AutoStringValue(b)).ToUTF8();
  if (const int32_t byCharacters =
          CompareIgnoringASCIICase(charactersA.View(), charactersB.View(), kEncodingUTF8)) {
    return byCharacters;
  }
  return RuntimeCompareAuto(a, b);
}

bool IsNaN(RuntimeAuto value, AutoTypes type) {
  return (type == AutoTypes::Double || type == AutoTypes::Single) &&
         std::isnan(AutoDoubleValue(value));
}

}  // namespace

int32_t CompareKeysByDefault(RuntimeAuto a, RuntimeAuto b) {
  if (a == kNilAuto || b == kNilAuto) return RuntimeCompareAuto(a, b);
  const AutoTypes kindA = AutoTypeCodeOf(a);
  const AutoTypes kindB = AutoTypeCodeOf(b);
  if (kindA == AutoTypes::Text && kindB == AutoTypes::Text) {
    return TextCompareAsKeys(AutoTextValue(a), AutoTextValue(b));
  }
  if (const int32_t byKind = CompareThreeWay(KindFamily(kindA), KindFamily(kindB))) return byKind;
  if (kindA == AutoTypes::String && kindB == AutoTypes::String) return CompareStringKeys(a, b);
  // RuntimeCompareAuto finds a NaN equal to every number, whose value it would then take. It is a
  // key of its own, after all the numbers.
  const bool isNaNA = IsNaN(a, kindA);
  const bool isNaNB = IsNaN(b, kindB);
  if (isNaNA || isNaNB) return CompareThreeWay(isNaNA, isNaNB);
  if (const std::optional<int32_t> byValue = CompareMixedIntegers(a, kindA, b, kindB)) {
    return *byValue;
  }
  return RuntimeCompareAuto(a, b);
}

namespace {

bool IsBeforeByDefault(RuntimeAuto a, RuntimeAuto b) { return CompareKeysByDefault(a, b) < 0; }

// RuntimeCompareAuto orders two Texts by collation, but a Text beside a String, and two Strings, by
// their bytes with ASCII case ignored. The two orders disagree ("~" comes before "a" in one and
// after it in the other), so that in one sequence keys would be passed over and added twice. Texts
// and Strings are therefore kept apart, each in its own order, and a key of either kind that is not
// among its own looks for an equal key of the other kind: one that RuntimeCompareAuto, comparing
// both as Strings, finds equal to it.
std::optional<KeyPlace> FindEqualKeyOfOtherKind(const DictionaryData& data, RuntimeAuto key) {
  const AutoTypes kind = AutoTypeCodeOf(key);
  if (kind != AutoTypes::Text && kind != AutoTypes::String) return std::nullopt;
  const AutoRef twin = AutoRef::Adopt(
      kind == AutoTypes::Text
          ? RuntimeCreateAutoFromString(AdoptString(RuntimeConvertAutoToString(key)).Get())
          : RuntimeCreateAutoFromText(TextFromString(string(AutoStringValue(key))).Get()));
  const std::optional<KeyPlace> place = data.pairs.Search(twin.Get(), IsBeforeByDefault);
  // Texts that collate as one key can still differ as Strings ("É" and "é").
  if (!place || !place->found ||
      RuntimeCompareAuto(data.pairs.At(place->index).key.Get(), key) != 0) {
    return std::nullopt;
  }
  return place;
}

// Nothing, with an exception pending or a check failed, when the key could not be looked for.
//
// The CompareKeys handler may let go of the last reference to the dictionary, so the entry points
// that look for a key hold it until they return.
std::optional<KeyPlace> Find(DictionaryData* data, RuntimeAuto key) {
  if (!data) return std::nullopt;
  RuntimeObject* const owner = OwnerOfOrder(*data);
  const auto handler = kCompareKeys.Find(owner);
  if (!handler) {
    const std::optional<KeyPlace> place = data->pairs.Search(key, IsBeforeByDefault);
    if (!place || place->found) return place;
    return FindEqualKeyOfOtherKind(*data, key).value_or(*place);
  }
  const SearchGuard guard(data->mutations);
  return data->pairs.Search(key, [&](RuntimeAuto a, RuntimeAuto b) -> std::optional<bool> {
    // The handler may remove a stored key from the dictionary, and go on using it.
    const AutoRef heldA(a);
    const AutoRef heldB(b);
    const bool isLess = handler(owner, a, b) < 0;
    if (!guard.CanGoOn()) return std::nullopt;
    return isLess;
  });
}

const Pair<AutoRef>* PairAt(RuntimeObject* dict, int64_t index) {
  const DictionaryData* const data = VellDictionaryClass.GetDataIfInstance(dict);
  const auto position = static_cast<size_t>(index);
  return data && position < data->pairs.Count() ? &data->pairs.At(position) : nullptr;
}

std::nullptr_t RaiseIteratorException(const TextHandle& reason) {
  RaiseFrameworkException(FrameworkIteratorExceptionClass, reason);
  return nullptr;
}

// Null, with an exception pending or a check failed, unless the iterator can still be used.
DictionaryIteratorData* ValidIterator(RuntimeObject* iter) {
  auto* const data = VELL_CHECK(iter != nullptr) ? DictionaryIteratorClass.GetData(iter) : nullptr;
  if (!data || !VELL_CHECK_AS(data->dictionary, "dict != nullptr")) return nullptr;
  if (data->mutations == data->dictionary->mutations) return data;
  return RaiseIteratorException("Dictationary was mutated while iterating over it");
}

}  // namespace

RuntimeAuto Debugger_DictionaryKeyByIndex(RuntimeObject* dict, int64_t index) {
  const Pair<AutoRef>* const pair = PairAt(dict, index);
  return pair ? pair->key.Retain() : kNilAuto;
}

RuntimeAuto Debugger_DictionaryValueByIndex(RuntimeObject* dict, int64_t index) {
  const Pair<AutoRef>* const pair = PairAt(dict, index);
  return pair ? pair->value.Retain() : kNilAuto;
}

}  // namespace vell

using namespace vell;

int64_t Vell_DictionaryCount(RuntimeObject* dict) {
  const DictionaryData* const data = DataOf(dict);
  return data ? static_cast<int64_t>(data->pairs.Count()) : 0;
}

bool Vell_DictionaryContainsKey(RuntimeObject* dict, RuntimeAuto key) {
  const ObjectHandle hold(dict);
  const std::optional<KeyPlace> place = Find(DataOf(dict), key);
  return place && place->found;
}

RuntimeAuto Vell_DictionaryValueForKey(RuntimeObject* dict, RuntimeAuto key) {
  const ObjectHandle hold(dict);
  DictionaryData* const data = DataOf(dict);
  const std::optional<KeyPlace> place = Find(data, key);
  if (!place) return kNilAuto;
  if (place->found) return data->pairs.At(place->index).value.Retain();
  RaiseFrameworkException(KeyNotFoundExceptionClass);
  return kNilAuto;
}

RuntimeAuto Vell_DictionaryLookup(RuntimeObject* dict, RuntimeAuto key, RuntimeAuto defaultValue) {
  const ObjectHandle hold(dict);
  DictionaryData* const data = DataOf(dict);
  const std::optional<KeyPlace> place = Find(data, key);
  if (!place) return kNilAuto;
  if (place->found) return data->pairs.At(place->index).value.Retain();
  return AutoRef(defaultValue).Release();
}

void Vell_DictionarySetValueForKey(RuntimeObject* dict, RuntimeAuto key, RuntimeAuto value) {
  const ObjectHandle hold(dict);
  DictionaryData* const data = DataOf(dict);
  const std::optional<KeyPlace> place = Find(data, key);
  if (!place) return;
  ++data->mutations;
  if (!data->pairs.Put(*place, {AutoRef(key), AutoRef(value)})) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
  }
}

void Vell_DictionaryRemoveByKey(RuntimeObject* dict, RuntimeAuto key) {
  const ObjectHandle hold(dict);
  DictionaryData* const data = DataOf(dict);
  const std::optional<KeyPlace> place = Find(data, key);
  if (!place) return;
  if (!place->found) return RaiseFrameworkException(KeyNotFoundExceptionClass);
  ++data->mutations;
  const Pair<AutoRef> removed = data->pairs.Take(place->index);
}

void Vell_DictionaryRemoveAll(RuntimeObject* dict) {
  DictionaryData* const data = DataOf(dict);
  if (!data) return;
  ++data->mutations;
  const OrderedPairs<AutoRef> removed = std::exchange(data->pairs, {});
}

RuntimeObject* Vell_DictionaryClone(RuntimeObject* dict) {
  DictionaryData* const source = DataOf(dict);
  ObjectHandle clone = source ? VellDictionaryClass.NewInstance() : nullptr;
  if (!clone) return nullptr;
  DictionaryData& data = *VellDictionaryClass.GetData(clone);
  const bool copied = RaisingIfOutOfMemory([&] {
    data.pairs = OrderedPairs(source->pairs);
    return true;
  });
  if (!copied) return nullptr;
  RuntimeObject* const owner = OwnerOfOrder(*source);
  if (kCompareKeys.IsHandled(owner)) data.orderedBy = ObjectHandle(owner);
  return clone.Release();
}

RuntimeObject* Vell_DictionaryGetIterator(RuntimeObject* dict) {
  DictionaryData* const source = DataOf(dict);
  ObjectHandle iterator = source ? DictionaryIteratorClass.NewInstance() : nullptr;
  if (!iterator) return nullptr;
  DictionaryIteratorData& data = *DictionaryIteratorClass.GetData(iterator);
  data.dictionary = Handle<DictionaryData>(source);
  data.mutations = source->mutations;
  return iterator.Release();
}

bool Vell_DictionaryIteratorMoveNext(RuntimeObject* iter) {
  DictionaryIteratorData* const data = ValidIterator(iter);
  if (!data) return false;
  const size_t count = data->dictionary->pairs.Count();
  if (data->steps <= count) ++data->steps;
  return data->steps <= count;
}

RuntimeObject* Vell_DictionaryIteratorValue(RuntimeObject* iter) {
  const DictionaryIteratorData* const data = ValidIterator(iter);
  if (!data) return nullptr;
  const OrderedPairs<AutoRef>& pairs = data->dictionary->pairs;
  if (data->steps == 0) return RaiseIteratorException("Iterator has not had an initial MoveNext");
  if (data->steps > pairs.Count()) {
    return RaiseIteratorException("Iterator is at the end of its content");
  }
  ObjectHandle entry = DictionaryEntryClass.NewInstance();
  if (entry) DictionaryEntryClass.GetData(entry)->pair = pairs.At(data->steps - 1);
  return entry.Release();
}

RuntimeAuto Vell_DictionaryEntryKey(RuntimeObject* entry) {
  const DictionaryEntryData* const data = DictionaryEntryClass.GetData(entry);
  return data ? data->pair.key.Retain() : kNilAuto;
}

RuntimeAuto Vell_DictionaryEntryValue(RuntimeObject* entry) {
  const DictionaryEntryData* const data = DictionaryEntryClass.GetData(entry);
  return data ? data->pair.value.Retain() : kNilAuto;
}
