/*
 * Mouse cursors are created, assigned to controls, windows and the application, and then read back
 * from the GDK window under the mouse. This shows which cursor wins when several owners have one,
 * and that the choice is made anew when an owner's cursor or visibility changes. Other tests cover
 * the sharing of stock cursors and the arguments that the constructor refuses.
 */
#include "vell/mouse_cursor.h"

#include <gtk/gtk.h>

#include "standin/window_builder.h"
#include "tests/support/desktop.h"
#include "vell/application.h"
#include "vell/picture.h"
#include "vell/window.h"

namespace test {
namespace {

using MouseCursorTest = ApplicationTest;

// That of the content in which a control lies.
GdkCursor* ShownCursor(RuntimeObject* control) {
  return gdk_window_get_cursor(gtk_widget_get_window(Target(control).Widget()));
}

TEST_F(MouseCursorTest, StockCursorsAreSharedAndClassicOnesAreNot) {
  // Shared cursors and the object that offers them outlive the test, so they must be exempted from
  // the check for leftover objects.
  AllowSurvivors("MouseCursor");
  AllowSurvivors("_Cursors");
  EXPECT_EQ(Own(GetCursorsClass(nullptr)), Own(GetCursorsClass(nullptr)));
  EXPECT_EQ(Own(GetWaitCursor(nullptr)), Own(GetWaitCursor(nullptr)));
  EXPECT_NE(Own(GetWaitCursor(nullptr)), Own(GetCopyCursor(nullptr)));
  // Each call of this older function makes a new cursor.
  EXPECT_NE(Own(getWatchCursor()), Own(getWatchCursor()));
}

TEST_F(MouseCursorTest, RefusesAPictureWithoutAnImageAndAHotSpotOutsideIt) {
  const Object cursor = New("MouseCursor");
  const Object picture = Own(newPicture(16, 8, 32));
  mouseCursorConstructor(cursor, New("Picture"), 0, 0);
  EXPECT_RAISED("PlatformNotSupportedException");
  // Cut to 32 bits, this is 0 and would pass as a valid hot spot. The range therefore has to be
  // checked on the full 64 bits.
  constexpr int64_t kWrapsToZero = int64_t{1} << 32;
  // The picture is 16 by 8, so x may be 0 to 15 and y 0 to 7; 16 and 8 are the first values
  // outside.
  for (const auto& [x, y] : {std::pair<int64_t, int64_t>{-1, 0},
                             {16, 0},
                             {0, 8},
                             {kWrapsToZero, 0},
                             {0, kWrapsToZero + 1}}) {
    mouseCursorConstructor(cursor, picture, x, y);
    EXPECT_RAISED("PlatformNotSupportedException");
  }
  // No picture at all is accepted, unlike one without an image, and so is the last pixel inside,
  // 15, 7.
  mouseCursorConstructor(cursor, nullptr, 0, 0);
  mouseCursorConstructor(cursor, picture, 15, 7);
}

TEST_F(MouseCursorTest, OfAControlIsShownOverItAndTheWindowsElsewhere) {
  const Object window = OpenWindow(
      {.controls = {{.type = "DesktopButton", .name = "A", .bounds = {{10, 10, 100, 40}}}}});
  WaitUntilActive(window);
  RuntimeObject* button = Member(window, "A");
  {
    // The test's own reference ends with this block. The cursor must then survive being assigned
    // back to the control that already has it, or the check over the button would fail.
    const Object cursor = New("MouseCursor");
    mouseCursorConstructor(cursor, Own(newPicture(16, 16, 32)), 1, 1);
    controlMouseCursorSetter(button, 0, cursor);
  }
  // The control holds the only reference.
  controlMouseCursorSetter(button, 0, Own(RectControlMouseCursorGetter(button, 0)).Get());
  formMouseCursorSetter(window, 0, Own(getArrowCursor()));

  MoveMouse(CenterOf(button));
  // GDK reports this type for a cursor made from an image, as opposed to a stock shape.
  EXPECT_EQ(gdk_cursor_get_cursor_type(ShownCursor(button)), GDK_CURSOR_IS_PIXMAP);
  MoveMouse(At(window, 200, 100));
  EXPECT_EQ(gdk_cursor_get_cursor_type(ShownCursor(button)), GDK_ARROW);
}

TEST_F(MouseCursorTest, OfTheApplicationComesFirstAndThenThatOfTheFrontmostControlThatHasOne) {
  // This button lies within the outer one, so the mouse at its center is over both.
  const ControlDesign inner = {.type = "DesktopButton", .name = "In", .bounds = {{20, 20, 80, 40}}};
  const Object window = OpenWindow({.controls = {{.type = "DesktopButton",
                                                  .name = "Out",
                                                  .bounds = {{10, 10, 100, 60}},
                                                  .controls = {inner}}}});
  WaitUntilActive(window);
  RuntimeObject* front = Member(window, "In");
  RuntimeObject* behind = Member(window, "Out");
  MoveMouse(CenterOf(front));

  // With no owner having a cursor, GDK has none set for the window.
  EXPECT_EQ(ShownCursor(behind), nullptr);
  // The cursors of all, from the weakest claim to the strongest, as they were shown.
  std::vector<GdkCursor*> shown;
  // Gives the owner a new cursor and checks that the one shown is none of those before. This works
  // only from the weakest owner to the strongest: a weaker one claiming later would change
  // nothing, and the old cursor would be found in the list.
  const auto claim = [&](void (*setter)(RuntimeObject*, uint32_t, RuntimeObject*),
                         RuntimeObject* owner) {
    const Object cursor = New("MouseCursor");
    mouseCursorConstructor(cursor, Own(newPicture(8, 8, 32)), 0, 0);
    setter(owner, 0, cursor);
    EXPECT_THAT(shown, testing::Not(testing::Contains(ShownCursor(behind))));
    shown.push_back(ShownCursor(behind));
  };
  claim(formMouseCursorSetter, window);
  claim(controlMouseCursorSetter, behind);
  claim(controlMouseCursorSetter, front);
  claim(appMouseCursorSetter, App());

  // With the inner button hidden and the application's cursor removed, the outer button has the
  // strongest claim left. Its cursor was the second one shown, after the window's, hence index 1.
  Set(front, {{"Visible", false}});
  appMouseCursorSetter(App(), 0, nullptr);
  EXPECT_EQ(ShownCursor(behind), shown[1]);
}

}  // namespace
}  // namespace test
