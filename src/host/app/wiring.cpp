// Where a lower layer needs a higher one it declares a seam. All seams are filled here, while the
// library loads.

#include "core/loop/loop_steps.h"
#include "host/app/loop_pass.h"
#include "host/app/quit.h"

namespace vell {
namespace {

void WireLayers() {
  gLoopSteps.runPass = MainLoopIteration;
  gLoopSteps.confirmQuit = ConfirmQuit;
}

[[maybe_unused]] const bool sIsWired = (WireLayers(), true);

}  // namespace
}  // namespace vell
