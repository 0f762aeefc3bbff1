#include <gtk/gtk.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/application.h"
#include "tests/support/desktop.h"
#include "vell/plugin.h"

namespace test {
namespace {

// Where the process that shows the dialog notes what it says, for the test that started it.
std::string NotesOf(pid_t test) { return "/tmp/vell-plugin-dialog-" + std::to_string(test); }

void NoteDialog(GtkWidget* dialog) {
  gchar* primary = nullptr;
  gchar* secondary = nullptr;
  g_object_get(dialog, "text", &primary, "secondary-text", &secondary, nullptr);
  WriteFile(NotesOf(getppid()), std::string(gtk_window_get_title(GTK_WINDOW(dialog))) + "\n" +
                                    primary + "\n" + secondary);
  g_free(primary);
  g_free(secondary);
}

class PluginLoadFailure : public ApplicationTest {};

TEST_F(PluginLoadFailure, ShowsTheReasonAndEndsTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        When([] { return FindWindowTitled("Runtime error") != nullptr; },
             [] {
               NoteDialog(FindWindowTitled("Runtime error"));
               PressKeys("Escape");
             });
        RuntimeLoadPlugin(Str("libmissing.so"));
      },
      testing::ExitedWithCode(1), "");
  const std::string notes = ReadFile(NotesOf(getpid()));
  std::remove(NotesOf(getpid()).c_str());
  EXPECT_THAT(notes, testing::StartsWith("Runtime error\nFailed to load plugin libmissing.so\n"));
  EXPECT_THAT(notes, HasSubstr("libmissing.so: cannot open shared object file"));
}

}  // namespace
}  // namespace test
