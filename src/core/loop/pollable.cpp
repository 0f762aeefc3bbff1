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

}  // namespace

void AddPollable(Pollable* pollable) {
  Pollables().push_back(pollable);
  RegisterPollable();
}

void RemovePollable(Pollable* pollable) {
  std::vector<Pollable*>& pollables = Pollables();
  const auto last = std::find(pollables.rbegin(), pollables.rend(), pollable);
  if (last != pollables.rend()) pollables.erase(std::prev(last.base()));
  UnregisterPollable();
}

void PollAllPollables() {
  const std::vector<Pollable*>& pollables = Pollables();
  for (size_t index = pollables.size(); index-- > 0;) {
    if (index < pollables.size()) pollables[index]->Poll();
  }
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
