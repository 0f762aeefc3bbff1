/*
 * Keeps pairs in a hash table until a key comparison is set, and in an ordered table after that. A
 * Set looks for the key's place first, then changes mVersion, then writes. Hashing, comparing and
 * releasing can all run application code that comes back to this Dictionary, so a search gives up
 * when the version moved under it, and removed pairs are released from locals once the state is
 * complete.
 */
#include "values/dictionary/dictionary.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "core/exception/raise.h"
#include "core/object/code.h"
#include "core/object/delegate.h"

namespace vell {
namespace {

// The counts that FitBinsToCount chooses from, in the ascending order that its binary search
// needs. The first is also what an emptied Dictionary reports.
constexpr uint64_t kBinPrimes[] = {61, 127, 251, 509, 1021, 2039, 4093, 8191, 16381, 32749, 65521};
constexpr int64_t kMostBins = std::numeric_limits<int32_t>::max();

// A key-comparison delegate that is kept alive, together with its target, for one operation.
class KeyComparison {
 public:
  explicit KeyComparison(RuntimeObject* delegate)
      : mDelegate(delegate), mTarget(DelegateTarget(delegate)) {}

  // Raises NilObjectException when the method's object is gone.
  bool CheckCallable() const {
    // Only a weak delegate can have lost its object. One that is not weak and has no target is
    // called without one.
    if (mTarget || !AsDelegate(mDelegate.Get())->isWeak) return true;
    RaiseNilObjectException();
    return false;
  }

  bool Less(RuntimeObject* a, RuntimeObject* b) const {
    // The method may remove a stored key from the Dictionary, and go on using it.
    const ObjectHandle heldA(a);
    const ObjectHandle heldB(b);
    const RuntimeCode code = AsDelegate(mDelegate.Get())->method;
    if (mTarget) {
      return CallCode<int64_t(RuntimeObject*, RuntimeObject*, RuntimeObject*)>(code, mTarget.Get(),
                                                                               a, b) < 0;
    }
    return CallCode<int64_t(RuntimeObject*, RuntimeObject*)>(code, a, b) < 0;
  }

