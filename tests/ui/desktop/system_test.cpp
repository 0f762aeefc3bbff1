#include "vell/system.h"

#include <gtk/gtk.h>

#include <cstdarg>
#include <cstdlib>

#include "tests/support/desktop.h"
#include "tests/support/display.h"
#include "tests/support/process.h"
#include "tests/support/strings.h"

namespace {

std::vector<std::string> sSystemLog;

void NoteLogged(int priority, const char* format, va_list arguments) {
  char text[100];
  std::vsnprintf(text, sizeof text, format, arguments);
  sSystemLog.push_back(std::to_string(priority) + " " + text);
}

}  // namespace

// These take the place of the C library's function and of its fortified twin.
extern "C" VELL_API void NoteSyslog(int priority, const char* format, ...) asm("syslog");
extern "C" VELL_API void NoteCheckedSyslog(int priority, int, const char* format,
                                           ...) asm("__syslog_chk");

void NoteSyslog(int priority, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  NoteLogged(priority, format, arguments);
  va_end(arguments);
}

void NoteCheckedSyslog(int priority, int, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  NoteLogged(priority, format, arguments);
  va_end(arguments);
}

namespace test {
namespace {

TEST(System, EnvironmentVariablesReachChildrenAndComeBackAsASCII) {
  const String name = Str("VELL_GREETING");
  EXPECT_EQ(SystemGetEnvVariable(nullptr, name), nullptr);
  SystemSetEnvVariable(nullptr, name, Str("grüß"));
  EXPECT_EQ(TakeLabelled(SystemGetEnvVariable(nullptr, name)), (Labelled{"grüß", kASCII}));
  EXPECT_EQ(RunProgram({"printenv", "VELL_GREETING"}).output, "grüß\n");

  SystemSetEnvVariable(nullptr, name, nullptr);
  SystemSetEnvVariable(nullptr, nullptr, name);
  EXPECT_STREQ(std::getenv("VELL_GREETING"), "");
  EXPECT_EQ(SystemGetEnvVariable(nullptr, name), nullptr);
  EXPECT_EQ(SystemGetEnvVariable(nullptr, nullptr), nullptr);
}

TEST(System, ANameWithAZeroOrAnEqualsSignNamesNoOtherVariable) {
  setenv("VELL_TOWN", "Ely=Fen", true);
  const String withZero = Str(std::string_view("VELL_TOWN\0X", 11));
  const String withEquals = Str("VELL_TOWN=Ely");
  SystemSetEnvVariable(nullptr, withZero, Str("Bath"));
  SystemSetEnvVariable(nullptr, withEquals, Str("Bath"));
  EXPECT_STREQ(std::getenv("VELL_TOWN"), "Ely=Fen");
  EXPECT_EQ(SystemGetEnvVariable(nullptr, withZero), nullptr);
  EXPECT_EQ(SystemGetEnvVariable(nullptr, withEquals), nullptr);
}

TEST(System, TheCommandLineIsJoinedWithoutQuotes) {
  StartDisplay();
  EXPECT_EQ(RunProgram(OurProgram("log_command_line", {"a", "b c%s"})).errors,
            OurProgramPath("log_command_line") + " a b c%s\n");
}

TEST(System, EachLogGoesItsOwnWay) {
  for (const int64_t level : {1000, 1004, 1007, 1008, 999}) SystemLogger(nullptr, level, Str("%d"));
  SystemLogger(nullptr, 1000, nullptr);
  SystemDebugLogger(nullptr, Str("debug"));
  SystemDebugLogger(nullptr, nullptr);
  EXPECT_THAT(sSystemLog, ElementsAre("0 %d", "4 %d", "7 %d", "6 %d", "6 %d"));
  EXPECT_EQ(TakeStandardError(), "debug\n");
}

TEST(System, CountsTheProcessors) {
  EXPECT_EQ(System_CoreCount(), std::stoi(RunProgram({"getconf", "_NPROCESSORS_ONLN"}).output));
}

TEST(System, ServicesOfOtherPlatformsGiveZeroes) {
  int64_t results[] = {1, 1, 1, 1};
  EXPECT_FALSE(systemGestalt(nullptr, Str("sysv"), &results[0]));
  SystemGetWindowMetrics(nullptr, 0, &results[1], &results[2], &results[3]);
  EXPECT_THAT(results, testing::Each(0));
  EXPECT_EQ(DockItemIconGraphicsGetter(New("DockItem"), 0), nullptr);

  systemGestalt(nullptr, nullptr, nullptr);
  AppDockItemGetter(nullptr, 0);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("result", "app"));
}

using SystemScreen = ApplicationTest;

TEST_F(SystemScreen, HasTheResolutionThatTheDesktopSets) {
  gdk_screen_set_resolution(gdk_screen_get_default(), 144);
  EXPECT_EQ(System_GetDPI(), 144u);
}

using SystemMouse = ApplicationTest;

TEST_F(SystemMouse, IsReadAnywhereOnTheScreen) {
  MoveMouse({612, 345});
  EXPECT_EQ(getMouseX(nullptr), 612);
  EXPECT_EQ(getMouseY(nullptr), 345);
  PressButton();
  EXPECT_TRUE(getMouseDown(nullptr));
  ReleaseButton();
  EXPECT_FALSE(getMouseDown(nullptr));
}

}  // namespace
}  // namespace test
