/*
 * Turns a test's calls into X input and window manager requests, then waits until the application
 * has caught up. Actions such as Click and MoveWindow send their request and end in Settle, which
 * syncs with the servers, runs arrived events and waits for frames, several times over. When and
 * InTurn put actions on the application's own loop, for moments when the test is held inside a
 * nested one; while such an action runs, sMayTurnLoop is false and Settle only syncs. AreaOf
 * converts GTK's coordinates to the server's pixels, so its results can go straight to the mouse
 * functions.
 */
#include "tests/support/desktop.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "tests/support/process.h"
#include "tests/support/widgets.h"
#include "tests/support/x_client.h"
#include "tests/support/x_settings.h"
#include "vell/control.h"
#include "vell/window.h"

// Last, since Xlib defines names that the test framework uses.
#include <gdk/gdkx.h>

namespace test {
namespace {

// A request can go from the application to the window manager and back more than once.
constexpr int kSettlingRounds = 3;
constexpr int kDragSteps = 4;
constexpr guint kWhenPollMilliseconds = 2;

// The parts of a _NET_MOVERESIZE_WINDOW request.
constexpr long kAsPager = 2;
// Bits 8 and 9 mark x and y as given, bits 10 and 11 width and height. The window manager ignores
// the values whose bits are clear.
constexpr long kWithPosition = 3 << 8;
constexpr long kWithSize = 3 << 10;

// False inside the action of a When, where a loop of the application's is turning already.
bool sMayTurnLoop = true;

struct Appointment {
  std::function<bool()> isReady;
  std::function<void()> act;
};

// Polled by the timer that When starts. Once ready, it clears sMayTurnLoop, so the Settle here and
// those inside the action sync with the servers without turning the loop again. The earlier value
// is put back rather than true, because an action that turns a loop itself can let a second
// appointment run inside the first.
gboolean KeepAppointment(gpointer data) {
  const auto& appointment = *static_cast<Appointment*>(data);
  if (!appointment.isReady()) return G_SOURCE_CONTINUE;
  const bool mayTurnLoop = std::exchange(sMayTurnLoop, false);
  Settle();
  appointment.act();
  sMayTurnLoop = mayTurnLoop;
  return G_SOURCE_REMOVE;
}

// The layout that holds the controls of one of the application's windows; else the widget itself.
GtkWidget* ContentOf(GtkWidget* widget) {
  if (!g_object_get_data(G_OBJECT(widget), "Vell")) return widget;
  for (GtkWidget* child : ChildrenOf(gtk_bin_get_child(GTK_BIN(widget)))) {
    if (GTK_IS_LAYOUT(child)) return child;
  }
  return widget;
}

unsigned long XWindowOf(Target target) {
  return gdk_x11_window_get_xid(gtk_widget_get_window(target.TopLevel()));
}

// GDK holds back motion, layout and drawing until a window's next frame.
void WaitForFrame(GtkWidget* window) {
  // A window that is not on the screen may never draw a frame, so there is nothing to wait for.
  if (!IsOnScreen(window)) return;
  bool isDrawn = false;
  GdkFrameClock* clock = g_object_ref(gtk_widget_get_frame_clock(window));
  const auto markDrawn = +[](bool* flag) { *flag = true; };
  g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(markDrawn), &isDrawn);
  // GDK holds back a motion event that follows a crossing until something asks for a flush.
  gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_FLUSH_EVENTS);
  // Asking for this phase makes the clock run a frame even if nothing needs drawing; otherwise the
  // signal might not come.
  gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_AFTER_PAINT);
  // The wait also ends if the window leaves the screen or gets another clock, as the old clock may
  // then never paint again.
  RunUntil([&] {
    return isDrawn || !IsOnScreen(window) || gtk_widget_get_frame_clock(window) != clock;
  });
  // The handler holds the address of a local variable, so it has to go before this function
  // returns. The reference taken above keeps the clock valid until then.
  g_signal_handlers_disconnect_by_data(clock, &isDrawn);
  g_object_unref(clock);
}

void WaitForFrames() {
  const std::vector<GtkWidget*> windows = TopLevelWindows();
  // Waiting for one window turns the loop, which may destroy another. The references keep the
  // pointers in the list valid to the end.
  for (GtkWidget* window : windows) g_object_ref(window);
  for (GtkWidget* window : windows) WaitForFrame(window);
  for (GtkWidget* window : windows) g_object_unref(window);
}

