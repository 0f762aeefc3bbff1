#include "ui/window/view_members.h"

#include <algorithm>

#include "core/string/number_strings.h"
#include "ui/controls/canvas_control.h"
#include "vell/string_functions.h"

namespace vell {
namespace {

using Listing = ViewMembers::Listing;
using Member = ViewMembers::Member;

bool IsListed(RuntimeObject* object, Listing listing) {
  switch (listing) {
    case Listing::kControls: return AsControl(object);
    case Listing::kClassicControls: return ControlClass.IsInstance(object);
    case Listing::kEmbeddedControls: return AsEmbeddedWindowControl(object);
    case Listing::kOtherObjects:
      return !AsControl(object) && !DesktopWindowClass.IsInstance(object);
    default: return true;
  }
}

bool KeyComesFirst(const Member& a, const Member& b) {
  return StringCompare(a.key.Get(), b.key.Get(), 0) < 0;
}

}  // namespace

string ViewMembers::KeyOf(const string& name, int64_t index) {
  return index < 0 ? name : name + string('$') + FormatInt64(index);
}

RuntimeObject* ViewMembers::Find(const string& key) const {
  const Entry* entry = mEntries.Find(key);
  return entry ? entry->object : nullptr;
}

RuntimeObject* ViewMembers::FindFirstOfClass(const RuntimeClass* type) const {
  for (const auto& [key, entry] : mEntries) {
    if (entry.object->classPtr == type) return entry.object;
  }
  return nullptr;
}

int64_t ViewMembers::FirstFreeIndex(const string& name) {
  if (!mUsedIndexes) mUsedIndexes.emplace();
  int64_t index = mUsedIndexes->Lookup(name);
  while (Find(KeyOf(name, index))) ++index;
  mUsedIndexes->SetValue(name, index);
  return index;
}

const std::vector<Member>& ViewMembers::List(Listing listing) const {
  auto& cached = mListings[static_cast<size_t>(listing)];
  if (cached) return *cached;

  std::vector<Member>& members = cached.emplace();
  for (const auto& [key, entry] : mEntries) {
    if (IsListed(entry.object, listing)) members.push_back({key, entry.object});
  }
  if (listing == Listing::kAscending)
    std::stable_sort(members.begin(), members.end(), KeyComesFirst);
  if (listing == Listing::kDescending)
    std::stable_sort(members.rbegin(), members.rend(), KeyComesFirst);
  return members;
}

std::vector<ObjectHandle> ViewMembers::Snapshot() const {
  std::vector<ObjectHandle> objects;
  objects.reserve(mEntries.Count());
  for (const auto& [key, entry] : mEntries) objects.emplace_back(entry.object);
  return objects;
}

void ViewMembers::Add(const string& key, RuntimeObject* object) {
  // Released last: its destructor may reach back into the members.
  const ObjectHandle replaced(Find(key));
  mEntries.SetValue(key, {object, ObjectHandle(object)});
  mListings = {};
}

void ViewMembers::Rename(const string& key, const string& newKey) {
  const ObjectHandle replaced(Find(newKey));
  mEntries.SetValue(newKey, Extract(key));
}

void ViewMembers::Remove(RuntimeObject* object) {
  ExtractIf([&](const Entry& entry) { return entry.object == object; });
}

void ViewMembers::RemoveUncounted(RuntimeObject* object) {
  if (!mHasUncounted) return;
  ExtractIf([&](const Entry& entry) { return entry.object == object && !entry.reference; });
}

void ViewMembers::ReleaseAll(const RuntimeObject* view) {
  // Released in the order of adding, which is that of their destructors, once the members are in
  // order again.
  std::vector<ObjectHandle> references;
  for (auto next = mEntries.begin(); next != mEntries.end();) {
    const auto& [key, entry] = *next++;
    const RuntimeControl* control = AsControl(entry.object);
    if (view && control && control->mWindow == view) {
      references.push_back(std::move(mEntries.Find(key)->reference));
      mHasUncounted = true;
    } else {
      references.push_back(std::move(Extract(string(key)).reference));
    }
  }
}

template <typename Predicate>
std::vector<ViewMembers::Entry> ViewMembers::ExtractIf(Predicate shouldGo) {
  std::vector<Entry> removed;
  for (auto next = mEntries.begin(); next != mEntries.end();) {
    const auto& [key, entry] = *next++;
    if (shouldGo(entry)) removed.push_back(Extract(string(key)));
  }
  return removed;
}

ViewMembers::Entry ViewMembers::Extract(const string& key) {
  Entry entry = std::move(*mEntries.Find(key));
  mEntries.Remove(key);
  mListings = {};
  mUsedIndexes.reset();
  return entry;
}

}  // namespace vell
