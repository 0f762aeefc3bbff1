// What the library does about trouble when it has a display. In an ApplicationTest every "Runtime
// Error" dialog is answered with OK; the test still has to take the check with TakeFailedChecks.
// GLib's warnings are printed although the library hides them, and a critical ends the test.
#pragma once

#include <string>
#include <vector>

namespace test {

// The texts of the dialogs that have been answered since the last call.
std::vector<std::string> TakeErrorDialogs();

// For ApplicationTest: the first before the library starts up, the second afterwards.
void AnswerErrorDialogs();
void ExposeGLibMessages();

}  // namespace test