// The first sync gets the application's requests to the X server, which passes some on to the
// window manager. The second one fetches what the window manager's work has caused.
void WaitForServers() {
  gdk_display_sync(gdk_display_get_default());
  x::WaitForWindowManager();
  gdk_display_sync(gdk_display_get_default());
}

// From a window's flush of events to the end of its next frame, which may be a frame's time away,
// GDK leaves what the X server sends in Xlib's queue, and nothing in the loop is pending.
bool IsHoldingEvents() {
  // QueuedAlready counts what Xlib has already read, without touching the connection.
  return XEventsQueued(gdk_x11_display_get_xdisplay(gdk_display_get_default()), QueuedAlready) > 0;
}

// Everything that has reached the application from the servers.
void RunArrivedEvents() {
  RunUntil([] { return !IsHoldingEvents(); });
  RunPendingEvents();
}

// An unknown name is recorded as a failure, but the test goes on with GDK_KEY_VoidSymbol. The view
// is copied to a string because GDK needs a terminating null.
uint32_t KeysymNamed(std::string_view name) {
  if (name == "shift") return GDK_KEY_Shift_L;
  if (name == "ctrl") return GDK_KEY_Control_L;
  if (name == "alt") return GDK_KEY_Alt_L;
  const uint32_t keysym = gdk_keyval_from_name(std::string(name).c_str());
  EXPECT_NE(keysym, GDK_KEY_VoidSymbol) << "There is no key " << name;
  return keysym;
}

// Doubled separators give empty pieces: "a  b" split at spaces is "a", "" and "b". In PressKeys
// the empty stroke then splits into no keys, so nothing is struck for it.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::istringstream stream{std::string(text)};
  std::vector<std::string> pieces;
  for (std::string piece; std::getline(stream, piece, separator);) pieces.push_back(piece);
  return pieces;
}

// The keys go down in order and come up in reverse.
void Strike(const std::vector<uint32_t>& keysyms) {
  for (const uint32_t keysym : keysyms) x::SetKey(keysym, true);
  std::for_each(keysyms.rbegin(), keysyms.rend(), [](uint32_t key) { x::SetKey(key, false); });
  Settle();
}

// Does not settle, so that DoubleClick can send two clicks with no wait between them that might
// exceed the double-click time.
void SendClick(Button button) {
  x::SetButton(static_cast<int>(button), true);
  x::SetButton(static_cast<int>(button), false);
}

}  // namespace

// Anything that is neither a DesktopWindow nor a Window is asked for its handle as a control.
Target::Target(RuntimeObject* windowOrControl) {
  const bool isView = IsA(windowOrControl, "DesktopWindow") || IsA(windowOrControl, "Window");
  mWidget = static_cast<GtkWidget*>(isView ? WindowHandleGetter(windowOrControl, 0)
                                           : controlMacControlHandleGetter(windowOrControl, 0));
}

GtkWidget* Target::TopLevel() const { return mWidget ? gtk_widget_get_toplevel(mWidget) : nullptr; }

std::ostream& operator<<(std::ostream& stream, const Area& area) {
  return stream << area.width << "x" << area.height << " at " << area.left << "," << area.top;
}

// Adds the widget's offset to the origin of its top-level window, then scales the sum. With the
// origin at 100,50, an offset of 0,30 and a scale of 2, the area starts at 200,160. A target off
// the screen fails the test and gives an empty area.
Area AreaOf(Target target) {
  if (!IsOnScreen(target)) {
    ADD_FAILURE() << "The target is not on the screen";
    return {};
  }
  GtkWidget* widget = ContentOf(target.Widget());
  Spot origin;
  gdk_window_get_origin(gtk_widget_get_window(target.TopLevel()), &origin.x, &origin.y);
  Spot offset;
  gtk_widget_translate_coordinates(widget, target.TopLevel(), 0, 0, &offset.x, &offset.y);
  const int scale = gtk_widget_get_scale_factor(widget);
  return {(origin.x + offset.x) * scale, (origin.y + offset.y) * scale,
          gtk_widget_get_allocated_width(widget) * scale,
          gtk_widget_get_allocated_height(widget) * scale};
}

