/*
 * Checks which program is started to show a URL and what it is given. Scripts in the test's folder
 * play the launchers and write their arguments to a log, which Show empties before each call and
 * reads straight after it.
 */
#include <cstdlib>
#include <filesystem>

#include "tests/support/runtime.h"
#include "vell/global.h"

namespace test {
namespace {

constexpr char kNotSupported[] = "PlatformNotSupportedException";

// A launcher that notes its name and its arguments, and then fails.
std::string InstallLauncher(const std::string& name) {
  // The script ends each argument with "|", so a URL split in two would show. Its exit status 4
  // must not send the URL on to another launcher, whose log would replace this one.
  const std::string path = TemporaryPath(name);
  WriteFile(path,
            "#!/bin/sh\nprintf '%s|' " + name + " \"$@\" > " + TemporaryPath("log") + "\nexit 4\n");
  std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  return path;
}

std::string Show(std::string_view url) {
  WriteFile(TemporaryPath("log"), "");
  GlobalShowURL(Str(url));
  return ReadFile(TemporaryPath("log"));
}

TEST(ShowURL, HandsTheURLToTheBrowserAsOneArgumentThatIsNoOption) {
  const std::string browser = InstallLauncher("browser");
  setenv("BROWSER", browser.c_str(), true);
  EXPECT_EQ(Show("http://a/b c;'d'$(e)é"), "browser|http://a/b c;'d'$(e)é|");
  // The prefix keeps the browser from reading the text as an option.
  EXPECT_EQ(Show("--help"), "browser|./--help|");
  EXPECT_EQ(Show(""), "");

  std::filesystem::remove(browser);
  Show("x:y");
  EXPECT_RAISED(kNotSupported, browser + " failed to open x:y");
}

TEST(ShowURL, SearchesTheDesktopsLaunchersInOrder) {
  InstallLauncher("browser");
  setenv("BROWSER", "browser", true);
  // Launchers installed on the machine are now out of reach. The script "browser" is in this
  // folder and named by BROWSER, yet is not used.
  setenv("PATH", TemporaryPath().c_str(), true);
  Show("x:y");
  EXPECT_RAISED(kNotSupported, "Could not find an application to open x:y");
  InstallLauncher("opera");
  EXPECT_EQ(Show("x:y"), "opera|x:y|");
  InstallLauncher("xdg-open");
  EXPECT_EQ(Show("x:y"), "xdg-open|x:y|");
}

}  // namespace
}  // namespace test
