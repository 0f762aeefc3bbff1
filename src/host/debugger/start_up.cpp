// Preparing the stub, attaching at the first stop, and shutting down.

#include <glib.h>

#include <thread>
#include <utility>

#include "core/exception/stack_crawl.h"
#include "core/loop/loop_wake.h"
#include "core/loop/pollable.h"
#include "core/thread/main_thread_call.h"
#include "core/thread/scheduler.h"
#include "host/debugger/debugger_active.h"
#include "host/debugger/platform.h"
#include "host/debugger/stub.h"
#include "vell/application.h"
#include "vell/debugger.h"

namespace vell {

DebuggerFunctionMap& DebuggerFunctions() {
  static auto& sFunctions = *new DebuggerFunctionMap;
  return sFunctions;
}

namespace {

// Serves the environment while the program runs, and sends what other threads queued. While a
// thread is stopped, that thread serves it.
class ConnectionPoller final : public Pollable {
 public:
  void Poll() override {
    // What the environment sends next ends the main loop's wait.
    if (ServeWhileRunning()) mWatch.Arm(AttachedConnection()->Descriptor(), WaitFor::kReadable);
  }

  // The main thread's, as the poller is.
  bool mIsListed = false;
  DescriptorWatch mWatch;
};

// Never destroyed: the process may end while the main loop still polls.
ConnectionPoller& gConnectionPoller = *new ConnectionPoller;

}  // namespace

void OnMainThread(std::function<void()> work) {
  if (IsOnMainThread()) return work();
  PostToMainThread(std::move(work), G_PRIORITY_DEFAULT);
}

bool IsDebuggerActive() { return Debugger().isActive; }

bool DebuggerAttach() {
  DebuggerState& debugger = Debugger();
  if (debugger.isShutDown || !debugger.platform) return false;
  ConnectToDebugger();
  InstallDebuggerReports();
  debugger.tocValue = debugger.platform->GetTOC();
  debugger.codeBase = debugger.platform->GetCodeSection(debugger.codeLength);
  debugger.breakpoints.Resize(debugger.codeLength);
  debugger.isAttached = true;
  OnMainThread([] {
    if (Debugger().isShutDown || gConnectionPoller.mIsListed) return;
    AddPollable(&gConnectionPoller);
    gConnectionPoller.mIsListed = true;
  });
  return true;
}

}  // namespace vell

using namespace vell;

void DebugRuntimeInit() {
  DebuggerState& debugger = Debugger();
  debugger.platform = std::make_unique<DebuggerPlatformLinux>();
  debugger.platform->RegisterFunctions(DebuggerFunctions());
  debugger.isActive = true;
  // A crash before the first stop must still reach the environment, from a handler that walks the
  // stack.
  PrepareStackCrawls();
  InstallCrashHandlers();
  RuntimeInit();
}

void RemoteDebuggerStartup(const char* address) {
  Debugger().remoteAddress = address ? address : "";
}

int32_t RuntimeDebuggerShutdown() {
  DebuggerState& debugger = Debugger();
  RemoveStringReleaseReport();
  debugger.isShutDown = true;
  if (std::exchange(gConnectionPoller.mIsListed, false)) RemovePollable(&gConnectionPoller);
  // A stopped thread holds the connection until the environment lets it run on, which it need not
  // do before the process ends: the connection then closes with the process.
  DebuggerConnection* connection = AttachedConnection();
  while (connection && !connection->CloseUnlessHeld() && !debugger.inDebugger) {
    std::this_thread::yield();
  }
  return RuntimeExit();
}
