// A user at the desktop of an ApplicationTest: real input through the X server and the window
// manager, and what is really on the screen.
//
//   WaitUntilActive(window);
//   Click(CenterOf(button));
//   EXPECT_THAT(events, ElementsAre("Pressed"));
//
// Each action returns once the application has dealt with it and has drawn the result. One that
// makes a handler run a loop of its own (a modal window, a menu) returns only when that loop ends,
// so say beforehand, with When, what the user does meanwhile.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/support/application.h"
#include "tests/support/diagnostics.h"

typedef struct _GtkWidget GtkWidget;

namespace test {

// A window or control of the application, or any GTK widget.
class Target {
 public:
  Target(GtkWidget* widget) : mWidget(widget) {}
  Target(RuntimeObject* windowOrControl);
  Target(const Object& windowOrControl) : Target(windowOrControl.Get()) {}

  // Of a window, the GtkWindow.
  GtkWidget* Widget() const { return mWidget; }
  GtkWidget* TopLevel() const;

 private:
  GtkWidget* mWidget;
};

// Places on the screen are in the X server's pixels, whatever GDK_SCALE says.
struct Spot {
  int x = 0;
  int y = 0;

  bool operator==(const Spot&) const = default;
};

struct Area {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool operator==(const Area&) const = default;
};

std::ostream& operator<<(std::ostream& stream, const Area& area);

// Where the target is; for a window of the application, its content.
Area AreaOf(Target target);

// `x` and `y` are in points from the top-left corner of that area.
Spot At(Target target, int x, int y);
Spot CenterOf(Target target);

// A visible GtkWindow of this process, such as a dialog, or null.
GtkWidget* FindWindowTitled(std::string_view title);

// Turns the loop until the X server, the window manager and the application have caught up with
// each other.
void Settle();

// Whether the target's window is on the screen, and whether it also has the keyboard.
bool IsOnScreen(Target target);
bool IsActive(Target target);
void WaitUntilOnScreen(Target target);
void WaitUntilActive(Target target);

// Runs `act` once, from whichever loop is turning when `isReady` first agrees. Actions inside `act`
// do not wait for the application; chain another When for a step that must. One that never becomes
// ready is asked again for as long as the loop turns.
void When(std::function<bool()> isReady, std::function<void()> act);

struct Step {
  std::function<bool()> isReady;
  std::function<void()> act;
};

// A When for each step, which starts to wait once the step before it has acted.
void InTurn(std::vector<Step> steps);

enum class Button {
  kLeft = 1,
  kMiddle,
  kRight,
  kWheelUp,
  kWheelDown,
  kWheelLeft,
  kWheelRight,
  kBack
};

void MoveMouse(Spot spot);
void PressButton(Button button = Button::kLeft);
void ReleaseButton(Button button = Button::kLeft);

// The hand comes to `spot` and lets go there at once, so that a pane with the mouse capture may get
// the release before its timer has read the pointer in the new place.
void ReleaseAt(Spot spot, Button button = Button::kLeft);

// Also a notch of the wheel.
void Click(Spot spot, Button button = Button::kLeft);
void DoubleClick(Spot spot);
void Drag(Spot from, Spot to);

// For a pane that has the mouse capture, which reads the pointer on a timer rather than from each
// motion: the button stays down at `to` until `hasFollowed` agrees, as a user's hand waits for the
// edge or the knob to catch up.
void Drag(Spot from, Spot to, const std::function<bool()>& hasFollowed);

// Keys go by their X names: "a", "A", "Return", "dead_acute", "Shift_L". One that the keyboard
// lacks is added to it. Keys do not repeat.
void HoldKey(std::string_view name);
void ReleaseKey(std::string_view name);

// While it lives, the keys of the first keysyms of the pairs type the second ones, as in a second
// keyboard layout that the user has turned on: {{"n", "Cyrillic_te"}}.
class SecondLayout {
 public:
  explicit SecondLayout(std::initializer_list<std::pair<std::string_view, std::string_view>> keys);
  SecondLayout(const SecondLayout&) = delete;
  SecondLayout& operator=(const SecondLayout&) = delete;
  ~SecondLayout();
};

// Strokes separated by spaces, each with any of shift+, ctrl+ and alt+: "shift+Tab ctrl+c Return".
void PressKeys(std::string_view strokes);
void TypeText(std::string_view utf8);

// What a user does through the window manager. Position and size are those of the GtkWindow.
void ClickCloseBox(Target window);
void ActivateWindow(Target window);
void MoveWindow(Target window, Spot topLeft);
void ResizeWindow(Target window, int width, int height);

// What the desktop's settings do when the user picks another scale: GTK draws every window of the
// application at it. GDK_SCALE, which outweighs the settings, must not be set.
void ChangeDesktopScale(int scale);

// What xprop prints for a property of the target's window.
std::string WindowProperty(Target window, const std::string& name);

// 0xRRGGBB.
uint32_t PixelAt(Spot spot);

// Writes the screen to <name>.png in the folder that VELL_SCREENSHOTS names, if it is set.
void SaveScreenshot(std::string_view name);

}  // namespace test
