#pragma once

namespace vell {

// Runs once, after gtk_init: the log handlers, key tracking, the theme's colours and its change
// notification, and the default window icons.
void InitGTKHelpers();

}  // namespace vell
