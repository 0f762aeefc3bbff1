#include "tests/support/file_dialog.h"

#include <gtk/gtk.h>

#include "tests/support/widgets.h"

namespace test {
namespace {

// Null unless an entry of the file dialog has the focus.
GtkEntry* LocationEntry() {
  GtkWidget* dialog = ActiveFileDialog();
  GtkWidget* focus = dialog ? gtk_window_get_focus(GTK_WINDOW(dialog)) : nullptr;
  return GTK_IS_ENTRY(focus) && gtk_widget_get_mapped(focus) ? GTK_ENTRY(focus) : nullptr;
}

bool ShowsAFolder() {
  GtkWidget* dialog = ActiveFileDialog();
  gchar* folder = dialog ? gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog)) : nullptr;
  const bool hasFolder = folder != nullptr;
  g_free(folder);
  return hasFolder;
}

// GTK takes no typed path while it lists the recent files.
void LeaveRecentFiles() {
  if (!ShowsAFolder()) PressKeys("alt+Home");
}

// GTK logs a critical when a key comes up before the entry has appeared, so these stay down.
void AskForLocationEntry() {
  if (LocationEntry()) return;
  HoldKey("ctrl");
  HoldKey("l");
}

void TypePath(const std::string& path) {
  // GTK completes names whenever it has read a folder, which would race with the typing.
  const auto matchNothing = [](auto...) -> gboolean { return FALSE; };
  gtk_entry_completion_set_match_func(gtk_entry_get_completion(LocationEntry()), matchNothing,
                                      nullptr, nullptr);
  ReleaseKey("l");
  ReleaseKey("ctrl");
  PressKeys("ctrl+a");
  TypeText(path);
}

bool IsReadyToAccept(const std::string& path) {
  GtkEntry* entry = LocationEntry();
  if (!entry || gtk_entry_get_text(entry) != path) return false;
  return gtk_widget_is_sensitive(
      gtk_dialog_get_widget_for_response(GTK_DIALOG(ActiveFileDialog()), GTK_RESPONSE_OK));
}

}  // namespace

GtkWidget* ActiveFileDialog() { return ActiveWindowOfType(GTK_TYPE_FILE_CHOOSER_DIALOG); }

GtkWidget* ActiveOverwriteQuestion() { return ActiveWindowOfType(GTK_TYPE_MESSAGE_DIALOG); }

void ChooseInFileDialog(const std::string& path) {
  // GTK lists every folder on the way as a path is typed. Starting from the home folder keeps it
  // out of the shared temporary folder, whose entries other runs add and remove meanwhile.
  const std::string home = HomePath() + '/';
  ASSERT_TRUE(path.starts_with(home)) << path << " is not in " << home;
  const std::string typed = "~/" + path.substr(home.size());
  InTurn({{ActiveFileDialog, LeaveRecentFiles},
          {ShowsAFolder, AskForLocationEntry},
          {LocationEntry, [typed] { TypePath(typed); }},
          {[typed] { return IsReadyToAccept(typed); }, [] { PressKeys("Return"); }}});
}

void CancelFileDialog() {
  When(ActiveFileDialog, [] { PressKeys("alt+c"); });
}

void AnswerOverwriteQuestion(bool overwrite) {
  When(ActiveOverwriteQuestion, [overwrite] { PressKeys(overwrite ? "alt+y" : "alt+n"); });
}

}  // namespace test
