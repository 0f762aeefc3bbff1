/*
 * A helper program is run under different environments to see which GLib messages reach its
 * standard error and whether it survives them. A separate process is needed because some of these
 * messages end it. Its standard output tells the outcome: "went on" if it got past the complaint,
 * nothing if it did not.
 */
#include "tests/support/display.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"

namespace test {
namespace {

// Prefixes the command with the env utility. Calls can be nested: the fatal run below becomes env
// -uVELL_DISPLAY_LOG env G_DEBUG=fatal-criticals, followed by the program.
Command WithEnvironment(const char* setting, const Command& command) {
  Command withSetting = {"env", setting};
  withSetting.insert(withSetting.end(), command.begin(), command.end());
  return withSetting;
}

TEST(LogHandlers, PrintTheStructuredLogsCriticalsAndErrorsWhateverTheSetting) {
  StartDisplay();
  // With -u, env removes the variable, so an inherited value cannot affect that round.
  for (const char* setting : {"-uVELL_DISPLAY_LOG", "VELL_DISPLAY_LOG="}) {
    SCOPED_TRACE(setting);
    const Finished critical = RunProgram(WithEnvironment(setting, OurProgram("gtk_complaints")));
    EXPECT_THAT(critical.errors, testing::ContainsRegex("Gtk-CRITICAL \\*\\*: [0-9:.]+: "
                                                        "gtk_box_gadget_distribute: assertion"));
    EXPECT_EQ(critical.output, "went on\n");

    const Finished error =
        RunProgram(WithEnvironment(setting, OurProgram("gtk_complaints", {"error"})));
    EXPECT_THAT(error.errors, testing::ContainsRegex("ERROR \\*\\*: [0-9:.]+: cannot go on"));
    EXPECT_EQ(error.output, "");
  }
}

// G_DEBUG makes GLib end the process at a critical, which must not go without a word.
TEST(LogHandlers, PrintAMessageThatEndsTheProcessWhateverItsLevel) {
  StartDisplay();
  const Command program = OurProgram("gtk_complaints", {"assertion"});
  const Finished hidden = RunProgram(WithEnvironment("-uVELL_DISPLAY_LOG", program));
  // The same assertion is silent here and must be printed below, where the only difference is that
  // it is fatal.
  EXPECT_THAT(hidden.errors, testing::Not(HasSubstr("gtk_widget_show")));
  EXPECT_EQ(hidden.output, "went on\n");

  const Finished fatal = RunProgram(
      WithEnvironment("-uVELL_DISPLAY_LOG", WithEnvironment("G_DEBUG=fatal-criticals", program)));
  EXPECT_THAT(fatal.errors, HasSubstr("[Gtk] gtk_widget_show: assertion 'GTK_IS_WIDGET (widget)'"));
  EXPECT_EQ(fatal.output, "");
}

}  // namespace
}  // namespace test
