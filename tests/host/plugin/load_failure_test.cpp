#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/display.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

struct Failure {
  const char* library;
  bool byWholePath;  // named by the path of a real plug-in, which lies outside the plug-in folder
  const char* reason;
  // Above 0: the library is a copy of a real plug-in cut to this fraction of its bytes, 1/`cutTo`.
  size_t cutTo = 0;
};

class PluginLoadFailure : public testing::TestWithParam<Failure> {
 protected:
  void SetUp() override {
    if (GetParam().cutTo == 0) return;
    const std::string plugins = OurProgramPath("Libs");
    std::ifstream whole(plugins + "/libtest_plugin.so", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(whole), {}};
    ASSERT_GT(bytes.size(), 1000U);
    mCopy = plugins + "/" + GetParam().library;
    std::ofstream(mCopy, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size() / GetParam().cutTo));
  }

  void TearDown() override {
    if (!mCopy.empty()) std::filesystem::remove(mCopy);
  }

  std::string mCopy;
};

INSTANTIATE_TEST_SUITE_P(
    Libraries, PluginLoadFailure,
    testing::Values(Failure{"libmissing.so", false, "cannot open shared object file"},
                    Failure{"libno_main_plugin.so", false, "QUIMPluginMain"},
                    Failure{"libtest_plugin.so", true, "cannot open shared object file"},
                    Failure{"libeighth_plugin.so", false, "file is cut short", 8},
                    Failure{"libhalf_plugin.so", false, "file is cut short", 2}));

// The dialog needs GTK's threads, so the failure happens in a program of its own rather than in a
// fork of this one, which the emulator of an Arm build could not start again either.
TEST_P(PluginLoadFailure, ShowsTheReasonAndEndsTheProcess) {
  StartDisplay();
  const std::string name = GetParam().byWholePath
                               ? OurProgramPath("Libs") + "/" + GetParam().library
                               : GetParam().library;
  ChildProcess program(OurProgram("load_plugin", {name}));
  const std::string said = program.ReadToEnd();
  EXPECT_EQ(program.Wait(), 1) << said;
  EXPECT_THAT(said, testing::StartsWith(std::string("Runtime error\nFailed to load plugin ") +
                                        GetParam().library + "\n"));
  EXPECT_THAT(said, HasSubstr(GetParam().reason));
}

}  // namespace
}  // namespace test
