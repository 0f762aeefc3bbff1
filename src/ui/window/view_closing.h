#pragma once

namespace vell {

struct RuntimeView;

// When the application quits, its windows have been asked already.
enum class CloseReason { kRequested, kQuitting };

// Closes a window, unless its "CancelClosing" refuses, or an embedded container. True means
// refused, or that the window is still being asked.
bool CloseRunView(RuntimeView& view, CloseReason reason);

// Asks every window, front first, and closes them all if none refuses. True means that none did.
// What each window's answer and closing events raise goes to the unhandled-exception handling
// before the next window is asked or closes.
bool CloseWindowsForQuit();

// Closes the windows without asking, newest first. What the closing events of each window raise
// goes to the unhandled-exception handling before the next window closes.
void CloseAllWindows();

// A window counts until the event in which it was closed is over.
bool HasRunWindows();

}  // namespace vell
