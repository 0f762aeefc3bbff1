/*
 * Saves pictures through the export dialog, whose answer is set up before each call, and checks
 * the suggested name, the result and the bytes on the disk.
 */
#include <gtk/gtk.h>

#include <filesystem>

#include "tests/support/file_dialog.h"
#include "tests/support/pixels.h"

namespace test {
namespace {

using ExportPicture = ApplicationTest;

TEST_F(ExportPicture, SuggestsABmpNameAndWritesPng) {
  const Object picture = SolidPicture(4, 4, kRed);
  When(ActiveFileDialog, [] {
    EXPECT_EQ(ActiveFileDialog(), FindWindowTitled("Export Image As:"));
    gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(ActiveFileDialog()));
    EXPECT_STREQ(name, "Untitled Image.bmp");
    g_free(name);
    CancelFileDialog();
  });
  EXPECT_FALSE(exportPicture(picture));

  ChooseInFileDialog(HomePath("red.bmp"));
  EXPECT_TRUE(exportPicture(picture));
  // The contents are PNG even though the name ends in .bmp: the extension does not choose the
  // format.
  EXPECT_THAT(ReadFile(HomePath("red.bmp")), testing::StartsWith("\x89PNG"));
}

TEST_F(ExportPicture, WritesNothingButBitmaps) {
  ChooseInFileDialog(HomePath("set.png"));
  // An image set gives false and leaves no file behind, while nil raises as well.
  EXPECT_FALSE(exportPicture(NewImageSet(4, 4, {NewPicture(4, 4)})));
  EXPECT_FALSE(std::filesystem::exists(HomePath("set.png")));
  EXPECT_FALSE(exportPicture(nullptr));
  EXPECT_RAISED("NilObjectException");
}

}  // namespace
}  // namespace test
