/*
 * Plays the user at the keyboard and mouse, and looks at the screen, over one X connection that is
 * opened on first use and kept. Input goes in through XTest, which only queues requests in Xlib's
 * buffer; a later call that flushes or waits for a reply sends them. Two waits let a test go on
 * when the window manager or a window's owner has caught up, each by sending a message and
 * watching for its answer. Both consume events from the shared queue, so nothing else may rely on
 * events left there.
 */
#include "tests/support/x_client.h"

#include <X11/XKBlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace test::x {
namespace {

// Presses that share a time stamp count as one.
constexpr unsigned long kMillisecondsBeforePress = 2;

[[noreturn]] void GiveUp(const char* reason) {
  std::fprintf(stderr, "%s\n", reason);
  std::abort();
}

Display* Connect() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) GiveUp("The test has no display");
  // Otherwise a key held between two calls of SetKey would send presses of its own.
  XAutoRepeatOff(display);
  return display;
}

Display* Connection() {
  static Display* const sDisplay = Connect();
  return sDisplay;
}

struct Key {
  int code = 0;
  bool needsShift = false;
};

// The key that has the symbol on one of its first two levels, or else a spare one that is given it.
Key FindOrAddKey(KeySym keysym) {
  int first = 0;
  int last = 0;
  int width = 0;
  XDisplayKeycodes(Connection(), &first, &last);
  KeySym* map = XGetKeyboardMapping(Connection(), first, last - first + 1, &width);
  Key found;
  int spare = 0;
  // Scanning downwards makes the lowest matching code win, and a match without Shift replaces one
  // with it. On a usual layout "a" gives its key with no Shift, and "A" the same key with Shift.
  // The spare is the highest key with no symbols at all.
  for (int code = last; code >= first; --code) {
    const KeySym* levels = map + (code - first) * width;
    if (levels[0] == keysym) {
      found = {code, false};
    } else if (levels[1] == keysym && (!found.code || found.needsShift)) {
      found = {code, true};
    } else if (!spare && std::count(levels, levels + width, NoSymbol) == width) {
      spare = code;
    }
  }
  XFree(map);
  if (found.code) return found;

  if (!spare) GiveUp("The keyboard has no spare key left");
  // With the symbol on both levels the key types the same whether or not Shift is down. The key
  // keeps it, so the next search finds it as an ordinary match.
  KeySym levels[] = {keysym, keysym};
  XChangeKeyboardMapping(Connection(), spare, std::size(levels), levels, 1);
  return {spare, false};
}

Window NewProbeWindow() {
  const Window probe =
      XCreateSimpleWindow(Connection(), DefaultRootWindow(Connection()), 0, 0, 1, 1, 0, 0, 0);
  XSelectInput(Connection(), probe, PropertyChangeMask);
  return probe;
}

Atom AtomNamed(const char* name) { return XInternAtom(Connection(), name, False); }

// None for the root, and for a window that has gone.
Window ParentOf(Window window) {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  XQueryTree(Connection(), window, &root, &parent, &children, &count);
  XFree(children);
  return parent;
}

bool HasPingAnswer(long serial) {
  XEvent event;
  while (XCheckTypedEvent(Connection(), ClientMessage, &event)) {
    // A ping carries the serial where the protocol has a time stamp, and the answer returns it.
    // Answers to earlier pings are dropped on the way.
    if (event.xclient.data.l[1] == serial) return true;
  }
  return false;
}

}  // namespace

// The -1 means the screen that the pointer is on. The last argument of the XTest calls is a delay
// in milliseconds, for which CurrentTime serves as 0.
void MovePointer(int x, int y) { XTestFakeMotionEvent(Connection(), -1, x, y, CurrentTime); }

void SetButton(int button, bool down) {
  XTestFakeButtonEvent(Connection(), button, down, down ? kMillisecondsBeforePress : CurrentTime);
}

void SetKey(uint32_t keysym, bool down) {
  const Key key = FindOrAddKey(keysym);
  // Shift goes down before the key and comes up after it, so the server sees it held for both key
  // events. The key is looked up anew each time, so the layout must not change between press and
  // release.
  if (key.needsShift && down) SetKey(XK_Shift_L, true);
  XTestFakeKeyEvent(Connection(), key.code, down, CurrentTime);
  if (key.needsShift && !down) SetKey(XK_Shift_L, false);
}

void SetSecondLayout(const std::vector<std::pair<uint32_t, uint32_t>>& keysyms) {
  struct Saved {
    int code;
    std::vector<KeySym> levels;
  };
  static std::vector<Saved> sSaved;
  XkbLockGroup(Connection(), XkbUseCoreKbd, 0);
  // The earlier changes are undone before new ones are made; otherwise the levels saved below
  // could be those of the previous second layout instead of the first.
  for (Saved& saved : sSaved) {
    XChangeKeyboardMapping(Connection(), saved.code, static_cast<int>(saved.levels.size()),
                           saved.levels.data(), 1);
  }
  sSaved.clear();
  for (const auto& [first, second] : keysyms) {
    const int code = FindOrAddKey(first).code;
    int width = 0;
    KeySym* map = XGetKeyboardMapping(Connection(), static_cast<KeyCode>(code), 1, &width);
    sSaved.push_back({code, std::vector<KeySym>(map, map + width)});
    XFree(map);
    // The first two levels belong to the first layout and the next two to the second, lower case
    // before upper. The pair of "a" and Cyrillic "ф" gives a, A, ф, Ф; a symbol without case fills
    // both its levels.
    KeySym levels[4];
    XConvertCase(first, &levels[0], &levels[1]);
    XConvertCase(second, &levels[2], &levels[3]);
    XChangeKeyboardMapping(Connection(), code, std::size(levels), levels, 1);
  }
  // The server would take a group that the keys lack for the first one.
  if (!sSaved.empty()) XkbLockGroup(Connection(), XkbUseCoreKbd, 1);
  XSync(Connection(), False);
}

