#include "services/serial/serial_control.h"

#include <sys/ioctl.h>

#include <array>
#include <cerrno>
#include <iterator>
#include <string>
#include <vector>

#include "base/check.h"
#include "core/exception/raise.h"
#include "core/loop/pollable.h"
#include "core/object/event.h"
#include "core/object/object.h"
#include "services/serial/serial_port.h"
#include "services/serial/serial_ports.h"
#include "values/array/array.h"

namespace vell {

ClassDecl<SerialControl> SerialClass("Serial");
ClassDecl<SerialControl> SerialConnectionClass("SerialConnection");

namespace {

// Each fires in its turn: a pass serves the ports after the pollables, and each port after another,
// so a handler that ran before may have left an exception pending.
const Event<void()> kDataAvailable(SerialClass, "DataAvailable");
const Event<void()> kClassicError(SerialClass, "Error");
const Event<void(RuntimeArray*)> kClassicLinesChanged(SerialClass, "LineStateChanged");
const Event<void()> kDataReceived(SerialConnectionClass, "DataReceived");
const Event<void(RuntimeObject*)> kConnectionError(SerialConnectionClass, "Error");
const Event<void(RuntimeArray*)> kConnectionLinesChanged(SerialConnectionClass, "LineStateChanged");

// The modem bit of each line, by the bit of its code.
constexpr int kModemBits[] = {TIOCM_DTR, TIOCM_RTS, TIOCM_CTS, TIOCM_CAR, TIOCM_RNG, TIOCM_DSR};
constexpr int kLineCount = std::size(kModemBits);

// Newest first, the order in which they are served and listed. It holds no references: a
// connection leaves it as it is finalised.
std::vector<RuntimeObject*>& Controls() {
  static auto& sControls = *new std::vector<RuntimeObject*>;
  return sControls;
}

// Which class's events a connection fires: that of the port object that it was given.
enum class Voice : uint8_t { kNone, kClassic, kNewer };

Voice VoiceOf(RuntimeObject* object, const SerialControl& control) {
  if (control.portObject) return SerialClass.IsInstance(object) ? Voice::kClassic : Voice::kNone;
  if (control.deviceObject) {
    return SerialConnectionClass.IsInstance(object) ? Voice::kNewer : Voice::kNone;
  }
  return Voice::kNone;
}

void Fail(RuntimeObject* object, SerialControl& control, int error) {
  control.lastErrorCode = SerialErrorCode(error);
  FireSerialError(object, control);
}

std::string DevicePathOf(const SerialControl& control) {
  const ObjectHandle& chosen = control.portObject ? control.portObject : control.deviceObject;
  if (!chosen) return SerialPortPathForNumber(control.port);
  const SerialPortObject* port = SerialPortRecordOf(chosen.Get());
  return port ? std::string(port->inputDriverName.View()) : std::string();
}

void SendQueued(RuntimeObject* object, SerialControl& control) {
  if (control.sendBuffer.IsEmpty()) return;
  const std::string_view queued = control.sendBuffer.View();
  size_t written = 0;
  const int error = control.device.Write(queued.data(), queued.size(), written);
  control.sendBuffer.Consume(written);
  if (error) Fail(object, control, error);
}

void ReceiveWaiting(RuntimeObject* object, SerialControl& control) {
  if (!control.IsOpen()) return;
  size_t waiting = 0;
  if (const int error = control.device.BytesWaiting(waiting)) return Fail(object, control, error);
  if (waiting == 0) return;
  char* const room = control.receiveBuffer.Extend(waiting);
  size_t count = 0;
  const int error = control.device.Read(room, waiting, count);
  control.receiveBuffer.DropBack(waiting - count);
  if (error) return Fail(object, control, error);
  if (count > 0) control.hasDataArrived = true;
}

// False while the event's handler is running already; else the event is underway until the end
// of the scope. The caller holds a reference on the object.
class Delivery {
 public:
  Delivery(SerialControl& control, SerialEvent event)
      : mControl(control),
        mBit(static_cast<uint8_t>(event)),
        mIsFirst((control.eventsUnderway & mBit) == 0) {
    mControl.eventsUnderway |= mBit;
  }
  Delivery(const Delivery&) = delete;
  ~Delivery() {
    if (mIsFirst) mControl.eventsUnderway &= static_cast<uint8_t>(~mBit);
  }

  explicit operator bool() const { return mIsFirst; }

