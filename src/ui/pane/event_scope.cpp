#include "ui/pane/event_scope.h"

#include <algorithm>

#include "ui/pane/sub_pane.h"

namespace vell {
namespace {

constexpr size_t kUsualDepth = 4;

}  // namespace

EventScope::EventScope(SubPane& pane) {
  mChain.reserve(kUsualDepth);
  for (SubPane* link = &pane; link; link = link->GetParent()) {
    link->Lock();
    mChain.push_back({link, ObjectHandle(link->GetLanguageObject())});
  }
}

// The objects go after all the panes, so that their destructors find no pane half closed.
EventScope::~EventScope() {
  for (const Hold& hold : mChain) hold.pane->Unlock();
}

bool EventScope::Closed() const {
  return std::any_of(mChain.begin(), mChain.end(),
                     [](const Hold& hold) { return hold.pane->IsClosing(); });
}

}  // namespace vell
