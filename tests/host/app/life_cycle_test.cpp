/*
 * Checks start-up, document opening, quitting and exit by running small programs to their end and
 * comparing the lines they print, in order, with the expected sequence of events. Settings reach
 * the life_cycle program through its arguments and through environment variables, which are set in
 * the test's own process before the program starts. The last two tests start no program: they call
 * RuntimeRun directly and then collect the names of the checks that failed.
 */
#include <cstdlib>
#include <filesystem>

#include "tests/support/display.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/application.h"

namespace test {
namespace {

TEST(LifeCycle, TheTickerRunsAtAnyAddress) {
  StartDisplay();
  for (const char* program : {"ticker", "fixed_address_ticker"}) {
    const Finished finished = RunProgram(OurProgram(program));
    EXPECT_EQ(finished.output, "tick 1\ntick 2\ntick 3\n") << program;
    EXPECT_EQ(finished.errors, "");
    EXPECT_EQ(finished.status, 0);
  }
}

TEST(LifeCycle, BothFlavoursOpenRefuseToQuitOnceAndClose) {
  StartDisplay();
  for (const char* flavour : {"newer", "classic"}) {
    // The last argument lets setenv replace an existing value; without it the second pass would
    // still run as "newer".
    setenv("LIFE_CYCLE_FLAVOUR", flavour, true);
    const Finished finished = RunProgram(OurProgram("life_cycle", {"--class=TakenByGtk"}));
    // One "refused" followed by "quitting" shows that the first attempt to quit was turned down
    // and a later one went through. The exit handlers come after "closing".
    EXPECT_EQ(finished.output,
              "opening\nnew document\nstarted\nrefused\nquitting\nclosing\n"
              "first exit handler\nsecond exit handler\n")
        << flavour;
    EXPECT_EQ(finished.errors, "");
    EXPECT_EQ(finished.status, 0);
  }
}

TEST(LifeCycle, BothFlavoursOpenTheDocumentsOnTheCommandLine) {
  StartDisplay();
  // The relative arguments below are expected as absolute paths under this directory, so it must
  // be current before the program starts.
  std::filesystem::current_path(TemporaryPath());
  // The order is that of the arguments. The option between the first two yields no document line,
  // and "/etc", a directory, is reported with a trailing slash.
  const std::string documents = "document " + TemporaryPath("a.txt") + "\ndocument " +
                                TemporaryPath("sub/é b") + "\ndocument /etc/\n";
  for (const char* flavour : {"newer", "classic"}) {
    setenv("LIFE_CYCLE_FLAVOUR", flavour, true);
    const Finished finished =
        RunProgram(OurProgram("life_cycle", {"a.txt", "--class=TakenByGtk", "sub/é b", "/etc"}));
    EXPECT_THAT(finished.output, testing::StartsWith("opening\n" + documents + "started\n"));
    EXPECT_EQ(finished.status, 0);
  }
}

// An empty argument, such as a script's unset variable, names no document: without any other the
// application starts as it does without arguments, rather than with no document at all.
TEST(LifeCycle, TakesAnEmptyArgumentForNoDocument) {
  StartDisplay();
  std::filesystem::current_path(TemporaryPath());
  const std::pair<Command, std::string> cases[] = {
      {{""}, "opening\nnew document\nstarted\n"},
      {{"", ""}, "opening\nnew document\nstarted\n"},
      {{"", "a.txt"}, "opening\ndocument " + TemporaryPath("a.txt") + "\nstarted\n"},
  };
  for (const auto& [arguments, events] : cases) {
    const Finished finished = RunProgram(OurProgram("life_cycle", arguments));
    EXPECT_THAT(finished.output, testing::StartsWith(events)) << arguments.size();
    EXPECT_EQ(finished.status, 0);
  }
}

// What one document's handler leaves unhandled is offered before the next document opens.
TEST(LifeCycle, OffersWhatEachDocumentsHandlerRaisesBeforeTheNextOpens) {
  StartDisplay();
  std::filesystem::current_path(TemporaryPath());
  setenv("LIFE_CYCLE_RAISE", "1", true);
  const Finished finished = RunProgram(OurProgram("life_cycle", {"a", "b"}));
  // Cleared at once, so that programs started by later tests do not inherit it.
  unsetenv("LIFE_CYCLE_RAISE");
  const std::string a = TemporaryPath("a");
  const std::string b = TemporaryPath("b");
  EXPECT_THAT(finished.output,
              testing::StartsWith("opening\ndocument " + a + "\noffered " + a + "\ndocument " + b +
                                  "\noffered " + b + "\nstarted\n"));
  EXPECT_EQ(finished.status, 0);
}

// The initializers run in the order of the executable's list, which the linker chooses.
TEST(LifeCycle, StartUpReportsAMissingInitializerAndRunsTheOthers) {
  const Finished finished = RunProgram(OurProgram("initializers"));
  EXPECT_EQ(finished.status, 0);
  // Either order of the initializers passes, but the exit handler must come last.
  EXPECT_THAT(finished.output,
              testing::AnyOf("first initializer\nsecond initializer\nexit handler\n",
                             "second initializer\nfirst initializer\nexit handler\n"));
  // The pattern must match the whole of the errors, so a second report would fail it. The third
  // line has to end in a colon and a number.
  EXPECT_THAT(finished.errors, testing::MatchesRegex("Runtime Error\n[^\n]*\n[^\n]*: [0-9]+\n"
                                                     "Failure Condition: \\*entry\n\n"));
}

TEST(LifeCycle, TheLoopEndsWithoutAnApplicationObject) {
  RuntimeRun();
  EXPECT_EQ(RunFrameworkInitialization(nullptr), 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("whichObject", "fpCallback"));
}

TEST(LifeCycle, TheLoopEndsWithoutAnExceptionWrapper) {
  New("Application");
  RuntimeRun();
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("fp"));
  EXPECT_EQ(getAppObject(), nullptr);
}

}  // namespace
}  // namespace test
