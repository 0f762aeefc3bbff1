#include <dlfcn.h>
#include <fcntl.h>

#include "base/child_process.h"
#include "base/file_descriptor.h"
#include "base/shared_library.h"
#include "base/shell_path.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

using namespace vell;

TEST(ChildPrograms, GetTheirArgumentsAsTheyAreAndNoStrayDescriptor) {
  const FileDescriptor stray(open("/dev/null", O_RDONLY));
  const std::string script = "echo \"$1\"; echo error >&2; test -e /dev/fd/$2 || exit 3";
  const ChildResult result = RunShellCommand(
      {"sh", "-c", script, "sh", "a b; $(c)", std::to_string(stray.Get())}, ChildOutput::kCapture);
  EXPECT_EQ(result.output, "a b; $(c)\nerror\n");
  EXPECT_EQ(result.exitStatus, 3);

  EXPECT_EQ(RunProgramCapturingOutput("seq", "100000").size(), 588895u);
  EXPECT_EQ(RunShellCommand({"seq", "100000"}, ChildOutput::kDiscard).exitStatus, 0);
  EXPECT_EQ(RunShellCommand({"/no/such"}, ChildOutput::kCapture).exitStatus,
            ChildResult::kNotExecuted);
  EXPECT_FALSE(StartProgramInBackground({"/no/such"}));
}

TEST(ShellPaths, AreEscapedUnescapedAndListed) {
  EXPECT_EQ(ShellEscape("a (b)&'é'"), R"(a\ \(b\)\&\'é\')");
  EXPECT_EQ(ShellUnescape(R"(a\ b\\c\)"), R"(a b\c)");
  EXPECT_EQ(ShellUnescape(ShellEscape("a\nb\\'\n'")), "a\nb\\'\n'");
  WriteFile(TemporaryPath("entry"), "");
  const std::string folder =
      TemporaryPath("entry").substr(0, TemporaryPath("entry").rfind('/') + 1);
  EXPECT_THAT(ListFolderEntryPaths(folder), testing::Contains(TemporaryPath("entry")));
  EXPECT_THAT(ListFolderEntryPaths(folder), testing::Not(testing::Contains(folder + ".")));
  EXPECT_THAT(ListFolderEntryPaths("/no/such/"), IsEmpty());
}

// Every line of the linker's cache has "libc" among its attributes, and "libmvec" begins with
// "libm". An emulated program sees the cache of the machine that it runs on, which it cannot load
// from.
TEST(SharedLibraries, AreTakenFromTheLinkersCacheByTheirOwnNames) {
  for (const std::string name : {"libc", "libm"}) {
    void* const loaded = dlopen((name + ".so.6").c_str(), RTLD_LAZY | RTLD_NOLOAD);
    Dl_info info;
    ASSERT_TRUE(loaded && dladdr(dlsym(loaded, name == "libc" ? "getpid" : "cos"), &info));
    if (LinkerCacheListing().find(info.dli_fname) == std::string::npos) continue;
    EXPECT_EQ(FindAndLoadSharedLibrary(name), loaded) << name;
  }
}

}  // namespace
}  // namespace test
