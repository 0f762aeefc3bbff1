#pragma once

#include <string>

namespace test {

// Starts an X server with a window manager for this process alone and sets DISPLAY. Both stay until
// the process ends, since GTK cannot give up a display. Only the first call does anything, and
// sets the screen's size in pixels ("width"x"height").
void StartDisplay(const std::string& screenSize = "1280x1024");

// Whether StartDisplay has started one. Its server is reached through the network namespace that
// the process was in then.
bool HasStartedDisplay();

// Starts a notification area on that display, into which the tray items' icons go, and waits
// until it takes icons. Without it they are made all the same, and are shown nowhere.
void StartTray();
// Whether a notification area still takes icons on the display.
bool IsTrayRunning();

}  // namespace test
