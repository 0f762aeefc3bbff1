// Hash maps with String keys that remember the order of insertion. For one thread at a time.
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/check.h"
#include "core/string/string.h"

namespace vell {

// Hashes and compares keys ignoring ASCII case.
struct KeysIgnoringCase {
  size_t operator()(const string& key) const;
  bool operator()(const string& a, const string& b) const { return a == b; }
};

// Hashes and compares keys by their bytes and their label.
struct ExactKeys {
  size_t operator()(const string& key) const;
  bool operator()(const string& a, const string& b) const {
    return a.Encoding() == b.Encoding() && a.View() == b.View();
  }
};

template <typename T, typename Keys = KeysIgnoringCase>
class StringMapIterator;

// Keys are converted to UTF-8 and match ignoring ASCII case. An empty map allocates nothing.
template <typename T, typename Keys = KeysIgnoringCase>
class StringMap {
 public:
  struct Entry {
    const string key;
    T value;
  };

  StringMap() = default;
  StringMap(const StringMap&) = delete;
  StringMap& operator=(const StringMap&) = delete;
  // An iterator left over is a fault of its owner's, which is reported; it ends up at the end,
  // with nothing to reach back into.
  ~StringMap() {
    VELL_CHECK_AS(mIterators.empty(), "nullptr == mIterators");
    for (auto* iterator : mIterators) iterator->mMap = nullptr;
  }

  size_t Count() const { return mEntries.size(); }

  // A key that is already there keeps its spelling and its place.
  void SetValue(const string& key, T value) {
    string utf8 = key.ToUTF8();
    if (const auto found = mIndex.find(utf8); found != mIndex.end()) {
      found->second->value = std::move(value);
      return;
    }
    mEntries.push_back({utf8, std::move(value)});
    mIndex.emplace(std::move(utf8), std::prev(mEntries.end()));
  }

  // The stored value, or null.
  T* Find(const string& key) const {
    if (mIndex.empty()) return nullptr;
    const auto found = mIndex.find(key.ToUTF8());
    return found == mIndex.end() ? nullptr : &found->second->value;
  }

  // Leaves `value` alone when the key is absent.
  bool Lookup(const string& key, T& value) const {
    const T* found = Find(key);
    if (found) value = *found;
    return found != nullptr;
  }

  // The zero value when the key is absent.
  T Lookup(const string& key) const {
    const T* found = Find(key);
    return found ? *found : T{};
  }

  void Remove(const string& key) {
    const auto found = mIndex.find(key.ToUTF8());
    if (found == mIndex.end()) return;
    const Position position = found->second;
    mIndex.erase(found);
    for (auto* iterator : mIterators) iterator->StepOff(position);

    // The value goes last: its destructor may reach back into this map.
    std::list<Entry> removed;
    removed.splice(removed.end(), mEntries, position);
  }

  // A plain walk in order of insertion. Use a StringMapIterator if entries may go meanwhile.
  auto begin() const { return mEntries.begin(); }
  auto end() const { return mEntries.end(); }

 private:
  friend class StringMapIterator<T, Keys>;
  using Position = typename std::list<Entry>::iterator;

  std::list<Entry> mEntries;
  std::unordered_map<string, Position, Keys, Keys> mIndex;
  std::vector<StringMapIterator<T, Keys>*> mIterators;
};

// A StringMap whose keys match exactly.
template <typename T>
using StringMapCase = StringMap<T, ExactKeys>;

// Walks a map in order of insertion and survives the removal of any entry. It must go before its
// map does; one that is left over finds nothing more.
template <typename T, typename Keys>
class StringMapIterator {
 public:
  explicit StringMapIterator(StringMap<T, Keys>& map) : mMap(&map), mCurrent(map.mEntries.begin()) {
    mMap->mIterators.push_back(this);
  }
  StringMapIterator(const StringMapIterator&) = delete;
  StringMapIterator& operator=(const StringMapIterator&) = delete;
  ~StringMapIterator() {
    if (mMap) std::erase(mMap->mIterators, this);
  }

  // Moves to the first or the next entry; false at the end.
  bool Advance() {
    if (IsOnEntry()) ++mCurrent;
    mStarted = true;
    return IsOnEntry();
  }

  bool GetValue(T& value) const {
    if (IsOnEntry()) value = mCurrent->value;
    return IsOnEntry();
  }

  bool NextValue(T& value) { return Advance() && GetValue(value); }

  // The next Advance gives the entry that followed.
  void RemoveCurrent() {
    if (IsOnEntry()) mMap->Remove(mCurrent->key);
  }

 private:
  friend class StringMap<T, Keys>;
  using Position = typename StringMap<T, Keys>::Position;

  bool IsOnEntry() const { return mMap && mStarted && mCurrent != mMap->mEntries.end(); }

  void StepOff(Position leaving) {
    if (mCurrent != leaving) return;
    ++mCurrent;
    mStarted = false;
  }

  StringMap<T, Keys>* mMap;  // null once the map is gone
  Position mCurrent;
  bool mStarted = false;
};

}  // namespace vell
