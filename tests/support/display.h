#pragma once

namespace test {

// Starts an X server with a window manager for this process alone and sets DISPLAY. Both stay until
// the process ends, since GTK cannot give up a display. Only the first call does anything.
void StartDisplay();

}  // namespace test
