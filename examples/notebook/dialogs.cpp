/*
 * Puts questions and failures to the user in modal dialogs and turns the outcome into plain C++
 * values. The file questions share one helper, which sets up a dialog, runs it and gives a path or
 * nothing. Messages are built in steps: create the dialog, make its buttons visible, then show it
 * over the front window and look at which button comes back. Attempt joins this to the rest of the
 * program by turning an exception into such a message.
 */
#include "examples/notebook/dialogs.h"

#include <stdexcept>

#include "standin/files.h"
#include "standin/window_builder.h"
#include "vell/file_dialog.h"
#include "vell/message_dialog.h"
#include "vell/window.h"

using namespace standin;

namespace notebook {
namespace {

// A cancelled dialog gives a null file, which becomes nullopt here.
std::optional<Path> AskForFile(const char* dialogClass, const Settings& settings) {
  const Object dialog = New(dialogClass);
  Set(dialog, settings);
  const Object file = Own(FolderItemDialogShowModal(dialog));
  if (!file) return std::nullopt;
  return PathOf(file);
}

Object NewMessage(const char* title, int64_t icon, const std::string& message,
                  const std::string& explanation) {
  Object dialog = New("MessageDialog");
  Set(dialog,
      {{"Title", title}, {"Icon", icon}, {"Message", message}, {"Explanation", explanation}});
  return dialog;
}

// Gives the dialog's own button, so that a caller can compare it with the one that was pressed.
Object ShowButton(RuntimeObject* dialog, uint32_t which, const std::string& caption) {
  Object button = Own(MDButtonGetter(dialog, which));
  Set(button, {{"Caption", caption}, {"Visible", true}});
  return button;
}

// Gives the button that was pressed.
Object ShowOverFrontWindow(RuntimeObject* dialog) {
  return Own(MessageDialogShowModalWithin(dialog, Own(getWindow(0))));
}

}  // namespace

std::optional<Path> AskWhatToOpen(const char* title) {
  return AskForFile("OpenDialog", {{"Title", title}});
}

std::optional<Path> AskWhereToSave(const char* title, const std::string& suggestedName) {
  return AskForFile("SaveAsDialog", {{"Title", title}, {"SuggestedFileName", suggestedName}});
}

// Compares the buttons as objects, not by caption, so any result but the action button counts as
// no. The action "Delete" is the title as it stands and "&Delete" on the button.
bool Confirm(const std::string& question, const std::string& explanation, const char* action) {
  const Object dialog = NewMessage(action, kVellWarningIcon, question, explanation);
  const Object agree = ShowButton(dialog, kVellActionButton, std::string("&") + action);
  ShowButton(dialog, kVellCancelButton, "&Cancel");
  return ShowOverFrontWindow(dialog) == agree;
}

void ReportFailure(const std::string& what, const std::string& reason) {
  const Object dialog = NewMessage("Notebook", kVellErrorIcon, what, reason);
  ShowButton(dialog, kVellActionButton, "&Close");
  ShowOverFrontWindow(dialog);
}

// Catches std::runtime_error and what derives from it, such as std::filesystem::filesystem_error.
// Other exceptions pass through, so `work` should report its failures as that kind.
void Attempt(const std::string& what, const std::function<void()>& work) {
  try {
    work();
  } catch (const std::runtime_error& error) {
    ReportFailure(what, error.what());
  }
}

}  // namespace notebook