 private:
  SerialControl& mControl;
  const uint8_t mBit;
  const bool mIsFirst;
};

// Each handler hears of its event with nothing pending (FireInTurn): what one before it raised, in
// this poll or on a connection that the pass served earlier, is offered to the application first.
void FireDataEvent(RuntimeObject* object, SerialControl& control) {
  const Delivery delivery(control, SerialEvent::kData);
  if (!delivery) return;
  switch (VoiceOf(object, control)) {
    case Voice::kClassic: return kDataAvailable.FireInTurn(object);
    case Voice::kNewer: return kDataReceived.FireInTurn(object);
    case Voice::kNone: return;
  }
}

// Each watched line's level by the bit of its code; all false when the device cannot tell.
std::array<bool, kLineCount> WatchedLevels(const SerialControl& control) {
  int modemLines = 0;
  const bool isKnown = control.IsOpen() && control.device.ReadModemLines(modemLines) == 0;
  std::array<bool, kLineCount> levels = {};
  for (int bit = 0; bit < kLineCount; ++bit) {
    levels[bit] = isKnown && (modemLines & kModemBits[bit]) != 0;
  }
  return levels;
}

// The loop's next wait ends when the device has bytes to read or room for what is queued. Besides
// the serial step, whatever opens or writes arms it, since a thread or another step may do that
// after the serial step of the pass.
void ArmForNextStep(SerialControl& control) {
  control.device.ArmWatch(!control.sendBuffer.IsEmpty());
}

// False once the failure has been told.
bool DrainOrFail(RuntimeObject* object, SerialControl& control) {
  const int error = control.device.Drain();
  // A device without a queue of its own has nothing to wait for.
  if (!error || error == ENODEV) return true;
  Fail(object, control, error);
  return false;
}

bool IsWatched(const SerialControl& control, int bit) {
  return (control.watchedLines & (uint64_t{1} << bit)) != 0;
}

}  // namespace

SerialSettings SerialControl::Settings() const {
  return {.bits = bits,
          .stop = stop,
          .parity = parity,
          .baud = baud,
          .softwareFlow = softwareFlowControl,
          .hardwareFlow = hardwareFlowControl,
          .leaveDTROnClose = leaveDTROnClose};
}

SerialControl* SerialControlOf(RuntimeObject* object) {
  if (!VELL_CHECK_AS(object, "ctl")) return nullptr;
  if (SerialControl* control = SerialClass.GetDataIfInstance(object)) return control;
  return SerialConnectionClass.GetData(object);
}

void ListSerialControl(RuntimeObject* object, SerialControl& control) {
  if (control.isListed) return;
  Controls().insert(Controls().begin(), object);
  control.isListed = true;
  RegisterPollable();
}

const std::vector<RuntimeObject*>& ListedSerialControls() { return Controls(); }

void UnlistSerialControl(RuntimeObject* object, SerialControl& control) {
  if (!control.isListed) return;
  std::erase(Controls(), object);
  control.isListed = false;
  UnregisterPollable();
}

bool OpenSerialControl(RuntimeObject* object, SerialControl& control) {
  if (control.IsOpen()) return true;
  control.lastErrorCode = 0;
  const std::string path = DevicePathOf(control);
  // A path with a zero byte in it names no device; the system would read only its beginning.
  const int error = path.find('\0') == std::string::npos ? control.device.Open(path) : ENOENT;
  if (error) {
    control.lastErrorCode = SerialErrorCode(error);
    if (control.portObject) FireSerialError(object, control);
    return false;
  }
  ResetSerialControl(object, control);
  ArmForNextStep(control);
  return control.IsOpen();
}

void ResetSerialControl(RuntimeObject* object, SerialControl& control) {
  if (!control.IsOpen()) return;
  const SerialSettings settings = control.Settings();
  termios& saved = control.device.SavedSettings();
  SetHangUpOnClose(saved, !settings.leaveDTROnClose);
  if (const auto message = IllegalCombination(settings)) {
    return RaiseExceptionWithMessage(UnsupportedFormatExceptionClass, message->c_str());
  }
  const std::optional<speed_t> speed = SpeedForBaud(settings.baud);
  if (!speed) return Fail(object, control, EINVAL);
  if (const int error = control.device.Apply(TerminalSettingsFor(saved, settings, *speed))) {
    return Fail(object, control, error);
  }
  int modemLines = 0;
  if (const int error = control.device.ReadModemLines(modemLines)) {
    return Fail(object, control, error);
  }
  modemLines = control.dtrLevel ? modemLines | TIOCM_DTR : modemLines & ~TIOCM_DTR;
  modemLines = control.rtsLevel ? modemLines | TIOCM_RTS : modemLines & ~TIOCM_RTS;
  if (const int error = control.device.WriteModemLines(modemLines)) {
    return Fail(object, control, error);
  }
}

void CloseSerialControl(SerialControl& control) {
  control.device.Close();
  control.receiveBuffer.Clear();
}

void SerialCheck(RuntimeObject* object, SerialControl& control, Firing firing) {
  if (!control.IsOpen()) return;
  if (control.sendsBreak) control.device.SendBreak();
  SendQueued(object, control);
  ReceiveWaiting(object, control);
  // A handler may have closed the connection, which then has nothing more to tell.
  if (firing == Firing::kNoEvents || !control.IsOpen()) return;
  if (control.hasDataArrived) FireDataEvent(object, control);
  if (control.IsOpen()) FireLineChangedEvent(object, control);
}

void SerialWrite(RuntimeObject* object, SerialControl& control, std::string_view bytes) {
  control.sendBuffer.Append(bytes);
  if (!control.IsOpen()) return;
  SendQueued(object, control);
  ArmForNextStep(control);
}

void SerialTransmitAndWait(RuntimeObject* object, SerialControl& control) {
  // A closed connection has no device to send what waits, and Flush would drop it unheard.
  if (!control.IsOpen()) {
    if (!control.sendBuffer.IsEmpty()) Fail(object, control, EBADF);
    return;
  }
  while (control.IsOpen() && !control.sendBuffer.IsEmpty()) {
    const std::string_view queued = control.sendBuffer.View();
    size_t written = 0;
    if (const int error = control.device.Write(queued.data(), queued.size(), written)) {
      return Fail(object, control, error);
    }
    control.sendBuffer.Consume(written);
    if (written > 0) continue;
    // What cannot drain, such as a pipe that nobody else reads, would never take more.
    if (!DrainOrFail(object, control)) return;
    if (const int error = control.device.WaitUntilWritable()) return Fail(object, control, error);
  }
  if (control.IsOpen()) DrainOrFail(object, control);
}

bool LineLevel(const SerialControl& control, int64_t line) {
  for (int bit = 0; bit < kLineCount; ++bit) {
    if (line == int64_t{1} << bit) return WatchedLevels(control)[bit];
  }
  return false;
}

void WatchLines(SerialControl& control, const std::vector<int64_t>& lines) {
  control.watchedLines = 0;
  control.watchedLevels.RemoveAll();
  for (const int64_t line : lines) {
    if (line == -1) {
      control.watchedLines = 0;
      break;
    }
    control.watchedLines |= static_cast<uint64_t>(line);
  }
  if (control.watchedLines == 0) return;
  const auto levels = WatchedLevels(control);
  for (int bit = 0; bit < kLineCount; ++bit) {
    if (IsWatched(control, bit)) control.watchedLevels.SetValue(bit, levels[bit]);
  }
}

void FireSerialError(RuntimeObject* object, SerialControl& control) {
  const Delivery delivery(control, SerialEvent::kError);
  if (!delivery) return;
  switch (VoiceOf(object, control)) {
    case Voice::kClassic: return kClassicError.FireInTurn(object);
    case Voice::kNewer: {
      if (!kConnectionError.IsHandled(object)) return;
      const ObjectHandle exception =
          MakeFrameworkException(RuntimeExceptionClass, {}, control.lastErrorCode);
      return kConnectionError.FireInTurn(object, exception.Get());
    }
    case Voice::kNone: return;
  }
}

void FireLineChangedEvent(RuntimeObject* object, SerialControl& control) {
  // The change stays unrecorded, for the next poll to tell.
  const Delivery delivery(control, SerialEvent::kLines);
  if (!delivery || control.watchedLines == 0) return;
  const auto levels = WatchedLevels(control);
  std::vector<int32_t> changed;
  for (int bit = 0; bit < kLineCount; ++bit) {
    bool recorded = false;
    control.watchedLevels.Lookup(bit, recorded);
    if (!IsWatched(control, bit) || levels[bit] == recorded) continue;
    control.watchedLevels.SetValue(bit, levels[bit]);
    changed.push_back(int32_t{1} << bit);
  }
  if (changed.empty()) return;
  const ArrayHandle lines = MakeArray(changed);
  switch (VoiceOf(object, control)) {
    case Voice::kClassic: return kClassicLinesChanged.FireInTurn(object, lines.Get());
    case Voice::kNewer: return kConnectionLinesChanged.FireInTurn(object, lines.Get());
    case Voice::kNone: return;
  }
}

void RunFireSerial() {
  const std::vector<RuntimeObject*>& controls = Controls();
  if (controls.empty()) return;
  std::vector<ObjectHandle> snapshot;
  {
    ObjectModelLock lock;
    for (RuntimeObject* object : controls) {
      if (ObjectHandle alive = RetainIfAlive(object)) snapshot.push_back(std::move(alive));
    }
  }
  for (const ObjectHandle& object : snapshot) {
    if (SerialControl* control = SerialControlOf(object.Get())) {
      SerialCheck(object.Get(), *control, Firing::kEvents);
    }
  }
  for (const ObjectHandle& object : snapshot) {
    if (SerialControl* control = SerialControlOf(object.Get())) ArmForNextStep(*control);
  }
}

void SerialShutdown() {
  for (RuntimeObject* object : Controls()) {
    if (SerialControl* control = SerialControlOf(object)) CloseSerialControl(*control);
  }
}

}  // namespace vell
