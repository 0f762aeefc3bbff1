/*
 * Sends clicks and key presses to probe windows and checks which pane receives them, where the
 * focus ends up and when the default button is pushed. Most tests build a window with NewWindow
 * and Add and wait until its frame is active before sending input; the tab order and key name
 * tests need no input at all. Panes write to a shared log that TakeLog reads and empties, so an
 * expectation covers only what happened since the previous TakeLog.
 */
#include "tests/ui/pane/probe_internal_test.h"
#include "ui/input/double_click_tester.h"
#include "ui/pane/focus.h"
#include "ui/window/window_keys.h"

namespace vell {
namespace {

using namespace test;
using testing::Contains;
using testing::Not;

using WindowInput = ProbeWindowTest;

constexpr Rect kUpper = MakeRect(10, 10, 200, 80);
constexpr Rect kLower = MakeRect(10, 100, 200, 180);

TEST_F(WindowInput, APressGoesThroughClickThroughPanesOnly) {
  Window* window = NewWindow();
  // The four panes share one rectangle, so only their stacking decides, and later ones lie on top.
  // "hidden" is passed over, "front" hears the press but lets it through, and "middle" takes it,
  // so "back" logs nothing.
  Add("back", window, kUpper, gtk_event_box_new());
  ProbePane* middle = Add("middle", window, kUpper, gtk_event_box_new());
  Add("front", window, kUpper, gtk_event_box_new())->isClickThrough = true;
  Add("hidden", window, kUpper, gtk_event_box_new())->SetVisible(false);
  WaitUntilActive(Frame(window));
  MoveMouse(CenterOf(middle->GetWidget()));
  TakeLog();

  Click(CenterOf(middle->GetWidget()));
  EXPECT_THAT(TakeLog(), ElementsAre("front down", "middle down"));
  EXPECT_EQ(window->GetClickedPane(), middle);
  EXPECT_FALSE(window->IsMouseButtonDown());
  middle->Close();
  // Closing the clicked pane must clear the window's pointer to it.
  EXPECT_EQ(window->GetClickedPane(), nullptr);
}

TEST_F(WindowInput, TwoLikePressesNearEachOtherAreADoubleClick) {
  // A full minute keeps a slow run from splitting a pair. The tester answers in sixtieths of a
  // second, so 60,000 ms reads as 3600.
  g_object_set(gtk_settings_get_default(), "gtk-double-click-time", 60'000, nullptr);
  Window* window = NewWindow();
  DoubleClickTester tester;
  Add("pad", window, kUpper, gtk_event_box_new())->onMouseDown = [&](const MouseEventInfo& event) {
    return tester.IsDoubleClick(event.modifiers, event.position.x.value, event.position.y.value);
  };
  WaitUntilActive(Frame(window));
  const auto isDouble = [&](int x) {
    Click(At(Frame(window), x, 40));
    return tester.WasDoubleClick();
  };

  // From 50 to 55 is 5 pixels, too far; from 55 to 59 is 4, near enough. The next press at 59
  // starts a new pair instead of making a triple, and the last one differs from it only by the
  // shift key.
  EXPECT_FALSE(isDouble(50));
  EXPECT_FALSE(isDouble(55));
  EXPECT_TRUE(isDouble(59));
  EXPECT_FALSE(isDouble(59));
  HoldKey("shift");
  EXPECT_FALSE(isDouble(59));
  EXPECT_EQ(DoubleClickTester::GetDoubleClickTime(), 3600);
}

TEST_F(WindowInput, AHeldButtonBeginsADragAndAClickDoesNot) {
  Window* window = NewWindow();
  ProbePane* pad = Add("pad", window, kUpper, gtk_event_box_new());
  std::vector<bool> drags;
  pad->onMouseDown = [&](const MouseEventInfo&) {
    // The wait runs inside the press handler: the release in Click ends it with false, while
    // PressButton leaves the button down and gives true.
    drags.push_back(pad->WaitForDrag());
    return true;
  };
  WaitUntilActive(Frame(window));
  Click(CenterOf(pad->GetWidget()));
  PressButton();
  ReleaseButton();
  EXPECT_THAT(drags, ElementsAre(false, true));
  EXPECT_FALSE(pad->WaitForDrag());
}

TEST_F(WindowInput, TextWidgetsKeepTheKeysThatTheyType) {
  Window* window = NewWindow();
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  GtkWidget* view = gtk_text_view_new();
  gtk_container_add(GTK_CONTAINER(scroller), view);
  gtk_widget_show(view);
  ProbePane* field = Add("field", window, kUpper, gtk_entry_new());
  ProbePane* area = Add("area", window, kLower, scroller);
  Add("ok", window, MakeRect(300, 200, 380, 240), gtk_button_new())->isDefault = true;
  area->acceptsTabs = true;
  WaitUntilActive(Frame(window));
  ASSERT_EQ(GetFocusPane(), field);

  // The dead accent and the "e" must reach the input method as a pair to give one "é". The entry
  // has no use for Return, so that pushes the default button.
  PressKeys("a dead_acute e Return");
  EXPECT_STREQ(gtk_entry_get_text(GTK_ENTRY(field->GetWidget())), "aé");
  EXPECT_THAT(TakeLog(), Contains("ok pushed"));

  PressKeys("Tab");
  ASSERT_EQ(GetFocusPane(), area);
  // The pane's own widget is the scroller, so the focus has to be put on the text view inside it.
  gtk_widget_grab_focus(view);
  // An editable text view takes both keys as text, a tab and a line break, hence two characters.
  // KP_Enter still goes to the default button, and so does Return once the view is read-only.
  PressKeys("Tab Return");
  EXPECT_EQ(gtk_text_buffer_get_char_count(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view))), 2);
  EXPECT_THAT(TakeLog(), Not(Contains("ok pushed")));
  PressKeys("KP_Enter");
  EXPECT_THAT(TakeLog(), Contains("ok pushed"));

