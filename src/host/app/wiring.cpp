// Fills every hook (base/hook.h), lowest layer first, while the library loads.

#include "base/failed_check.h"
#include "core/exception/raise.h"
#include "core/loop/loop_hooks.h"
#include "core/object/class_record.h"
#include "core/reflection/class_cache.h"
#include "host/app/loop_pass.h"
#include "host/app/quit.h"
#include "host/app/unhandled_exception.h"
#include "host/debugger/stub.h"
#include "host/plugin/data_sources.h"
#include "host/plugin/property_access.h"
#include "host/plugin/registration.h"
#include "services/database/database.h"
#include "services/net/socket_core.h"
#include "services/serial/serial_control.h"
#include "ui/databound/data_aware_class.h"
#include "ui/databound/data_control.h"
#include "ui/desktop/system_log.h"
#include "ui/gtk/report_dialog.h"
#include "ui/gtk/theme_colors.h"
#include "values/color/system_color.h"
#include "values/variant/class_traits.h"

namespace vell {
namespace {

// Lower layers call up through these hooks and so need not include the code that serves them. A
// new hook belongs here, since the loop, the exceptions and the data controls reach their handlers
// by no other way than a filled hook.
void WireLayers() {
  // While the debugger is connected, it takes failed checks in place of the dialog.
  gShowFailedCheck.Fill([](const FailedCheck& check) {
    if (!DebuggerShowFailedCheck(check)) ShowFailedCheckDialog(check);
  });

  gExceptionRaised.Fill(DebuggerExceptionRaised);
  gUnhandledException.Fill(UnhandledExceptionHook);
  // Each of these tables is told to forget the record, because a class made later may get the same
  // address and would be taken for the old one.
  gClassDestroyed.Fill([](const RuntimeClass* record) {
    ForgetClassTraits(record);
    ForgetCachedPluginClass(record);
    ForgetPluginClassBinding(record);
    ForgetCachedProperties(record);
  });
  // Code below the host can turn the same full pass as RuntimeRun, so sockets and tasks are served
  // there too.
  gRunLoopPass.Fill(MainLoopIteration);
  gConfirmQuit.Fill(ConfirmQuit);
  gPollSockets.Fill([] { SocketShellPoll(false); });
  gServeSerialPorts.Fill(RunFireSerial);
  // Returns at once when the debugger is inactive or a thread is stopped in it.
  gServeDebugger.Fill(DebuggerBackgroundService);

  // The hook carries a plain index, which keeps the ui layer's ThemeColor out of the code that
  // calls it.
  gThemePaletteColor.Fill([](int32_t index) { return GetThemeColor(ThemeColor{index}); });
  gIsThemeDark.Fill(IsThemeDark);
  gForwardLogLine.Fill(DebuggerForwardLogLine);

  gCallDataSourceFactory.Fill(CallDataSourceFactory);
  gAddBoundControl.Fill(DataControlAddBoundControl);
  gRemoveBoundControl.Fill(DataControlRemoveBoundControl);
  gRepopulateData.Fill(RepopulateDataControl);
}

// Initialising this constant is what runs WireLayers; the comma expression only supplies a value.
// C++ sets no order between the static initialisers of different source files, so one elsewhere
// cannot count on a filled hook.
[[maybe_unused]] const bool sIsWired = (WireLayers(), true);

}  // namespace
}  // namespace vell
