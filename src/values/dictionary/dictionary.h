#pragma once

#include <cstdint>
#include <optional>

#include "core/object/class_decl.h"
#include "values/dictionary/hashed_pairs.h"
#include "values/dictionary/ordered_pairs.h"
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
  Entry* EntryAt(size_t index);

  // Nothing, with an exception pending, when the keys could not be compared.
  std::optional<KeyPlace> Find(RuntimeObject* key);

  // A new pair makes a reference to `key` of its own, or takes over the one given.
  void Set(RuntimeObject* key, ObjectHandle value);
  void Set(ObjectHandle key, ObjectHandle value);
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
  std::optional<KeyPlace> FindHashed(RuntimeObject* key, uint64_t hash);
  // `Key` is RuntimeObject* or ObjectHandle.
  template <typename Key>
  void Put(Key key, ObjectHandle value);
  template <typename Key>
  void PutHashed(Key key, ObjectHandle value);
  void FitBinsToCount();
  void Empty(uint64_t binCount);

  HashedPairs mHashed;
  OrderedPairs<ObjectHandle> mOrdered;
  ObjectHandle mKeyComparison;
  KeyEquals mKeyEquals = VariantCompare;
  uint64_t mVersion = 0;  // Changes whenever pairs come, go or move.
  uint64_t mBinCount = 0;
  bool mFixedBins = false;
};

extern ClassDecl<Dictionary> DictionaryClass;

}  // namespace vell