void AskWindowManager(const char* request, Window window, std::initializer_list<long> data) {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = AtomNamed(request);
  event.xclient.format = 32;
  // There is room for five values, and those not given stay 0.
  std::copy(data.begin(), data.end(), event.xclient.data.l);
  // The event goes to the clients that selected these masks on the root window, as a window
  // manager does.
  XSendEvent(Connection(), DefaultRootWindow(Connection()), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// The window manager takes its events in order, and answers this one by setting a property.
void WaitForWindowManager() {
  static const Window sProbe = NewProbeWindow();
  static const Atom sAnswer = AtomNamed("_NET_FRAME_EXTENTS");
  // Discards the events queued so far, so that an old property change on the probe cannot pass for
  // the new answer. The loop below blocks until an answer comes, so it needs a window manager that
  // knows this request.
  XSync(Connection(), True);
  AskWindowManager("_NET_REQUEST_FRAME_EXTENTS", sProbe, {});
  XEvent event;
  do {
    XWindowEvent(Connection(), sProbe, PropertyChangeMask, &event);
  } while (event.xproperty.atom != sAnswer);
}

// A program answers a ping by passing it on to the root window.
void WaitForOwner(Window window) {
  constexpr int kPollMilliseconds = 10;
  static long sSerial = 0;
  const Window root = DefaultRootWindow(Connection());
  // The answer is sent to the root window, and reaches this connection only while it has selected
  // this mask.
  XSelectInput(Connection(), root, SubstructureNotifyMask);
  XEvent ping = {.xclient = {.type = ClientMessage,
                             .window = window,
                             .message_type = AtomNamed("WM_PROTOCOLS"),
                             .format = 32,
                             .data = {.l = {static_cast<long>(AtomNamed("_NET_WM_PING")), ++sSerial,
                                            static_cast<long>(window)}}}};
  // With an empty mask the event goes to the client that created the window.
  XSendEvent(Connection(), window, False, NoEventMask, &ping);
  // The timeout makes the loop look again every 10 ms, so it also ends when the window is unmapped
  // and no answer will come.
  pollfd input = {.fd = ConnectionNumber(Connection()), .events = POLLIN};
  while (IsMapped(window) && !HasPingAnswer(sSerial)) poll(&input, 1, kPollMilliseconds);
  XSelectInput(Connection(), root, NoEventMask);
}

// GTK gives the focus to a nameless child of its window.
Window ActiveWindow() {
  Window window = None;
  int revertTo = 0;
  XGetInputFocus(Connection(), &window, &revertTo);
  while (window && TitleOf(window).empty()) window = ParentOf(window);
  return window;
}

Window FocusedWindow() {
  Window window = None;
  int revertTo = 0;
  XGetInputFocus(Connection(), &window, &revertTo);
  // PointerRoot is a marker and not a window, so it cannot be handed to other calls.
  return window == PointerRoot ? DefaultRootWindow(Connection()) : window;
}

std::string TitleOf(Window window) {
  XTextProperty name = {};
  if (!XGetTextProperty(Connection(), window, &name, AtomNamed("_NET_WM_NAME"))) return {};
  std::string title(reinterpret_cast<char*>(name.value), name.nitems);
  XFree(name.value);
  return title;
}

Corner TopLeftOf(Window window) {
  Corner corner = {};
  Window child = None;
  // A window's own position is relative to its parent, which may be the window manager's frame, so
  // the origin is translated to the root.
  XTranslateCoordinates(Connection(), window, DefaultRootWindow(Connection()), 0, 0, &corner.x,
                        &corner.y, &child);
  return corner;
}

Corner BottomRightOf(Window window) {
  XWindowAttributes attributes = {};
  XGetWindowAttributes(Connection(), window, &attributes);
  const Corner topLeft = TopLeftOf(window);
  // This corner lies just outside the window: at (10, 20) and 200 by 100 it is (210, 120), while
  // the last pixel is (209, 119).
  return {topLeft.x + attributes.width, topLeft.y + attributes.height};
}

bool IsMapped(Window window) {
  XWindowAttributes attributes = {};
  return XGetWindowAttributes(Connection(), window, &attributes) &&
         attributes.map_state == IsViewable;
}

size_t CountMappedTopLevelWindows() {
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(Connection(), DefaultRootWindow(Connection()), &root, &parent, &children,
                  &count)) {
    return 0;
  }
  const auto mapped = static_cast<size_t>(std::count_if(children, children + count, IsMapped));
  XFree(children);
  return mapped;
}

uint32_t ReadPixel(int x, int y) {
  XImage* image =
      XGetImage(Connection(), DefaultRootWindow(Connection()), x, y, 1, 1, AllPlanes, ZPixmap);
  // Drops what lies above the low 24 bits: 0xFF336699 reads as 0x336699.
  const uint32_t pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

PointerShape ReadPointerShape() {
  XFixesCursorImage* image = XFixesGetCursorImage(Connection());
  if (!image) GiveUp("The server does not tell the pointer's shape");
  // Xfixes gives each pixel as an unsigned long, 8 bytes wide on 64-bit Linux, so the pixels are
  // narrowed one by one and not copied as a block. They share the image's allocation, so one XFree
  // releases both.
  PointerShape shape = {image->width,
                        image->xhot,
                        image->yhot,
                        {image->pixels, image->pixels + image->width * image->height}};
  XFree(image);
  return shape;
}

}  // namespace test::x