Spot At(Target target, int x, int y) {
  const Area area = AreaOf(target);
  const int scale = target.Widget() ? gtk_widget_get_scale_factor(target.Widget()) : 1;
  return {area.left + x * scale, area.top + y * scale};
}

Spot CenterOf(Target target) {
  const Area area = AreaOf(target);
  return {area.left + area.width / 2, area.top + area.height / 2};
}

GtkWidget* FindWindowTitled(std::string_view title) {
  for (GtkWidget* window : TopLevelWindows()) {
    const char* own = gtk_window_get_title(GTK_WINDOW(window));
    // A window without a title counts as having an empty one.
    if (gtk_widget_get_visible(window) && title == (own ? own : "")) return window;
  }
  return nullptr;
}

// Each round may bring replies that cause new requests, hence the repetition. Frames are awaited
// from the second round on, and the last call runs what the final wait for the servers has brought
// in.
void Settle() {
  WaitForServers();
  if (!sMayTurnLoop) return;
  for (int round = 0; round < kSettlingRounds; ++round) {
    RunArrivedEvents();
    if (round > 0) WaitForFrames();
    WaitForServers();
  }
  RunArrivedEvents();
}

// GTK's own view is checked first, then the server's, since a window that GTK calls mapped may
// still be waiting for the window manager. The sync makes sure that the server has seen the
// application's requests before it is asked.
bool IsOnScreen(Target target) {
  GtkWidget* window = target.TopLevel();
  if (!window || !gtk_widget_get_mapped(window)) return false;
  if (!GDK_IS_X11_WINDOW(gtk_widget_get_window(window))) return false;
  gdk_display_sync(gdk_display_get_default());
  return x::IsMapped(XWindowOf(window));
}

bool IsActive(Target target) {
  return IsOnScreen(target) && gtk_window_is_active(GTK_WINDOW(target.TopLevel()));
}

void WaitUntilOnScreen(Target target) {
  RunUntil([&] { return IsOnScreen(target); });
  Settle();
}

void WaitUntilActive(Target target) {
  RunUntil([&] { return IsActive(target); });
  Settle();
}

// GLib owns the appointment and deletes it with the timer, once KeepAppointment has returned
// G_SOURCE_REMOVE.
void When(std::function<bool()> isReady, std::function<void()> act) {
  // Below the priority of drawing, so that the user acts on what has been drawn.
  g_timeout_add_full(G_PRIORITY_DEFAULT_IDLE, kWhenPollMilliseconds, KeepAppointment,
                     new Appointment{std::move(isReady), std::move(act)},
                     [](gpointer data) { delete static_cast<Appointment*>(data); });
}

// Each When keeps a copy of the steps still to come. With steps A, B and C, the action of A starts
// a new InTurn with B and C, and the empty list ends the chain.
void InTurn(std::vector<Step> steps) {
  if (steps.empty()) return;
  When(steps.front().isReady, [steps] {
    steps.front().act();
    InTurn({steps.begin() + 1, steps.end()});
  });
}

void MoveMouse(Spot spot) {
  x::MovePointer(spot.x, spot.y);
  Settle();
}

void PressButton(Button button) {
  x::SetButton(static_cast<int>(button), true);
  Settle();
}

void ReleaseButton(Button button) {
  x::SetButton(static_cast<int>(button), false);
  Settle();
}

void ReleaseAt(Spot spot, Button button) {
  x::MovePointer(spot.x, spot.y);
  x::SetButton(static_cast<int>(button), false);
  Settle();
}

void Click(Spot spot, Button button) {
  MoveMouse(spot);
  SendClick(button);
  Settle();
}

void DoubleClick(Spot spot) {
  MoveMouse(spot);
  SendClick(Button::kLeft);
  SendClick(Button::kLeft);
  Settle();
}

void Drag(Spot from, Spot to) {
  Drag(from, to, [] { return true; });
}

