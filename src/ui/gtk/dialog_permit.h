#pragma once

namespace vell {

// Whether the calling thread can run a GTK dialog now: there is a display, and nobody else turns
// GTK's loop.
bool CanRunDialog();

}  // namespace vell
