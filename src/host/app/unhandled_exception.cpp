#include "host/app/unhandled_exception.h"

#include <cstdio>
#include <string>

#include "core/exception/raise.h"
#include "core/loop/main_loop.h"
#include "ui/dialogs/message_dialog.h"
#include "ui/gtk/dialog_permit.h"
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

void ShowShutDownReport(const std::string& message, const std::string& explanation) {
  if (!CanRunDialog()) {
    std::fprintf(stderr, "%s\n%s\n", message.c_str(), explanation.c_str());
    return;
  }
  MessageDialog dialog;
  dialog.icon = DialogIcon::kError;
  dialog.message = string(message, kEncodingUTF8);
  dialog.explanation = string(explanation, kEncodingUTF8);
  dialog.RunModal();
  // Timers go on behind the dialog. What they raise would cut the closing events short.
  TakePendingException();
}

}  // namespace

void UnhandledExceptionHook(RuntimeObject* exception) {
  if (TryApplicationUnhandledException(exception) || MainLoopQuitRequested()) return;
  UnhandledException(exception);
}

}  // namespace vell

using namespace vell;

void UnhandledException(RuntimeObject* exception) {
  if (EndExceptionClass.IsInstance(exception)) {
    CloseAllWindows();
  } else if (RuntimeExceptionClass.GetData(exception)) {
    ShowShutDownReport(ReportMessage(*exception), ReportExplanation(exception));
  }
  RequestMainLoopQuit();
}
