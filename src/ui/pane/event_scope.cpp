/*
 * Locks a pane and up to 15 ancestors for the scope's lifetime, so that Closed can still ask them
 * after a handler closed them.
 */
#include "ui/pane/event_scope.h"

#include <algorithm>

#include "ui/pane/sub_pane.h"

namespace vell {

EventScope::EventScope(SubPane& pane) {
  for (SubPane* link = &pane; link; link = link->GetParent()) {
    // Of 20 panes, slots 0 to 14 take the nearest and slot 15 the root; panes 15 to 18 stay
    // unlocked.
    if (mCount == kMostHeld - 1 && link->GetParent()) {
      mIsPartial = true;
      while (link->GetParent()) link = link->GetParent();
    }
    link->Lock();
    mChain[mCount++] = {link, ObjectHandle(link->GetLanguageObject())};
  }
}

// The objects go after all the panes, so that their destructors find no pane half closed.
EventScope::~EventScope() {
  // Unlock may reach into the pane's parent, so parents go later.
  for (uint8_t i = 0; i < mCount; ++i) mChain[i].pane->Unlock();
}

bool EventScope::Closed() const {
  const auto isClosing = [](const Hold& hold) { return hold.pane->IsClosing(); };
  if (std::any_of(mChain.begin(), mChain.begin() + mCount, isClosing)) return true;
  if (!mIsPartial) return false;
  // Slot 14 holds the last pane before the gap.
  const SubPane* between = mChain[kMostHeld - 2].pane->GetParent();
  for (; between; between = between->GetParent()) {
    if (between->IsClosing()) return true;
  }
  return false;
}

}  // namespace vell