  gtk_text_view_set_editable(GTK_TEXT_VIEW(view), FALSE);
  PressKeys("Return");
  EXPECT_THAT(TakeLog(), Contains("ok pushed"));
}

TEST_F(WindowInput, APaneThatLosesTheFocusMaySendItElsewhereOrCloseItsSuccessor) {
  Window* window = NewWindow();
  ProbePane* first = Add("first", window, kUpper, gtk_button_new());
  ProbePane* second = Add("second", window, kLower, gtk_button_new());
  WaitUntilActive(Frame(window));

  // The handler runs in the middle of the focus change, so both the pane focus and GTK's own focus
  // must end up back on "first".
  first->onLostFocus = [&] { first->SetFocus(); };
  Click(CenterOf(second->GetWidget()));
  EXPECT_EQ(GetFocusPane(), first);
  EXPECT_TRUE(gtk_widget_has_focus(first->GetWidget()));

  // Here the pane about to get the focus is deleted by the handler, so the change must not go on
  // using it.
  first->onLostFocus = [&] { second->Close(); };
  Click(CenterOf(second->GetWidget()));
  EXPECT_EQ(GetFocusPane(), nullptr);
  EXPECT_THAT(TakeLog(), Contains("second deleted"));
}

TEST_F(WindowInput, TheTabOrderEntersAFocusableContainerAndComesBackToIt) {
  Window* window = NewWindow();
  SubPane* before = Add("before", window, {}, gtk_button_new());
  SubPane* container = Add("container", window, {}, gtk_button_new());
  SubPane* first = Add("first", container, {}, gtk_button_new());
  SubPane* last = Add("last", container, {}, gtk_button_new());
  SubPane* after = Add("after", window, {}, gtk_button_new());

  // A container comes before its children, and the last pane wraps round to the first. Each
  // neighbouring pair is checked in both directions.
  const std::vector<SubPane*> order = {before, container, first, last, after, before};
  for (size_t index = 1; index < order.size(); ++index) {
    EXPECT_EQ(window->NextFocusPane(order[index - 1]), order[index]) << index;
    EXPECT_EQ(window->PreviousFocusPane(order[index]), order[index - 1]) << index;
  }
}

TEST_F(WindowInput, ShiftF10AsksForTheMenuAtTheFocusPane) {
  struct MenuWindow : Window {
    using Window::Window;
    bool ContextualMenuAt(Points x, Points y) override {
      requests.push_back({x, y});
      return true;
    }
    std::vector<Point> requests;
  };
  auto* window = new MenuWindow({.bounds = MakeRect(100, 100, 400, 400)});
  Add("button", window, kLower, gtk_button_new());
  WaitUntilActive(Frame(window));
  PressKeys("F10 shift+F10");
  ClearKeyboardFocus();
  PressKeys("shift+F10");
  // Plain F10 asks for nothing. The first request is at the top left corner of the focus pane, the
  // second at the window's origin because no pane has the focus.
  EXPECT_THAT(window->requests, ElementsAre(Point{10, 100}, Point{0, 0}));
}

TEST(ShortcutKeyName, NamesEditingAndFunctionKeys) {
  EXPECT_EQ(ShortcutKeyName(GDK_KEY_F12, 0xC9).View(), "F12");
  EXPECT_EQ(ShortcutKeyName(GDK_KEY_KP_Left, 28).View(), "Left Arrow");
  EXPECT_EQ(ShortcutKeyName(GDK_KEY_KP_Enter, 3).View(), "Enter");
  EXPECT_EQ(ShortcutKeyName(GDK_KEY_q, 'q').View(), "q");
}

}  // namespace
}  // namespace vell
