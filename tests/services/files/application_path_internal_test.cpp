/*
 * Sets the program's arguments by hand and checks which file the run time then takes for the
 * application, with /proc/self/exe as the answer when the name is of no use.
 */
#include "services/files/application_path.h"

#include <filesystem>

#include "core/loop/command_line.h"
#include "tests/services/files/files.h"

namespace test {
namespace {

namespace fs = std::filesystem;

// The answer is kept, so a test can ask only once.
std::string PathWhenStartedAs(std::string name) {
  NewFile("real/app");
  NewFile("app");
  NewLink("bin", "real");
  // Through both links "./bin/link" becomes real/link and then real/app.
  NewLink("real/link", "app");
  fs::current_path(TemporaryPath());
  char* arguments[] = {name.data(), nullptr};
  vell::gArgc = 1;
  vell::gArgv = arguments;
  const std::string path = vell::ApplicationPath();
  // The arguments point into this function's own variables, so the globals must not keep them.
  vell::gArgc = 0;
  vell::gArgv = nullptr;
  return path;
}

TEST(ApplicationPath, FollowsARelativeNameThroughLinks) {
  EXPECT_EQ(PathWhenStartedAs("./bin/link"), TemporaryPath("real/app"));
  // "Libs" is sought beside the real file, not beside the link.
  EXPECT_EQ(PathOf(FolderItemAt("Libs")), TemporaryPath("real/Libs"));
}

TEST(ApplicationPath, DoesNotTakeABareNameForAFileOfTheWorkingFolder) {
  EXPECT_EQ(PathWhenStartedAs("app"), fs::read_symlink("/proc/self/exe"));
}

TEST(ApplicationPath, IgnoresANameThatLeadsNowhere) {
  EXPECT_EQ(PathWhenStartedAs("none/app"), fs::read_symlink("/proc/self/exe"));
}

}  // namespace
}  // namespace test
