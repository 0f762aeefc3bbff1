#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/check.h"

namespace vell {

class SubPane;

// A pane's links in its tree: its parent, and its children from back to front. It owns none of
// them.
class PaneList {
 public:
  SubPane* GetParent() const { return mParent; }
  void SetParent(SubPane* parent) { mParent = parent; }

  size_t Count() const { return mChildren.size(); }
  SubPane* At(size_t index) const {
    return VELL_CHECK(index < Count()) ? mChildren[index] : nullptr;
  }

  // Walk a copy when a child may add or remove panes meanwhile.
  const std::vector<SubPane*>& Children() const { return mChildren; }

  void Append(SubPane* pane) { mChildren.push_back(pane); }

  void Insert(size_t index, SubPane* pane) {
    if (VELL_CHECK(index <= Count())) mChildren.insert(mChildren.begin() + index, pane);
  }

  // Removes the first occurrence, if there is one.
  void Remove(SubPane* pane) {
    const auto found = std::find(mChildren.begin(), mChildren.end(), pane);
    if (found != mChildren.end()) mChildren.erase(found);
  }

 private:
  SubPane* mParent = nullptr;
  std::vector<SubPane*> mChildren;
};

}  // namespace vell
