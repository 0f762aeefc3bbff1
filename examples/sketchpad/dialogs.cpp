/*
 * Builds the library's modal dialogs, shows them and turns what comes back into plain C++ values:
 * a path, an Answer or nothing. The questions about files share AskForFile, while the messages
 * share ShowButton and ShowOverFrontWindow. RegisterFileTypes has to run before a file dialog is
 * shown, because the filters refer to the types by the names that it registers.
 */
#include "examples/sketchpad/dialogs.h"

#include "standin/files.h"
#include "standin/window_builder.h"
#include "vell/file_dialog.h"
#include "vell/folder_item.h"
#include "vell/message_dialog.h"
#include "vell/window.h"

using namespace standin;

namespace sketchpad {
namespace {

// A null result of the modal call means that the user cancelled, and becomes nullopt.
std::optional<Path> AskForFile(const char* dialogClass, const Path& folder,
                               const Settings& settings) {
  const Object dialog = New(dialogClass);
  Set(dialog, settings);
  FolderItemDialogInitialDirectorySetter(dialog, FolderItemAt(folder.string()));
  const Object file = Own(FolderItemDialogShowModal(dialog));
  if (!file) return std::nullopt;
  return PathOf(file);
}

// The button belongs to the dialog already; this captions it and makes it visible. The result is
// for callers that need to recognise the button when it is pressed.
Object ShowButton(RuntimeObject* dialog, uint32_t which, const char* caption) {
  Object button = Own(MDButtonGetter(dialog, which));
  Set(button, {{"Caption", caption}, {"Visible", true}});
  return button;
}

// Gives the button that was pressed.
Object ShowOverFrontWindow(RuntimeObject* dialog) {
  return Own(MessageDialogShowModalWithin(dialog, Own(getWindow(0))));
}

}  // namespace

void RegisterFileTypes() {
  RuntimeRegisterFileType(Str(kDrawingType), nullptr, nullptr, Str("json"), nullptr);
  RuntimeRegisterFileType(Str(kPngType), nullptr, nullptr, Str("png"), nullptr);
}

std::optional<Path> AskWhatToOpen(const Path& folder) {
  return AskForFile("OpenDialog", folder, {{"Title", "Open"}, {"Filter", kDrawingType}});
}

// The suggestion is split in two: /a/b.json opens the dialog in /a with b.json as the name.
std::optional<Path> AskWhereToSave(const char* title, const char* type, const Path& suggestion) {
  return AskForFile(
      "SaveAsDialog", suggestion.parent_path(),
      {{"Title", title}, {"Filter", type}, {"SuggestedFileName", suggestion.filename().string()}});
}

Answer AskAboutUnsavedChanges(const std::string& name) {
  const Object dialog = New("MessageDialog");
  Set(dialog, {{"Title", "Unsaved changes"},
               {"Icon", kVellWarningIcon},
               {"Message", "Save the changes to “" + name + "”?"},
               {"Explanation", "Otherwise they will be lost."}});
  const Object save = ShowButton(dialog, kVellActionButton, "&Save");
  const Object discard = ShowButton(dialog, kVellAlternateButton, "&Discard");
  ShowButton(dialog, kVellCancelButton, "&Cancel");

  const Object pressed = ShowOverFrontWindow(dialog);
  // Only the two kept buttons are compared. Whatever else comes back counts as Cancel, so nothing
  // is discarded without a clear answer.
  if (pressed == save) return Answer::kSave;
  return pressed == discard ? Answer::kDiscard : Answer::kCancel;
}

void ReportFailure(const std::string& action, const Path& file, const std::string& reason) {
  const Object dialog = New("MessageDialog");
  Set(dialog, {{"Title", "Cannot " + action + " " + file.filename().string()},
               {"Icon", kVellErrorIcon},
               {"Message", "Sketchpad cannot " + action + " “" + file.string() + "”."},
               {"Explanation", reason}});
  ShowButton(dialog, kVellActionButton, "&Close");
  ShowOverFrontWindow(dialog);
}

}  // namespace sketchpad
