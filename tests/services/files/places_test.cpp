// Mount points, special folders and temporary files.

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/services/files/files.h"
#include "tests/support/process.h"

namespace test {
namespace {

namespace fs = std::filesystem;

TEST(Volumes, AreTheMountPointsWithTheRootFirst) {
  const std::string table = ReadFile("/proc/self/mounts");
  const int64_t count = getVolumeCount();
  EXPECT_GE(count, std::ranges::count(table, '\n'));
  std::vector<std::string> paths;
  for (int64_t index = 0; index < count; ++index) paths.push_back(Where(getVolume(index)));
  EXPECT_EQ(paths.front(), "/");
  EXPECT_THAT(paths, testing::Contains("/proc/"));
  // Valid indexes run from 0 to count - 1; one step outside at either end gives null, not an
  // exception.
  EXPECT_EQ(getVolume(count), nullptr);
  EXPECT_EQ(getVolume(-1), nullptr);
}

TEST(SpecialFolder, NamesAFolderForEachKnownCode) {
  // A backslash is an ordinary character in a Linux name and must not be turned into a separator.
  // The entry also needs $HOME replaced, which gives the "Songs" folder below.
  NewFile("back\\slash/.config/user-dirs.dirs", "XDG_MUSIC_DIR=\"$HOME/Songs\"\n");
  setenv("HOME", TemporaryPath("back\\slash").c_str(), true);
  setenv("XDG_CONFIG_HOME", TemporaryPath("back\\slash/.config").c_str(), true);
  fs::current_path(TemporaryPath("back\\slash"));

  const Object special = Own(systemGetSpecialFoldersClass());
  const std::pair<int64_t, const char*> cases[] = {
      {1001, "/tmp/"},
      {1003, "back\\slash/"},
      {1020, "back\\slash/.cache"},
      {1021, "back\\slash/Songs"},
      {1022, "Nil"},
      {1034, "/etc/"},
      {1047, "back\\slash/"},
      {1002, "Nil"},
      {2000, "Nil"},
  };
  for (const auto& [code, path] : cases) {
    // Both ways of asking must agree on every code, with Nil for those that have no folder.
    EXPECT_EQ(Where(GetSpecialFolder(special, code)), path) << code;
    EXPECT_EQ(Where(folderFindFolder(nullptr, code)), path) << code;
  }
  EXPECT_EQ(GetSpecialFolderFromCode(special, 0), nullptr);
  EXPECT_RAISED("PlatformNotSupportedException");

  // Once the working folder is removed the system can no longer name it, and the answer comes from
  // PWD.
  fs::remove_all(TemporaryPath("back\\slash"));
  setenv("PWD", "/etc", true);
  EXPECT_EQ(Where(GetSpecialFolder(special, 1047)), "/etc/");
}

TEST(TemporaryFiles, AreGoneAfterExitUnlessAnotherProcessHasLockedOne) {
  ChildProcess application(OurProgram("temporary_files", {"3"}));
  const std::string plain = application.ReadLine();
  const std::string locked = application.ReadLine();
  const std::string folder = application.ReadLine();
  EXPECT_EQ(ReadFile(plain), "");
  // Held open for writing until the test ends, which keeps the file locked while the application
  // exits.
  const Object writer = Own(FolderItemOpenBinaryFile(FolderItemAt(locked), true));
  NewFile("outside/precious", "contents");
  // A folder with contents takes the place of the third item. The cleanup has to remove it whole
  // without following the link inside.
  fs::remove(folder);
  WriteFile(folder + "/inner/file", "");
  fs::create_symlink(TemporaryPath("outside"), folder + "/link");

  // The application waits for the end of its input before it exits.
  application.CloseInput();
  EXPECT_EQ(application.Wait(), 0);
  EXPECT_FALSE(fs::exists(plain));
  EXPECT_FALSE(fs::exists(folder));
  // True only if the file was still there, so this both checks that and tidies up.
  EXPECT_TRUE(fs::remove(locked));
  EXPECT_EQ(Contents("outside/precious"), "contents");
}

}  // namespace
}  // namespace test
