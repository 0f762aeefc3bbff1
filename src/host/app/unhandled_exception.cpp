#include "host/app/unhandled_exception.h"

#include <atomic>
#include <cstdio>
#include <string>

#include "core/exception/raise.h"
#include "core/loop/main_loop.h"
#include "core/thread/main_thread_call.h"
#include "core/thread/scheduler.h"
#include "ui/dialogs/ask_user.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/gtk/dialog_permit.h"
#include "ui/gtk/gtk.h"
#include "ui/gtk/pane_widget.h"
#include "ui/window/view_closing.h"
#include "vell/application.h"
#include "vell/exception.h"

namespace vell {
namespace {

std::string ReportMessage(const RuntimeObject& exception) {
  return std::string("An exception of class ") + exception.classPtr->name +
         " was not handled.  The application must shut down.";
}

std::string ReportExplanation(RuntimeObject* exception) {
  std::string explanation;
  const string message = AdoptString(RuntimeExceptionMessageGetter(exception));
  if (!message.IsEmpty()) explanation = "Exception Message: " + message.ToStdString() + "\r";
  if (const int64_t number = RuntimeExceptionErrorNumberGetter(exception)) {
    explanation += "Exception Error Number: " + std::to_string(number);
  }
  return explanation;
}

// What the user is told before the application ends.
struct ShutDownReport {
  std::string message;
  std::string explanation;
};

// The dialog turns the loop, in which more can go unhandled, as often as a timer or a thread
// raises. The first report stands for them all: the application ends after it. Read by any thread
// that hands an exception over.
std::atomic<bool> sIsShowingReport = false;

void ShowReport(const ShutDownReport& report) {
  if (!CanRunDialog()) {
    std::fprintf(stderr, "%s\n%s\n", report.message.c_str(), report.explanation.c_str());
    return;
  }
  if (sIsShowingReport.exchange(true)) return;
  MessageDialog dialog;
  dialog.icon = DialogIcon::kError;
  dialog.message = string(report.message, kEncodingUTF8);
  dialog.explanation = string(report.explanation, kEncodingUTF8);
  AskUser([dialog]() mutable { return dialog.RunModal(); });
  sIsShowingReport = false;
  // Timers go on behind the dialog. What they raise would cut the closing events short.
  TakePendingException();
}

void ShowHandedOverReport(const ShutDownReport& report) {
  if (!MainLoopQuitRequested()) ShowReport(report);
  RequestMainLoopQuit();
}

// Another thread leaves both steps to the main loop, and does not wait: the main thread may be
// waiting for it to end.
void ReportAndQuit(const ShutDownReport& report) {
  if (!IsOnMainThread() && gdk_display_get_default()) {
    PostToMainThread([report] { ShowHandedOverReport(report); }, G_PRIORITY_HIGH);
    return;
  }
  // No dialog can run in the middle of GTK's drawing, where one pane's paint handler hands over
  // what the one before raised. The report waits for the end of the drawing, and stands for
  // whatever goes unhandled meanwhile.
  if (DrawingScope::IsActive() && CanRunDialog()) {
    if (sIsShowingReport.exchange(true)) return;
    WhenNotDrawing([report] {
      sIsShowingReport = false;
      ShowReport(report);
      RequestMainLoopQuit();
    });
    return;
  }
  ShowReport(report);
  RequestMainLoopQuit();
}

}  // namespace

void UnhandledExceptionHook(RuntimeObject* exception) {
  // What arrives behind the report's dialog, from a timer say, goes as what the dialog's turns
  // leave pending goes: the application, which is ending, is asked nothing more.
  if (sIsShowingReport) return;
  if (TryApplicationUnhandledException(exception) || MainLoopQuitRequested()) return;
  UnhandledException(exception);
}

}  // namespace vell

using namespace vell;

void UnhandledException(RuntimeObject* exception) {
  if (EndExceptionClass.IsInstance(exception)) {
    CloseAllWindows();
  } else if (RuntimeExceptionClass.GetData(exception)) {
    return ReportAndQuit({ReportMessage(*exception), ReportExplanation(exception)});
  }
  RequestMainLoopQuit();
}
