#include "tests/support/display.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

Command WithLog(const char* setting, const Command& command) {
  Command withSetting = {"env", setting};
  withSetting.insert(withSetting.end(), command.begin(), command.end());
  return withSetting;
}

TEST(LogHandlers, PrintTheStructuredLogsCriticalsAndErrorsWhateverTheSetting) {
  StartDisplay();
  for (const char* setting : {"-uVELL_DISPLAY_LOG", "VELL_DISPLAY_LOG="}) {
    SCOPED_TRACE(setting);
    const Finished critical = RunProgram(WithLog(setting, OurProgram("gtk_complaints")));
    EXPECT_THAT(critical.errors, testing::ContainsRegex("Gtk-CRITICAL \\*\\*: [0-9:.]+: "
                                                        "gtk_box_gadget_distribute: assertion"));
    EXPECT_EQ(critical.output, "went on\n");

    const Finished error = RunProgram(WithLog(setting, OurProgram("gtk_complaints", {"error"})));
    EXPECT_THAT(error.errors, testing::ContainsRegex("ERROR \\*\\*: [0-9:.]+: cannot go on"));
    EXPECT_EQ(error.output, "");
  }
}

}  // namespace
}  // namespace test