// Multiplying before dividing makes the last step land exactly on `to`: from 0 to 10 the pointer
// stops at 2, 5, 7 and 10.
void Drag(Spot from, Spot to, const std::function<bool()>& hasFollowed) {
  MoveMouse(from);
  PressButton();
  for (int step = 1; step <= kDragSteps; ++step) {
    MoveMouse({from.x + (to.x - from.x) * step / kDragSteps,
               from.y + (to.y - from.y) * step / kDragSteps});
  }
  RunUntil(hasFollowed);
  ReleaseButton();
}

void HoldKey(std::string_view name) {
  x::SetKey(KeysymNamed(name), true);
  Settle();
}

void ReleaseKey(std::string_view name) {
  x::SetKey(KeysymNamed(name), false);
  Settle();
}

// The names are all resolved before the layout is set in one call; the destructor sets an empty
// one.
SecondLayout::SecondLayout(
    std::initializer_list<std::pair<std::string_view, std::string_view>> keys) {
  std::vector<std::pair<uint32_t, uint32_t>> keysyms;
  for (const auto& [first, second] : keys) {
    keysyms.emplace_back(KeysymNamed(first), KeysymNamed(second));
  }
  x::SetSecondLayout(keysyms);
  Settle();
}

SecondLayout::~SecondLayout() {
  x::SetSecondLayout({});
  Settle();
}

void PressKeys(std::string_view strokes) {
  for (const std::string& stroke : Split(strokes, ' ')) {
    std::vector<uint32_t> keysyms;
    for (const std::string& name : Split(stroke, '+')) keysyms.push_back(KeysymNamed(name));
    Strike(keysyms);
  }
}

// Goes by code points, not bytes, and strikes one key for each. The text must be valid UTF-8,
// since the first byte of a character decides how far to step.
void TypeText(std::string_view utf8) {
  for (const char* at = utf8.data(); at < utf8.data() + utf8.size(); at = g_utf8_next_char(at)) {
    Strike({gdk_unicode_to_keyval(g_utf8_get_char(at))});
  }
}

// The order of the values differs between requests: here the time comes before the source, in
// ActivateWindow after it.
void ClickCloseBox(Target window) {
  x::AskWindowManager("_NET_CLOSE_WINDOW", XWindowOf(window), {CurrentTime, kAsPager});
  Settle();
}

void ActivateWindow(Target window) {
  x::AskWindowManager("_NET_ACTIVE_WINDOW", XWindowOf(window), {kAsPager, CurrentTime});
  Settle();
}

// The gravity sits in the low byte, beside the flags. StaticGravity makes the position that of the
// window itself rather than of its frame.
void MoveWindow(Target window, Spot topLeft) {
  x::AskWindowManager("_NET_MOVERESIZE_WINDOW", XWindowOf(window),
                      {StaticGravity | kWithPosition, topLeft.x, topLeft.y});
  Settle();
}

void ResizeWindow(Target window, int width, int height) {
  // Only the size is flagged, so the two zeros do not move the window.
  x::AskWindowManager("_NET_MOVERESIZE_WINDOW", XWindowOf(window),
                      {StaticGravity | kWithSize, 0, 0, width, height});
  Settle();
}

void ChangeDesktopScale(int scale) {
  if (std::getenv("GDK_SCALE")) {
    ADD_FAILURE() << "GDK_SCALE keeps GDK from following the desktop's scale";
    return;
  }
  x::PublishWindowScalingFactor(scale);
  GdkMonitor* monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
  // GDK learns of the new setting through events, so the loop has to turn until the monitor
  // reports it.
  RunUntil([&] { return gdk_monitor_get_scale_factor(monitor) == scale; });
  Settle();
}

std::string WindowProperty(Target window, const std::string& name) {
  // xprop is another client of the server and sees only properties that have arrived there.
  WaitForServers();
  return RunProgram({"xprop", "-id", std::to_string(XWindowOf(window)), name}).output;
}

uint32_t PixelAt(Spot spot) {
  // Drawing that still sits in the application's output buffer would be missing from the pixel.
  gdk_display_sync(gdk_display_get_default());
  return x::ReadPixel(spot.x, spot.y);
}

void SaveScreenshot(std::string_view name) {
  const char* folder = std::getenv("VELL_SCREENSHOTS");
  if (!folder) return;
  Settle();
  RunProgram({"import", "-window", "root", std::string(folder) + "/" + std::string(name) + ".png"});
}

}  // namespace test
