// Where a lower layer needs a higher one it declares a seam. All seams are filled here, while the
// library loads.

#include "core/loop/loop_steps.h"
#include "host/app/loop_pass.h"
#include "host/app/quit.h"
#include "services/net/socket_core.h"
#include "services/serial/serial_control.h"
#include "ui/gtk/report_dialog.h"
#include "ui/gtk/theme_colors.h"
#include "values/color/system_color.h"
#include "vell/application.h"

namespace vell {
namespace {

void WireLayers() {
  gLoopSteps.runPass = MainLoopIteration;
  gLoopSteps.confirmQuit = ConfirmQuit;
  gLoopSteps.startSockets = [] { InitSocketSystem(); };
  gLoopSteps.pollSockets = [] { SocketShellPoll(false); };
  gLoopSteps.shutDownSockets = [] { SocketShellShutdown(); };
  gLoopSteps.serveSerialPorts = RunFireSerial;
  RuntimeAddExitHandler(SerialShutdown);
  SetAssertDelegate(&ReportDialog());
  SetThemeColorSource(
      {[](int32_t index) { return GetThemeColor(ThemeColor{index}); }, IsThemeDark});
}

[[maybe_unused]] const bool sIsWired = (WireLayers(), true);

}  // namespace
}  // namespace vell
