#include "host/debugger/platform.h"

#include <unistd.h>

#include <cstdio>

#include "base/executable.h"
#include "base/gobject_ref.h"
#include "core/thread/scheduler.h"
#include "host/debugger/stub.h"
#include "ui/gtk/gtk.h"
#include "ui/window/window.h"
#include "ui/window/window_list.h"

namespace vell {

bool DebuggerPlatform::CannotConnect(std::string_view) {
  std::fputs("Could not locate the target IDE for debugging.", stderr);
  std::fputs(
      "Since we could not locate the target IDE to start a debug session, this application will "
      "now exit.",
      stderr);
  std::fflush(stderr);
  return false;
}

void DebuggerPlatform::RegisterFunctions(DebuggerFunctionMap& functions) {
  FillDebuggerFunctions(functions);
}

DebuggerPlatformLinux::~DebuggerPlatformLinux() {
  if (mPoller.mRegistered) RemovePollable(&mPoller);
}

uintptr_t DebuggerPlatformLinux::GetCodeSection(uint32_t& length) {
  const auto code = FindExecutableSection(".text");
  length = code ? static_cast<uint32_t>(code->size()) : 0;
  return code ? reinterpret_cast<uintptr_t>(code->data()) : 0;
}

bool DebuggerPlatformLinux::CannotConnect(std::string_view address) {
  // GTK is the main thread's: a thread that attaches after a crash of its own says so in text.
  if (!IsOnMainThread()) return DebuggerPlatform::CannotConnect(address);
  const auto dialog = GObjectRef<GtkWidget>::Retain(gtk_message_dialog_new(
      nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s",
      "Cannot connect to the debugger\nSince we could not locate the target IDE to start a debug "
      "session, this application will now exit."));
  gtk_dialog_run(GTK_DIALOG(dialog.Get()));
  gtk_widget_destroy(dialog.Get());
  return false;
}

void DebuggerPlatformLinux::BeforeResume() {
  // The windows and GTK are the main thread's, which runs on while another thread is stopped.
  OnMainThread([] {
    Window* front = GetWindowAt(0);
    if (front && front->IsShown()) front->MarkShown();
  });
}

std::vector<uint8_t> DebuggerPlatformLinux::SafeRead(uintptr_t address, int64_t length) {
  if (length <= 0) return {};
  const std::optional<std::string> bytes = GuardedBytes(address, static_cast<size_t>(length));
  if (!bytes) return {};
  return {bytes->begin(), bytes->end()};
}

void DebuggerPlatformLinux::ArmDeferredBreak() {
  if (mPoller.mRegistered.exchange(true)) return;
  OnMainThread([poller = &mPoller] { AddPollable(poller); });
}

int32_t DebuggerPlatformLinux::ProcessID() { return getpid(); }

void DebuggerPlatformLinux::DeferredBreakPoller::Poll() {
  // While another thread is stopped, or this one runs code for the environment, the break waits
  // for a later pass.
  if (Debugger().inDebugger || IsCallingForEnvironment()) return;
  mRegistered = false;
  RemovePollable(this);
  if (Debugger().deferredBreakArmed) {
    MachineContext context;
    VELL_CAPTURE_CONTEXT(context);
    // The stop is in the frame of the application that runs the main loop, as steps from it go.
    DebuggerBreakNow(context, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)));
  }
}

}  // namespace vell
