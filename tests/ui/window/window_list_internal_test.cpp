/*
 * Checks the front-to-back list of windows, a modal loop, and a window's geometry and named data.
 * Index 0 is the frontmost window, and walks over the list start there. Tests that need the window
 * manager wait until the frame is active or settled.
 */
#include "tests/ui/pane/probe_internal_test.h"

namespace vell {
namespace {

using namespace test;

using WindowList = ProbeWindowTest;

TEST_F(WindowList, AFloatingWindowWithoutAMenuBarLeavesTheMenusToTheOneBehind) {
  Window* document = NewWindow();
  Window* palette = NewWindow(FrameType::kPalette);
  EXPECT_EQ(GetWindowAt(0), palette);
  EXPECT_EQ(GetFrontmostMenuBarWindow(), document);

  // Hiding sends the palette behind the visible window but leaves it in the list.
  palette->Hide();
  EXPECT_EQ(GetWindowAt(1), palette);
  EXPECT_EQ(GetWindowAt(2), nullptr);
}

TEST_F(WindowList, AWalkPassesOverWindowsThatItClosed) {
  Window* back = NewWindow();
  Window* middle = NewWindow();
  Window* front = NewWindow();
  std::vector<Window*> visited;
  EXPECT_TRUE(IterateWindows([&](Window& window) {
    visited.push_back(&window);
    // The walk is at the front when the next window closes, so it must not step onto the closed
    // one.
    if (&window == front) middle->Close();
    return true;
  }));
  EXPECT_THAT(visited, ElementsAre(front, back));
}

TEST_F(WindowList, AModalLoopEndsWithTheCloseBox) {
  Window* dialog = NewWindow(FrameType::kMovableModal);
  // Queued beforehand, because RunModalLoop blocks until the dialog closes.
  When([&] { return IsActive(Frame(dialog)); }, [&] { ClickCloseBox(Frame(dialog)); });
  dialog->RunModalLoop();
  EXPECT_FALSE(dialog->IsShown());
}

TEST_F(WindowList, BarsAboveTheContentCountNeitherForItsPlaceNorForItsSize) {
  Window* window = NewWindow();
  GtkWidget* bar = gtk_drawing_area_new();
  gtk_widget_set_size_request(bar, -1, 25);
  gtk_box_pack_start(GTK_BOX(window->GetTopBox()), bar, FALSE, FALSE, 0);
  gtk_widget_show(bar);
  window->AddToolbarWidget(bar);
  window->SetSize(320, 200, true);
  WaitUntilActive(Frame(window));

  window->MoveTo(200, 300);
  Settle();
  // The 25 pixels of the bar are left out of both place and height.
  EXPECT_EQ(AreaOf(Frame(window)), (Area{200, 300, 320, 200}));
  EXPECT_EQ(window->GetScreenBounds(), Rect::FromSize(200, 300, 320, 200));
}

TEST_F(WindowList, NamedDataIgnoresCase) {
  Window* window = NewWindow();
  window->SetNamedData(string("Key", kEncodingASCII), nullptr);
  window->SetNamedData(string("key", kEncodingASCII), &mLog);
  EXPECT_EQ(window->GetNamedData(string("KEY", kEncodingASCII)), &mLog);
  EXPECT_EQ(window->GetNamedData(string("other", kEncodingASCII)), nullptr);
}

}  // namespace
}  // namespace vell
