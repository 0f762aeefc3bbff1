// The entry points of the classic Dictionary.

#include "base/saturate.h"
#include "core/exception/raise.h"
#include "values/array/array.h"
#include "values/dictionary/dictionary.h"

using namespace vell;

namespace {

using Column = ObjectHandle Dictionary::Entry::*;

// Nothing, with an exception pending or a check failed, when the key could not be looked for.
std::optional<KeyPlace> Find(Dictionary* dictionary, RuntimeObject* key, ObjectHandle& hold) {
  return dictionary ? dictionary->Find(key, hold) : std::nullopt;
}

RuntimeObject* CellAt(RuntimeObject* self, int64_t index, Column column) {
  Dictionary* const dictionary = DictionaryClass.GetData(self);
  if (!dictionary) return nullptr;
  // A negative index turns into a huge one in the cast, so the one comparison with the count in
  // EntryAt covers both ends.
  if (const Dictionary::Entry* const entry = dictionary->EntryAt(static_cast<size_t>(index))) {
    return (entry->*column).Retain();
  }
  RaiseOutOfBoundsException();
  return nullptr;
}

RuntimeArray* ColumnAsArray(RuntimeObject* self, Column column) {
  Dictionary* const dictionary = DictionaryClass.GetData(self);
  if (!dictionary) return nullptr;
  const auto count = Saturate<int32_t>(dictionary->Count());
  // The last argument is the highest index, not the count: 3 pairs ask for 2, and an empty
  // Dictionary for -1.
  RuntimeArray* const array = CreateArray(1, kArrayOfObject, count - 1);
  // The element count is compared as well, since an array that was created need not have all its
  // elements.
  if (!array || ElementCountOf(array) != count) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
    return array;
  }
  for (int32_t index = 0; index < count; ++index) {
    const Dictionary::Entry* const entry = dictionary->EntryAt(static_cast<size_t>(index));
    RuntimeDirectWriteObjectArray(array, index, (entry->*column).Get());
  }
  return array;
}

}  // namespace

// Emptying is also what gives a new Dictionary its 61 bins, which would otherwise be reported as 0
// until the first Set.
void dictionaryConstructor(RuntimeObject* self) { dictionaryRemoveAll(self); }

void dictionaryDestructor(RuntimeObject* self) {
  // Close hands the pairs to Release, which flattens a chain of Dictionaries that hold each other.
  // Left to the destructors of the members, each link would go one level deeper into the stack.
  if (Dictionary* const dictionary = DictionaryClass.GetData(self)) dictionary->Close();
}

int64_t dictionaryCount(RuntimeObject* self) {
  const Dictionary* const dictionary = DictionaryClass.GetData(self);
  return dictionary ? static_cast<int64_t>(dictionary->Count()) : 0;
}

int64_t dictionaryGetBins(RuntimeObject* self) {
  const Dictionary* const dictionary = DictionaryClass.GetData(self);
  return dictionary ? static_cast<int64_t>(dictionary->BinCount()) : 0;
}

void dictionarySetBins(RuntimeObject* self, uint32_t, int64_t count) {
  Dictionary* const dictionary = DictionaryClass.GetData(self);
  // With hashed keys, 2147483648 is refused, being one above the largest int32_t. With ordered
  // keys no count is refused, and none has an effect.
  if (dictionary && !dictionary->SetBinCount(count)) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
  }
}

bool dictionaryHasKey(RuntimeObject* self, RuntimeObject* key) {
  Dictionary* const dictionary = DictionaryClass.GetData(self);
  ObjectHandle hold;
  const std::optional<KeyPlace> place = Find(dictionary, key, hold);
  // False can also mean that the search failed, with its exception pending.
  return place && place->found;
}

RuntimeObject* dictionaryValueGetter(RuntimeObject* self, RuntimeObject* key) {
  Dictionary* const dictionary = DictionaryClass.GetData(self);
  // Must live until the value is retained: the key's hash method or the comparison may drop the
  // last other reference to the Dictionary.
  ObjectHandle hold;
  const std::optional<KeyPlace> place = Find(dictionary, key, hold);
  // Without a place the key is not known to be missing, so KeyNotFoundException would be the wrong
  // answer here.
  if (!place) return nullptr;
  // The caller needs a reference of its own, as the pair's may go with the next change.
  if (place->found) return dictionary->EntryAt(place->index)->value.Retain();
  RaiseFrameworkException(KeyNotFoundExceptionClass);
  return nullptr;
}

void dictionaryValueSetter(RuntimeObject* self, RuntimeObject* key, RuntimeObject* value) {
  Dictionary* const dictionary = DictionaryClass.GetData(self);
  ObjectHandle hold;
  if (dictionary) dictionary->Set(key, value, hold);
}

RuntimeObject* DictionaryLookup(RuntimeObject* self, RuntimeObject* key,
                                RuntimeObject* defaultValue) {
  Dictionary* const dictionary = DictionaryClass.GetData(self);
  ObjectHandle hold;
  const std::optional<KeyPlace> place = Find(dictionary, key, hold);
  // A failed search gives null and not the default, which is kept for a key that was looked for
  // and is missing.
  if (!place) return nullptr;
  if (place->found) return dictionary->EntryAt(place->index)->value.Retain();
  return RuntimeLockObject(defaultValue);
}

void dictionaryRemove(RuntimeObject* self, RuntimeObject* key) {
  Dictionary* const dictionary = DictionaryClass.GetData(self);
  ObjectHandle hold;
  const std::optional<KeyPlace> place = Find(dictionary, key, hold);
  if (!place) return;
  if (!place->found) return RaiseFrameworkException(KeyNotFoundExceptionClass);
  // The index holds only until the next change, so it is used right after the search.
  dictionary->RemoveAt(place->index);
}

void dictionaryRemoveAll(RuntimeObject* self) {
  if (Dictionary* const dictionary = DictionaryClass.GetData(self)) dictionary->RemoveAll();
}

RuntimeObject* dictionaryKey(RuntimeObject* self, int64_t index) {
  return CellAt(self, index, &Dictionary::Entry::key);
}

RuntimeObject* dictionaryValueByIndex(RuntimeObject* self, int64_t index) {
  return CellAt(self, index, &Dictionary::Entry::value);
}

RuntimeArray* dictionaryKeys(RuntimeObject* self) {
  return ColumnAsArray(self, &Dictionary::Entry::key);
}

RuntimeArray* dictionaryValues(RuntimeObject* self) {
  return ColumnAsArray(self, &Dictionary::Entry::value);
}

void DictionaryKeyComparisonSetter(RuntimeObject* self, RuntimeObject* delegate) {
  Dictionary* const dictionary = DictionaryClass.GetData(self);
  // A null delegate is ignored, so a Dictionary that has a key comparison cannot go back to
  // hashing.
  if (!dictionary || !delegate) return;
  // The new comparison puts the pairs in its order.
  const ObjectHandle hold(self);
  // SetKeyComparison does not hold the Dictionary itself, as Find does, although the comparison
  // that it runs may drop the last reference. Hence the handle above.
  dictionary->SetKeyComparison(delegate);
}
