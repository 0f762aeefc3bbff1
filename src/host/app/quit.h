#pragma once

namespace vell {

// Asks the application and then each window, front first. When nobody refuses it closes the
// windows, removes the tray items and gives true. A second request that arrives meanwhile is
// refused.
bool ConfirmQuit();

}  // namespace vell
