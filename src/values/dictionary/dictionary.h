#pragma once

#include <cstdint>
#include <optional>

#include "core/exception/raise.h"
#include "core/object/class_decl.h"
#include "values/dictionary/hashed_pairs.h"
#include "values/dictionary/ordered_pairs.h"
#include "values/variant/boxes.h"
#include "vell/dictionary.h"
#include "vell/variant.h"

namespace vell {

// The classic Dictionary. Its keys are hashed until it is given a key comparison, and ordered by
// that from then on.
//
// Each change is finished before anything is released: a destructor may use this Dictionary.
class Dictionary : public RuntimeObject {
 public:
  using Entry = Pair<ObjectHandle>;
  // Gives 0 for two keys of one hash that are the same key.
  using KeyEquals = int32_t (*)(RuntimeObject* a, RuntimeObject* b);

  bool HashKeys() const { return !mKeyComparison; }
  size_t Count() const { return HashKeys() ? mHashed.Count() : mOrdered.Count(); }
  // Null past the end. Valid until the next change.
  Entry* EntryAt(size_t index) {
    if (index >= Count()) return nullptr;
    return HashKeys() ? &mHashed.At(index) : &mOrdered.At(index);
  }

  // Nothing, with an exception pending, when the keys could not be hashed or compared.
  //
  // A key comparison, and the hash method of a key's class, are the application's code, which may
  // let go of the last reference to this Dictionary. Before the search runs any, it holds the
  // Dictionary in `hold`, for the caller to keep until it is done with it. Strings, the keys of
  // most dictionaries, are hashed and compared without.
  std::optional<KeyPlace> Find(RuntimeObject* key, ObjectHandle& hold) {
    if (!HashKeys()) return FindOrdered(key, hold);
    const std::optional<uint64_t> hash = HashOf(key, hold);
    return hash ? FindHashed(key, *hash, hold) : std::nullopt;
  }

  // A new pair makes references of its own to a key and a value that are lent, and takes over those
  // of handles. `hold` is Find's.
  void Set(RuntimeObject* key, RuntimeObject* value, ObjectHandle& hold);
  void Set(ObjectHandle key, ObjectHandle value, ObjectHandle& hold);
  // Makes room for `count` pairs in all, for as many Sets that are known to come. Where memory is
  // short, they find theirs one by one.
  void Reserve(size_t count);
  void RemoveAt(size_t index);
  // Leaves the number of bins that a new Dictionary has.
  void RemoveAll();
  // Leaves no bins either.
  void Close();

  // The number of bins is only reported. It has no bearing on the real table, which always grows.
  uint64_t BinCount() const { return mBinCount; }
  // False for a count that no table could have.
  bool SetBinCount(int64_t count);

  void SetKeyEquals(KeyEquals keyEquals) { mKeyEquals = keyEquals; }
  void SetKeyComparison(RuntimeObject* delegate);

 private:
  void Hold(ObjectHandle& hold) {
    if (!hold) hold = ObjectHandle(this);
  }

  // Inlined, like the search that it makes, into each look-up and each Set.
  [[gnu::always_inline]] std::optional<KeyPlace> FindHashed(RuntimeObject* key, uint64_t hash,
                                                            ObjectHandle& hold) {
    const uint64_t version = mVersion;
    // Boxes of the same String are the same key whatever else the comparison would find.
    const bool comparesVariants = mKeyEquals == VariantCompare;
    return mHashed.Search(hash, [&](RuntimeObject* stored) -> std::optional<bool> {
      if (comparesVariants && HoldSameString(key, stored)) return true;
      if (!comparesVariants || !AreStringBoxes(key, stored)) Hold(hold);
      // A comparison that raises answers 0, which would take any two keys for the same.
      const bool wasPending = IsExceptionPending();
      const bool isSame = mKeyEquals(key, stored) == 0;
      if (!wasPending && IsExceptionPending()) return std::nullopt;
      if (mVersion == version) return isSame;
      RaiseChangedDuringSearch();
      return std::nullopt;
    });
  }
  std::optional<KeyPlace> FindOrdered(RuntimeObject* key, ObjectHandle& hold);
  // Nothing when the hash method of the key's class raised: what it answered is no hash. A String,
  // the key of most dictionaries, has no such method.
  std::optional<uint64_t> HashOf(RuntimeObject* key, ObjectHandle& hold) {
    if (key && key->classPtr == StringBoxClass.Class()) return VariantHash(key);
    Hold(hold);
    const bool wasPending = IsExceptionPending();
    const uint64_t hash = VariantHash(key);
    if (!wasPending && IsExceptionPending()) return std::nullopt;
    return hash;
  }
  // `Key` and `Value` are RuntimeObject*, lent, or ObjectHandle, which the pair takes over. Each
  // Set is one function, with the new pair's place inlined.
  template <typename Key, typename Value>
  [[gnu::always_inline]] inline void Put(Key& key, Value& value, ObjectHandle& hold);
  template <typename Key, typename Value>
  [[gnu::always_inline]] inline void PutHashed(Key& key, Value& value, ObjectHandle& hold);
  void FitBinsToCount();
  void Empty(uint64_t binCount);

  HashedPairs mHashed;
  OrderedPairs<ObjectHandle> mOrdered;
  ObjectHandle mKeyComparison;
  KeyEquals mKeyEquals = VariantCompare;
  // Changes whenever pairs come, go or move, and when a value is replaced: a new key comparison
  // copies the pairs while it runs.
  uint64_t mVersion = 0;
  uint64_t mBinCount = 0;
  bool mFixedBins = false;
};

extern ClassDecl<Dictionary> DictionaryClass;

}  // namespace vell
