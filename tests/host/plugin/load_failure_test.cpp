#include <gtk/gtk.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/support/application.h"
#include "tests/support/desktop.h"
#include "tests/support/process.h"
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

struct Failure {
  const char* library;
  bool byWholePath;  // named by the path of a real plug-in, which lies outside the plug-in folder
  const char* reason;
};

class PluginLoadFailure : public ApplicationTest, public testing::WithParamInterface<Failure> {};

INSTANTIATE_TEST_SUITE_P(
    Libraries, PluginLoadFailure,
    testing::Values(Failure{"libmissing.so", false, "cannot open shared object file"},
                    Failure{"libno_main_plugin.so", false, "QUIMPluginMain"},
                    Failure{"libtest_plugin.so", true, "cannot open shared object file"}));

TEST_P(PluginLoadFailure, ShowsTheReasonAndEndsTheProcess) {
  // The dialog needs GTK's threads in the child, so it must start afresh rather than fork.
  if (RunsEmulated()) GTEST_SKIP() << "an emulated process cannot start itself again";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string name = GetParam().byWholePath
                               ? OurProgramPath("Libs") + "/" + GetParam().library
                               : GetParam().library;
  EXPECT_EXIT(
      {
        When([] { return FindWindowTitled("Runtime error") != nullptr; },
             [] {
               NoteDialog(FindWindowTitled("Runtime error"));
               PressKeys("Escape");
             });
        RuntimeLoadPlugin(Str(name));
      },
      testing::ExitedWithCode(1), "");
  const std::string notes = ReadFile(NotesOf(getpid()));
  std::remove(NotesOf(getpid()).c_str());
  EXPECT_THAT(notes, testing::StartsWith(std::string("Runtime error\nFailed to load plugin ") +
                                         GetParam().library + "\n"));
  EXPECT_THAT(notes, HasSubstr(GetParam().reason));
}

}  // namespace
}  // namespace test