 private:
  ObjectHandle mDelegate;
  ObjectHandle mTarget;
};

// What a Dictionary held when it was emptied.
struct FormerPairs {
  HashedPairs hashed;
  OrderedPairs<ObjectHandle> ordered;
};

// Releasing a Dictionary's values can empty another Dictionary, whose destructor is a hook that
// runs at once, and so on down a chain as long as the application made it. So this thread's
// outermost release takes over the pairs of those emptied meanwhile, and releases them in turn.
void Release(FormerPairs former) {
  // Points at a local of the outermost Release while that runs, so it must be null again before
  // that function returns.
  static thread_local std::vector<FormerPairs>* sWaiting = nullptr;
  if (sWaiting) {
    try {
      sWaiting->push_back(std::move(former));
    } catch (const std::bad_alloc&) {
      // Then they are released on return, one level deeper.
    }
    return;
  }
  std::vector<FormerPairs> waiting;
  sWaiting = &waiting;
  { const FormerPairs first = std::move(former); }
  while (!waiting.empty()) {
    // The pairs leave the vector before they are released at the end of this block, because their
    // release can push more onto it.
    const FormerPairs next = std::move(waiting.back());
    waiting.pop_back();
  }
  sWaiting = nullptr;
}

RuntimeObject* Raw(RuntimeObject* object) { return object; }
RuntimeObject* Raw(const ObjectHandle& object) { return object.Get(); }

ObjectHandle Held(RuntimeObject* object) { return ObjectHandle(object); }
// Moves the reference out and leaves the handle empty, so Put may call this only after its last
// use of the key through Raw.
ObjectHandle Held(ObjectHandle& object) { return std::move(object); }

std::optional<KeyPlace> SearchOrdered(const OrderedPairs<ObjectHandle>& pairs,
                                      RuntimeObject* delegate, RuntimeObject* key,
                                      const uint64_t& version) {
  // The version watched is the Dictionary's, even when `pairs` is the new table that
  // SetKeyComparison is still filling.
  const SearchGuard guard(version);
  std::optional<KeyPlace> place;
  // The comparison is scoped to this `if` so that its references are gone before the final check
  // of the version.
  if (const KeyComparison comparison(delegate); comparison.CheckCallable()) {
    place = pairs.Search(key, [&](RuntimeObject* a, RuntimeObject* b) -> std::optional<bool> {
      const bool isLess = comparison.Less(a, b);
      if (!guard.CanGoOn()) return std::nullopt;
      return isLess;
    });
  }
  // Letting go of the delegate's target may have run its destructor.
  return place && guard.IsUnchanged() ? place : std::nullopt;
}

}  // namespace

ClassDecl<Dictionary> DictionaryClass("Dictionary");

std::optional<KeyPlace> Dictionary::FindOrdered(RuntimeObject* key, ObjectHandle& hold) {
  Hold(hold);
  return SearchOrdered(mOrdered, mKeyComparison.Get(), key, mVersion);
}

void Dictionary::RemoveAt(size_t index) {
  ++mVersion;
  // The pair moves into a local that is released on return, when table and version already agree.
  const Entry removed = HashKeys() ? mHashed.Take(index) : mOrdered.Take(index);
}

void Dictionary::Set(RuntimeObject* key, RuntimeObject* value, ObjectHandle& hold) {
  Put(key, value, hold);
}

void Dictionary::Set(ObjectHandle key, ObjectHandle value, ObjectHandle& hold) {
  Put(key, value, hold);
}

template <typename Key, typename Value>
void Dictionary::Put(Key& key, Value& value, ObjectHandle& hold) {
  // After Close there are no bins; a Set that still comes, for example from a destructor, starts
  // again with 61.
  if (mBinCount == 0) mBinCount = kBinPrimes[0];
  if (HashKeys()) return PutHashed(key, value, hold);

  const std::optional<KeyPlace> place = FindOrdered(Raw(key), hold);
  if (!place) return;
  ++mVersion;
  if (!mOrdered.Put(*place, {Held(key), Held(value)})) {
    RaiseFrameworkException(OutOfMemoryExceptionClass);
  }
}

void Dictionary::Reserve(size_t count) {
  if (HashKeys()) mHashed.Reserve(count);
}

template <typename Key, typename Value>
void Dictionary::PutHashed(Key& key, Value& value, ObjectHandle& hold) {
  const std::optional<uint64_t> hash = HashOf(Raw(key), hold);
  const std::optional<KeyPlace> place = hash ? FindHashed(Raw(key), *hash, hold) : std::nullopt;
  if (!place) return;
  ++mVersion;
  if (place->found) {
    // The key stored first stays, and only the value is replaced.
    mHashed.At(place->index).value = Held(value);
    return;
  }
  if (!mHashed.Append(*hash, {Held(key), Held(value)})) {
    return RaiseFrameworkException(OutOfMemoryExceptionClass);
  }
  const bool atMostBins = mBinCount == std::end(kBinPrimes)[-1];
  // 61 bins allow 61 * 3 / 4 = 45 pairs. The 46th asks for 46 * 4 / 3 = 61 and changes nothing;
  // the 47th asks for 62 and gets 127.
  if (!mFixedBins && !atMostBins && Count() > mBinCount * 3 / 4) FitBinsToCount();
}

void Dictionary::RemoveAll() { Empty(kBinPrimes[0]); }

void Dictionary::Close() { Empty(0); }

void Dictionary::Empty(uint64_t binCount) {
  // Both tables are emptied before anything is released, so a destructor that looks here finds an
  // empty Dictionary. The key comparison stays, and with it the ordering.
  FormerPairs former{std::exchange(mHashed, {}), std::exchange(mOrdered, {})};
  ++mVersion;
  mBinCount = binCount;
  mFixedBins = false;
  Release(std::move(former));
}

bool Dictionary::SetBinCount(int64_t count) {
  if (!HashKeys()) return true;
  if (count > kMostBins) return false;
  // A positive count holds until the Dictionary is emptied or given another count; 0 or less
  // returns to fitting the bins to the pairs.
  mFixedBins = count > 0;
  if (mFixedBins) {
    mBinCount = static_cast<uint64_t>(count);
  } else {
    FitBinsToCount();
  }
  return true;
}

void Dictionary::FitBinsToCount() {
  // The search stops before the last prime, so a count too large for the others yields 65521 and
  // not the end of the array.
  mBinCount = *std::lower_bound(std::begin(kBinPrimes), std::end(kBinPrimes) - 1, Count() * 4 / 3);
}

void Dictionary::SetKeyComparison(RuntimeObject* delegate) {
  // Checked up front because the loop below makes no comparison at all for an empty Dictionary.
  if (!KeyComparison(delegate).CheckCallable()) return;
  OrderedPairs<ObjectHandle> ordered;
  for (size_t index = 0; index < Count(); ++index) {
    RuntimeObject* const key = EntryAt(index)->key.Get();
    // The new order grows in a local table, so returning early leaves the Dictionary with its
    // former pairs and comparison. A place also means that the version is unchanged, so `index`
    // still names the same pair.
    const std::optional<KeyPlace> place = SearchOrdered(ordered, delegate, key, mVersion);
    if (!place) return;
    if (!ordered.Put(*place, *EntryAt(index))) {
      return RaiseFrameworkException(OutOfMemoryExceptionClass);
    }
  }

  // What is replaced moves into locals, which are released on return, after the version has
  // changed.
  const HashedPairs formerPairs = std::exchange(mHashed, {});
  const ObjectHandle formerComparison = std::exchange(mKeyComparison, ObjectHandle(delegate));
  std::swap(mOrdered, ordered);
  ++mVersion;
}

}  // namespace vell
