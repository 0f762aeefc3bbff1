/*
 * Checks that spell checking loads its library only when it is turned on, that its underlines come
 * and go on the screen, and which library is used when gspell is not enough. The first tests work
 * in this process on an area that starts with checking off. The last ones start a child program
 * for each set of libraries and compare what it prints.
 */
#include <string>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "tests/support/libraries.h"
#include "tests/support/pixels.h"
#include "tests/support/process.h"
#include "vell/text_field.h"

namespace test {
namespace {

using SpellCheckTest = ApplicationTest;

// The window goes to the caller's variable, which has to outlive the use of the area that is
// returned.
RuntimeObject* ShowArea(Object& window, const char* text) {
  window = OpenWindow({.bounds = {100, 100, 340, 160},
                       .controls = {{.type = "DesktopTextArea",
                                     .name = "Area",
                                     .bounds = {{10, 10, 320, 140}},
                                     .properties = {{"Text", text}, {"SpellCheck", false}}}}});
  WaitUntilActive(window);
  return Member(window, "Area");
}

// gspell underlines a misspelt word with a red wave.
int RedPixels(RuntimeObject* area) {
  const PixelGrid pixels = ScreenPixels(AreaOf(area));
  int count = 0;
  for (const uint32_t color : pixels.colors) {
    // Colours are packed as RRGGBB: 0xE01B24 gives 224, 27 and 36 and is counted, while black text
    // and a white ground are not.
    const uint32_t red = color >> 16 & 0xFF;
    const uint32_t green = color >> 8 & 0xFF;
    const uint32_t blue = color & 0xFF;
    if (red > 180 && green < 110 && blue < 110) ++count;
  }
  return count;
}

TEST_F(SpellCheckTest, LoadsNoLibraryBeforeItIsFirstTurnedOn) {
  Object window;
  RuntimeObject* area = ShowArea(window, "text");
  EditSpellCheckSetter(area, 0, false);
  EXPECT_FALSE(IsLibraryLoaded("libgspell"));
  EditSpellCheckSetter(area, 0, true);
  EXPECT_TRUE(IsLibraryLoaded("libgspell"));
  EXPECT_FALSE(IsLibraryLoaded("libgtkspell")) << "gspell has all that it needs";
  EXPECT_TRUE(EditSpellCheckGetter(area, 0));
}

TEST_F(SpellCheckTest, UnderlinesMisspeltWordsWhileItIsOn) {
  Object window;
  RuntimeObject* area = ShowArea(window, "Thiss sentense has wrongg words.");
  EXPECT_EQ(RedPixels(area), 0);
  EditSpellCheckSetter(area, 0, true);
  // The underlines are not there as soon as the setter returns, so the pixels are read until
  // enough are red.
  RunUntil([&] { return RedPixels(area) > 20; });
  SaveScreenshot("spell_checked");
  EditSpellCheckSetter(area, 0, false);
  RunUntil([&] { return RedPixels(area) == 0; });
  EditSpellCheckSetter(area, 0, true);
  RunUntil([&] { return RedPixels(area) > 20; });
}

// Which libraries a child finds is settled at its start, and it looks for them once.
std::string SpellCheckersWith(const char* libraries) {
  // The path is set by env for the child alone; this process keeps its own.
  Command command = {"env",
                     std::string("LD_LIBRARY_PATH=") + VELL_SPELL_LIBRARIES + "/" + libraries};
  for (std::string& part : OurProgram("spell_checkers")) command.push_back(std::move(part));
  const Finished finished = RunProgram(command);
  EXPECT_EQ(finished.status, 0) << finished.errors;
  return finished.output;
}

TEST_F(SpellCheckTest, FallsBackOnGtkSpellOnlyWhereGspellLacksAFunction) {
  EXPECT_EQ(SpellCheckersWith("gtk3"),
            "attach\ndetach\nattach\nspell check on\ngspell loaded\ngtkspell loaded\n"
            "gtk2 absent\n");
}

TEST_F(SpellCheckTest, NeverLoadsAGtkSpellBuiltOnGtk2) {
  // Such a library would bring GTK 2 into a process that runs GTK 3, and the two cannot share one.
  // Checking is still reported as on.
  EXPECT_EQ(SpellCheckersWith("gtk2"),
            "spell check on\ngspell loaded\ngtkspell absent\ngtk2 absent\n");
}

}  // namespace
}  // namespace test
