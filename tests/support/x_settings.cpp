#include "tests/support/x_settings.h"

#include <X11/Xlib.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace test::x {
namespace {

constexpr uint8_t kIntegerType = 0;
constexpr uint8_t kByteOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;

[[noreturn]] void GiveUp(const char* reason) {
  std::fprintf(stderr, "%s\n", reason);
  std::abort();
}

// The settings as a manager publishes them: a header with the byte order, the serial and the count,
// then each setting with its type, name and the serial of its last change before its value. Every
// part starts at a multiple of four bytes.
std::vector<uint8_t> EncodeSetting(std::string_view name, int32_t value, uint32_t serial) {
  std::vector<uint8_t> bytes;
  const auto put = [&bytes](const auto& field) {
    const auto* start = reinterpret_cast<const uint8_t*>(&field);
    bytes.insert(bytes.end(), start, start + sizeof field);
  };
  const auto pad = [&bytes] { bytes.resize((bytes.size() + 3) / 4 * 4); };
  put(kByteOrder);
  pad();
  put(serial);
  put(uint32_t{1});
  put(kIntegerType);
  put(uint8_t{0});
  put(static_cast<uint16_t>(name.size()));
  bytes.insert(bytes.end(), name.begin(), name.end());
  pad();
  put(serial);
  put(value);
  return bytes;
}

// The manager owns the selection through a window of its own, which holds the settings, and gives
// it up only when its connection closes with the process.
class SettingsManager {
 public:
  SettingsManager() : mDisplay(XOpenDisplay(nullptr)) {
    if (!mDisplay) GiveUp("The settings manager has no display");
    mRoot = DefaultRootWindow(mDisplay);
    mWindow = XCreateSimpleWindow(mDisplay, mRoot, 0, 0, 1, 1, 0, 0, 0);
    const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(mDisplay));
    mSelection = XInternAtom(mDisplay, selection.c_str(), False);
    mSettings = XInternAtom(mDisplay, "_XSETTINGS_SETTINGS", False);
  }

  void PublishScale(int32_t scale) {
    const std::vector<uint8_t> bytes = EncodeSetting("Gdk/WindowScalingFactor", scale, mSerial++);
    XChangeProperty(mDisplay, mWindow, mSettings, mSettings, 8, PropModeReplace, bytes.data(),
                    static_cast<int>(bytes.size()));
    if (!mIsOwner) TakeOver();
    XSync(mDisplay, False);
  }

 private:
  // Programs that started before the manager learn of it from the announcement.
  void TakeOver() {
    XSetSelectionOwner(mDisplay, mSelection, mWindow, CurrentTime);
    if (XGetSelectionOwner(mDisplay, mSelection) != mWindow) {
      GiveUp("Another program manages the settings");
    }
    XEvent announcement = {.xclient = {.type = ClientMessage,
                                       .window = mRoot,
                                       .message_type = XInternAtom(mDisplay, "MANAGER", False),
                                       .format = 32,
                                       .data = {.l = {CurrentTime, static_cast<long>(mSelection),
                                                      static_cast<long>(mWindow)}}}};
    XSendEvent(mDisplay, mRoot, False, StructureNotifyMask, &announcement);
    mIsOwner = true;
  }

  Display* mDisplay;
  Window mRoot = None;
  Window mWindow = None;
  Atom mSelection = None;
  Atom mSettings = None;
  uint32_t mSerial = 0;
  bool mIsOwner = false;
};

}  // namespace

void PublishWindowScalingFactor(int scale) {
  static SettingsManager& sManager = *new SettingsManager;
  sManager.PublishScale(scale);
}

}  // namespace test::x
