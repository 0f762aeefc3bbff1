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
};

class PluginLoadFailure : public testing::TestWithParam<Failure> {};

INSTANTIATE_TEST_SUITE_P(
    Libraries, PluginLoadFailure,
    testing::Values(Failure{"libmissing.so", false, "cannot open shared object file"},
                    Failure{"libno_main_plugin.so", false, "QUIMPluginMain"},
                    Failure{"libtest_plugin.so", true, "cannot open shared object file"}));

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
