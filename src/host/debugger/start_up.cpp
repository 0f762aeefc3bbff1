// Preparing the stub, attaching at the first stop, and shutting down.

#include "core/loop/pollable.h"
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

// Sends what other threads queued while the program runs.
class ConnectionPoller final : public Pollable {
 public:
  void Poll() override {
    const DebuggerState& debugger = Debugger();
    if (!debugger.inDebugger && debugger.connection) debugger.connection->Poll();
  }
};

ConnectionPoller gConnectionPoller;

}  // namespace

bool IsDebuggerActive() { return Debugger().isActive; }

bool DebuggerAttach() {
  DebuggerState& debugger = Debugger();
  if (debugger.isShutDown || !debugger.platform) return false;
  ConnectToDebugger();
  InstallDebuggerReports();
  debugger.tocValue = debugger.platform->GetTOC();
  debugger.codeBase = debugger.platform->GetCodeSection(debugger.codeLength);
  debugger.breakpoints.Resize(debugger.codeLength);
  AddPollable(&gConnectionPoller);
  debugger.isAttached = true;
  return true;
}

}  // namespace vell

using namespace vell;

void DebugRuntimeInit() {
  DebuggerState& debugger = Debugger();
  debugger.platform = std::make_unique<DebuggerPlatformLinux>();
  debugger.platform->RegisterFunctions(DebuggerFunctions());
  debugger.isActive = true;
  // A crash before the first stop must still reach the environment.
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
  if (debugger.isAttached) RemovePollable(&gConnectionPoller);
  if (debugger.connection) {
    debugger.connection->Close();
    // Kept, not deleted: other threads may still be sending while the process ends.
    [[maybe_unused]] static DebuggerConnection* const sClosed = debugger.connection.release();
  }
  return RuntimeExit();
}
