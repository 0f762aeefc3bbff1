#pragma once

#include <array>
#include <cstdint>

#include "core/object/handle.h"

namespace vell {

class SubPane;

// The guard around anything that can run an application's handler, which may close or move any
// control or window. It keeps a pane, the ancestors it has now and their language objects alive;
// whatever was closed meanwhile is deleted when the scope ends.
//
//   EventScope scope(*this);
//   if (auto* delegate = LiveDelegate<PushButtonDelegate>()) delegate->Action(*this);
//   if (scope.Closed()) return;
//
// Let the scope last to the end of the function: after it the pane may be gone. It allocates
// nothing, since every event opens several.
class EventScope {
 public:
  explicit EventScope(SubPane& pane);
  EventScope(const EventScope&) = delete;
  EventScope& operator=(const EventScope&) = delete;
  ~EventScope();

  // Whether the pane, or one that it lies in, is closing. Its memory is still valid then, but its
  // delegate and its control may be gone, and no further event is due.
  bool Closed() const;

 private:
  struct Hold {
    SubPane* pane = nullptr;
    ObjectHandle object;
  };

  // Deeper than windows hold panes. Of a deeper chain the scope holds the nearest panes and the
  // window, and Closed asks those between as they are then.
  static constexpr uint8_t kMostHeld = 16;

  // The pane first, its window last.
  std::array<Hold, kMostHeld> mChain;
  uint8_t mCount = 0;
  bool mIsPartial = false;
};

}  // namespace vell
