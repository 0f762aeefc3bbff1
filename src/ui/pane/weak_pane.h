#pragma once

#include <memory>
#include <vector>

#include "ui/pane/sub_pane.h"

namespace vell {

// A pointer to a pane that turns null when the pane is closed.
template <typename T = SubPane>
class WeakPane {
 public:
  WeakPane(T* pane = nullptr) : mPane(pane) {
    if (pane) mLife = pane->WeakPointer();
  }

  T* Get() const { return mLife.expired() || mPane->IsClosed() ? nullptr : mPane; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  T* mPane;
  std::weak_ptr<Pane> mLife;
};

// A copy of a list to walk while handlers may change the original or close its panes:
//
//   for (const auto& child : Snapshot(GetChildren())) {
//     if (child) child->Activate();
//   }
inline std::vector<WeakPane<>> Snapshot(const std::vector<SubPane*>& panes) {
  return {panes.begin(), panes.end()};
}

// The same from the last pane to the first, which is front to back.
inline std::vector<WeakPane<>> ReverseSnapshot(const std::vector<SubPane*>& panes) {
  return {panes.rbegin(), panes.rend()};
}

}  // namespace vell
