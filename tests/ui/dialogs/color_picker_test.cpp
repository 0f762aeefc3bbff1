/*
 * Answers the colour picker from a callback while the call that opened it is still waiting, then
 * checks the returned flag and the colour written back. AnswerPicker must therefore come before
 * the call it answers.
 */
#include <gtk/gtk.h>

#include "tests/support/desktop.h"
#include "vell/color.h"

namespace test {
namespace {

using ColorPicker = ApplicationTest;

// Types the colour's name, if there is one, and clicks a button.
void AnswerPicker(const char* title, const std::string& colorName, GtkResponseType response) {
  // Copies what it captures, since it runs after AnswerPicker has returned. The title stays a bare
  // pointer, so it must outlive the dialog, as a literal does.
  const auto answer = [=] {
    SaveScreenshot("color_picker");
    if (!colorName.empty()) {
      // Selects what the name field holds, so that the typed name replaces it; Tab then leaves the
      // field.
      PressKeys("alt+n ctrl+a");
      TypeText(colorName);
      PressKeys("Tab");
    }
    GtkDialog* dialog = GTK_DIALOG(FindWindowTitled(title));
    Click(CenterOf(gtk_dialog_get_widget_for_response(dialog, response)));
  };
  When([title] { return IsActive(FindWindowTitled(title)); }, answer);
}

TEST_F(ColorPicker, ConfirmingClearsTheAlphaAndCancellingChangesNothing) {
  const uint32_t azure = RuntimeHSVA(0.55, 0.8, 0.9, 128);
  uint32_t color = azure;
  AnswerPicker("Pick a colour", "", GTK_RESPONSE_OK);
  EXPECT_TRUE(selectColor(&color, Str("Pick a colour")));
  // The mask keeps the low 24 bits, so the alpha of 128 is gone.
  EXPECT_EQ(color, azure & 0xFFFFFF);

  color = azure;
  // A colour is entered before cancelling, to show that it is dropped along with its alpha. A nil
  // title gives a window with an empty one.
  AnswerPicker("", "red", GTK_RESPONSE_CANCEL);
  EXPECT_FALSE(selectColor(&color, nullptr));
  EXPECT_EQ(color, azure);
}

TEST_F(ColorPicker, GivesTheColourThatWasEntered) {
  uint32_t color = 0;
  AnswerPicker("Ink", "#ff8001", GTK_RESPONSE_OK);
  EXPECT_TRUE(Color_SelectedFromDialog(&color, Str("Ink"), false));
  EXPECT_EQ(color, 0xFF8001u);
}

}  // namespace
}  // namespace test
