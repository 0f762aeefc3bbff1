#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/object/handle.h"
#include "core/string/string_map.h"

namespace vell {

// The controls and other objects that belong to a window or container, by key, in the order in
// which they were added. Keys match whatever their case.
//
// Each entry holds a reference until the view closes. A control that lives on after that keeps its
// entry, without the reference, and removes it when it goes.
class ViewMembers {
 public:
  struct Member {
    string key;
    RuntimeObject* object;
  };

  // The ways to list members. All but the sorted ones keep the order of adding.
  enum class Listing {
    kAll,
    kAscending,
    kDescending,
    kControls,
    kClassicControls,
    kEmbeddedControls,  // those that stand for containers
    kOtherObjects,      // neither controls nor newer windows and containers
  };

  // The name alone for a negative index, else "name$index".
  static string KeyOf(const string& name, int64_t index);

  RuntimeObject* Find(const string& key) const;

  // The first member of exactly this class, or null.
  RuntimeObject* FindFirstOfClass(const RuntimeClass* type) const;

  // The lowest index, from 0, that the control set of that name does not use.
  int64_t FirstFreeIndex(const string& name);

  // Valid until the next change: walk a Snapshot if handlers can run.
  const std::vector<Member>& List(Listing listing) const;
  std::vector<ObjectHandle> Snapshot() const;

  // An object that had the key already is released.
  void Add(const string& key, RuntimeObject* object);

  // Gives an entry another key, and with it the last place.
  void Rename(const string& key, const string& newKey);

  // Removes and releases the entries of an object: all, or those that hold no reference.
  void Remove(RuntimeObject* object);
  void RemoveUncounted(RuntimeObject* object);

  // Gives up the references. Only the controls whose window is `view`, unless that is null, keep
  // their entries.
  void ReleaseAll(const RuntimeObject* view);

 private:
  struct Entry {
    RuntimeObject* object = nullptr;
    ObjectHandle reference;
  };

  // Takes the entries out. The caller releases them when the members are in order again.
  template <typename Predicate>
  std::vector<Entry> ExtractIf(Predicate shouldGo);
  Entry Extract(const string& key);

  static constexpr size_t kListingCount = static_cast<size_t>(Listing::kOtherObjects) + 1;

  StringMap<Entry> mEntries;
  bool mHasUncounted = false;

  // Caches. For each control set, the index below which all are in use.
  std::optional<StringMap<int64_t>> mUsedIndexes;
  mutable std::array<std::optional<std::vector<Member>>, kListingCount> mListings;
};

}  // namespace vell
