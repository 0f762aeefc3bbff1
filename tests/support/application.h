// For tests that need a running application: a display of their own, and the real start-up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "standin/application.h"
#include "tests/support/runtime.h"

namespace test {

// The test's body stands where an event handler would: nothing happens between its statements
// unless it turns the loop. The application does not quit when its last window closes, and an
// exception that a handler leaves unhandled fails the test. At the end it shuts down as usual,
// which closes the windows that are left.
class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // For another flavour, or for handlers of the opening events. A test can add any other handler
  // with AddHandler(App(), ...).
  virtual Application DescribeApplication() { return {}; }
};

// Turns the main loop until `isDone` agrees. False, and a failure of the test, when that takes
// unreasonably long, or once an unhandled exception's shut-down report has failed the test.
bool RunUntil(const std::function<bool()>& isDone);

// Turns the main loop until nothing is pending in this process.
void RunPendingEvents();

// Lets the handlers raise: from now on, what they leave unhandled is appended to `exceptions`.
void CollectUnhandledExceptions(std::vector<Object>& exceptions);

// Handles the application's UnhandledException: the message of each exception that the library
// offers it is appended to `messages`.
void KeepOfferedMessages(std::vector<std::string>& messages);

// Lets the handlers raise, and keeps the message of every exception that reaches the application:
// offered to its UnhandledException, or left unhandled. A test of several handlers that raise
// counts them so, to see that none was lost.
class ReachingMessages {
 public:
  ReachingMessages() {
    KeepOfferedMessages(mOffered);
    CollectUnhandledExceptions(mUnhandled);
  }
  ReachingMessages(const ReachingMessages&) = delete;
  ReachingMessages& operator=(const ReachingMessages&) = delete;

  // Those offered, then those left unhandled.
  std::vector<std::string> All() const;

 private:
  std::vector<std::string> mOffered;
  std::vector<Object> mUnhandled;
};

// Raises an IOException with the message given, as a handler of the application's would.
void RaiseIOException(const std::string& message);

// A newer Timer, not yet started, whose Action counts itself in `raised` and raises an IOException
// "timer". With period 0 and mode Multiple it is due on every turn of the loop.
Object NewRaisingTimer(int& raised);

// Defines the class "Wayward", a colour object whose conversion notes "converted" in `heard` and
// raises an IOException "Wayward" (answering `color`), and whose Mode notes "asked", or "asked
// late" when an exception is pending.
void DefineWaywardColor(std::vector<std::string>& heard, uint32_t color);

// Defines the class `name`, a colour object answering `color` whose conversion notes `note` in
// `heard`, or `note` and " late" when an exception is pending as it converts.
void DefineWatchfulColor(const char* name, std::vector<std::string>& heard, std::string note,
                         uint32_t color);

}  // namespace test
