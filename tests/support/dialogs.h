// Message dialogs, as the user of an ApplicationTest sees them.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/desktop.h"

namespace test {

struct ShownDialog {
  std::string title;
  std::string message;
  std::string explanation;
  std::string kind;                  // "info", "warning", "question" or "error"
  std::vector<std::string> buttons;  // GTK's labels or stock ids, left to right
  std::string defaultButton;         // empty for none
};

// A When for the next message dialog that gets the keyboard.
void WhenDialogShows(std::function<void(GtkWidget* dialog)> act);

// The same for the "Runtime Error" dialog of a failed check, which would be answered at once with
// OK if the test did not await it.
void WhenErrorDialogShows(std::function<void(GtkWidget* dialog)> act);

// The same for the shut-down report of an exception that went unhandled, which would fail the test
// if it did not await the report.
void WhenShutDownReportShows(std::function<void(GtkWidget* dialog)> act);

ShownDialog ReadDialog(GtkWidget* dialog);
void ClickDialogButton(GtkWidget* dialog, std::string_view label);

}  // namespace test
