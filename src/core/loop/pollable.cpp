#include "core/loop/pollable.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/loop/background_task.h"
#include "core/loop/loop_hooks.h"

namespace vell {
namespace {

constexpr int32_t kPollingPeriod = 100;

// Serves the pollables and the devices while the main loop waits inside GTK.
class PollingTask final : public BackgroundTask {
 public:
  PollingTask() : BackgroundTask(kPollingPeriod) {}

  void Run() override {
    PollAllPollables();
    gPollSockets();
    gServeSerialPorts();
  }
};

PollingTask* sPollingTask = nullptr;  // Lives from the first client to the end of the process.
int64_t sClientCount = 0;

std::vector<Pollable*>& Pollables() {
  static auto& sPollables = *new std::vector<Pollable*>;
  return sPollables;
}

// A walk over the pollables that is under way, with those that a Poll nests in it. Removing a
// pollable below a walk's place moves the later ones down, and the walk with them, which would
// otherwise come to the one it has just polled a second time.
struct Walk {
  size_t next;
  Walk* outer;
};

Walk* sInnermostWalk = nullptr;

}  // namespace

void AddPollable(Pollable* pollable) {
  Pollables().push_back(pollable);
  RegisterPollable();
}

void RemovePollable(Pollable* pollable) {
  std::vector<Pollable*>& pollables = Pollables();
  const auto last = std::find(pollables.rbegin(), pollables.rend(), pollable);
  if (last != pollables.rend()) {
    const auto removed = std::prev(last.base());
    const auto place = static_cast<size_t>(removed - pollables.begin());
    for (Walk* walk = sInnermostWalk; walk; walk = walk->outer) {
      if (place < walk->next) --walk->next;
    }
    pollables.erase(removed);
  }
  UnregisterPollable();
}

void PollAllPollables() {
  const std::vector<Pollable*>& pollables = Pollables();
  Walk walk{pollables.size(), sInnermostWalk};
  sInnermostWalk = &walk;
  while (walk.next-- > 0) {
    if (walk.next < pollables.size()) pollables[walk.next]->Poll();
  }
  // Not always the innermost: a Poll may yield to a language thread that turns GTK's loop itself.
  Walk** link = &sInnermostWalk;
  while (*link != &walk) link = &(*link)->outer;
  *link = walk.outer;
}

void RegisterPollable() {
  ++sClientCount;
  if (!sPollingTask) sPollingTask = new PollingTask;
}

void UnregisterPollable() {
  // The timeout goes on regardless; only RunBackgroundTasks sees the new period.
  if (--sClientCount < 1 && sPollingTask) sPollingTask->SetPeriod(INT32_MAX);
}

}  // namespace vell
