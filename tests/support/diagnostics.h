// What the library does about trouble when it has a display. In an ApplicationTest every "Runtime
// Error" dialog is answered with OK, unless the test awaits it; the test still has to take the
// check with TakeFailedChecks.
// The shut-down report of an exception that went unhandled fails the test, unless it awaits one.
// GLib's warnings are printed although the library hides them, and a critical ends the test.
#pragma once

#include <string>
#include <vector>

namespace test {

// The texts of the dialogs that have been answered since the last call.
std::vector<std::string> TakeErrorDialogs();

// For ApplicationTest: the first two before the library starts up, the last afterwards.
void AnswerErrorDialogs();
void FailOnShutDownReports();
void ExposeGLibMessages();

// Says that this test answers the next "Runtime Error" dialog itself. Its text is kept as ever.
void AwaitErrorDialog();

// Says that this test awaits the shut-down report and answers it itself. Otherwise the report
// fails the test, naming the exception, and is answered at once.
void AwaitShutDownReport();

// Whether a shut-down report that the test did not await has shown. The application has been
// quitting since, so waiting for anything else is in vain.
bool HasShownUnawaitedReport();

}  // namespace test
