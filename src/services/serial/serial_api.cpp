/*
 * Entry points that the runtime calls for a serial connection, each taking the connection as an
 * untyped object. SerialControlOf turns that object into its SerialControl record, and when it
 * gives null the call ends with an empty result. Plain properties are read and written in the
 * record through Get and Set and touch no device. Calls that may fire events go through Serve,
 * which holds a reference while handlers run. Reads poll the device first and then take bytes from
 * the receive buffer, while writes pass through the send buffer, so whatever one call leaves there
 * is what the next one or the main loop's poll continues with.
 */
#include <algorithm>
#include <type_traits>
#include <utility>

#include "base/check.h"
#include "core/encoding/encoding_object.h"
#include "core/exception/raise.h"
#include "services/serial/serial_control.h"
#include "values/array/array.h"
#include "vell/serial.h"

namespace vell {
namespace {

template <auto kField>
auto Get(RuntimeObject* self) {
  // Without a record the result is a value-initialised copy of the field's type: 0, false or an
  // empty handle. The result is a copy in either case, which the object getters rely on when they
  // release it.
  const SerialControl* control = SerialControlOf(self);
  return control ? control->*kField : std::remove_cvref_t<decltype(control->*kField)>{};
}

template <auto kField, typename T>
void Set(RuntimeObject* self, T value) {
  if (SerialControl* control = SerialControlOf(self)) control->*kField = std::move(value);
}

// Runs work that may fire events. The object stays alive meanwhile, since a handler may drop the
// last reference to it.
template <typename Work>
auto Serve(RuntimeObject* self, Work work) {
  using Result = decltype(work(std::declval<SerialControl&>()));
  SerialControl* control = SerialControlOf(self);
  // Result may be void, for which this is still a valid return.
  if (!control) return Result();
  const ObjectHandle keepAlive(self);
  return work(*control);
}

// The view points into the receive buffer, so callers must build the string before they consume or
// clear. A count beyond the buffer's size is cut to it by substr.
stringStorage* Received(const SerialControl& control, size_t count, RuntimeObject* encoding) {
  const std::string_view bytes = control.receiveBuffer.View().substr(0, count);
  return string(bytes, GetEncodingFromTEObject(encoding)).Release();
}

// A read whose poll told of a failure to a handler that raised takes nothing: its caller unwinds,
// and would drop what it was given.
bool PollForRead(RuntimeObject* self, SerialControl& control) {
  // kNoEvents holds back only the data and line events. A failed send or receive still fires the
  // error event, so a handler can run and raise here.
  SerialCheck(self, control, Firing::kNoEvents);
  return !IsExceptionPending();
}

// The line codes of an Integer array, of either width.
std::vector<int64_t> LineCodes(RuntimeArray* lines) {
  // An empty list is a valid request: WatchLines takes it to mean that no line is watched.
  if (!lines || RuntimeUBound(lines) < 0) return {};
  if (ElementTypeOf(lines) != kArrayOfInt32) return ArrayToVector<int64_t>(lines);
  const std::vector<int32_t> codes = ArrayToVector<int32_t>(lines);
  // Widening keeps the sign, so an Int32 -1 is still the -1 that WatchLines looks for.
  return {codes.begin(), codes.end()};
}

}  // namespace
}  // namespace vell

using namespace vell;

void RuntimeSerialInitializer(RuntimeObject* self) {
  // From here on each pass of RunFireSerial finds the object, and polls it once it is open.
  if (SerialControl* control = SerialControlOf(self)) ListSerialControl(self, *control);
}

void RuntimeSerialFinalizer(RuntimeObject* self) {
  SerialControl* control = SerialControlOf(self);
  if (!control) return;
  // The list holds bare pointers without references, so the object leaves it before anything else
  // is torn down.
  UnlistSerialControl(self, *control);
  CloseSerialControl(*control);
  control->watchedLevels.RemoveAll();
  // Last, since the ports' destructors may be the application's.
  const ObjectHandle port = std::exchange(control->portObject, nullptr);
  // Both fields are already null when these locals release their references at the end of the
  // scope, so a destructor that runs then finds neither object in the record.
  const ObjectHandle device = std::exchange(control->deviceObject, nullptr);
}

void serialTick(RuntimeObject* self) {
  // The same poll that the main loop makes, for code that keeps the loop from running.
  Serve(self, [&](SerialControl& control) { SerialCheck(self, control, Firing::kEvents); });
}

int64_t SerialBitsGetter(RuntimeObject* self) { return Get<&SerialControl::bits>(self); }
// Line settings are stored unchecked and reach an open device only at the next reset. A baud
// changed while open, for example, leaves the device at its old speed until serialReset, which
// also judges whether the combination is legal.
void SerialBitsSetter(RuntimeObject* self, int64_t bits) { Set<&SerialControl::bits>(self, bits); }
int64_t SerialStopGetter(RuntimeObject* self) { return Get<&SerialControl::stop>(self); }
void SerialStopSetter(RuntimeObject* self, int64_t stop) { Set<&SerialControl::stop>(self, stop); }
int64_t SerialParityGetter(RuntimeObject* self) { return Get<&SerialControl::parity>(self); }
void SerialParitySetter(RuntimeObject* self, int64_t parity) {
  Set<&SerialControl::parity>(self, parity);
}
// The number chooses the device path only when neither a port object nor a device object is set.
int64_t SerialPortGetter(RuntimeObject* self) { return Get<&SerialControl::port>(self); }
void SerialPortSetter(RuntimeObject* self, int64_t port) { Set<&SerialControl::port>(self, port); }
int64_t SerialBaudGetter(RuntimeObject* self) { return Get<&SerialControl::baud>(self); }
void SerialBaudSetter(RuntimeObject* self, int64_t baud) { Set<&SerialControl::baud>(self, baud); }
bool SerialDTRGetter(RuntimeObject* self) { return Get<&SerialControl::dtrFlowControl>(self); }
void SerialDTRSetter(RuntimeObject* self, bool dtr) {
  Set<&SerialControl::dtrFlowControl>(self, dtr);
}
bool SerialCTSGetter(RuntimeObject* self) { return Get<&SerialControl::hardwareFlowControl>(self); }
void SerialCTSSetter(RuntimeObject* self, bool cts) {
  Set<&SerialControl::hardwareFlowControl>(self, cts);
}
bool SerialXONGetter(RuntimeObject* self) { return Get<&SerialControl::softwareFlowControl>(self); }
void SerialXONSetter(RuntimeObject* self, bool xon) {
  Set<&SerialControl::softwareFlowControl>(self, xon);
}
// A later success does not clear the code. It goes back to 0 when a closed connection starts to
// open, or when the application sets it.
int64_t SerialLastErrorCodeGetter(RuntimeObject* self) {
  return Get<&SerialControl::lastErrorCode>(self);
}
void SerialLastErrorCodeSetter(RuntimeObject* self, int64_t code) {
  Set<&SerialControl::lastErrorCode>(self, code);
}

RuntimeObject* SerialDeviceGetter(RuntimeObject* self) {
  // Get copied the handle, so Release passes the copy's reference to the caller and the record
  // keeps its own.
  return Get<&SerialControl::deviceObject>(self).Release();
}

void SerialDeviceSetter(RuntimeObject* self, RuntimeObject* device) {
  Set<&SerialControl::deviceObject>(self, ObjectHandle(device));
}

RuntimeObject* SerialSerialPortGetter(RuntimeObject* self) {
  return Get<&SerialControl::portObject>(self).Release();
}

void SerialSerialPortSetter(RuntimeObject* self, RuntimeObject* port) {
  Set<&SerialControl::portObject>(self, ObjectHandle(port));
}

bool SerialError(RuntimeObject* self) { return Get<&SerialControl::lastErrorCode>(self) != 0; }

bool serialOpen(RuntimeObject* self) {
  // An open connection answers true at once, without applying settings changed since. A failure to
  // open the device fires the error event only when a port object is set; otherwise the false
  // result and the last error code tell of it.
  return Serve(self, [&](SerialControl& control) { return OpenSerialControl(self, control); });
}

void serialReset(RuntimeObject* self) {
  Serve(self, [&](SerialControl& control) { ResetSerialControl(self, control); });
}

void serialClose(RuntimeObject* self) {
  // Closing fires no events, so no reference is needed. Unread bytes are dropped, but unsent ones
  // stay queued.
  if (SerialControl* control = SerialControlOf(self)) CloseSerialControl(*control);
}

void serialLeaveDTROnClose(RuntimeObject* self) {
  Serve(self, [&](SerialControl& control) {
    // The flag comes first because the reset carries it into the saved settings, which closing
    // puts back on the device. On a closed connection the reset does nothing, and the one made on
    // opening picks the flag up.
    control.leaveDTROnClose = true;
    ResetSerialControl(self, control);
  });
}

void LineStateSetter(RuntimeObject* self, int64_t line, bool level) {
  SerialControl* control = SerialControlOf(self);
  if (!control) return;
  // The level is only recorded; a reset writes it to the device. Codes other than these two are
  // ignored.
  if (line == kVellSerialLineDTR) control->dtrLevel = level;
  if (line == kVellSerialLineRTS) control->rtsLevel = level;
}

bool LineStateGetter(RuntimeObject* self, int64_t line) {
  const SerialControl* control = SerialControlOf(self);
  // This asks the device and not the recorded levels: RTS is recorded as true by default, yet
  // reads false while closed. A code must be a single bit, so 3 gives false.
  return control && LineLevel(*control, line);
}

void SerialWatchLines(RuntimeObject* self, RuntimeArray* lines) {
  if (!self) return;
  // The codes are merged into a mask, so 1 and 4 give 5, and a -1 anywhere stops the watching.
  // Present levels are recorded at once, so only later changes fire.
  if (SerialControl* control = SerialControlOf(self)) WatchLines(*control, LineCodes(lines));
}

// Nothing is sent here: each poll sends a break for as long as the flag is set.
void serialSetBreak(RuntimeObject* self) { Set<&SerialControl::sendsBreak>(self, true); }

void serialClearBreak(RuntimeObject* self) { Set<&SerialControl::sendsBreak>(self, false); }

int64_t SerialConnectionHandle(RuntimeObject* self) {
  const SerialControl* control = SerialControlOf(self);
  return control ? control->device.Descriptor() : -1;
}

stringStorage* serialRead(RuntimeObject* self, int64_t count, RuntimeObject* encoding) {
  return Serve(self, [&](SerialControl& control) -> stringStorage* {
    // The poll comes before the count is judged, so even a count of 0 lets queued bytes out and
    // waiting bytes in.
    if (!PollForRead(self, control) || count < 1) return nullptr;
    // The count is at least 1 by now, so the cast cannot wrap. Asking for 10 with 4 buffered takes
    // 4.
    const size_t taken = std::min(static_cast<uint64_t>(count), control.receiveBuffer.Size());
    stringStorage* bytes = Received(control, taken, encoding);
    control.receiveBuffer.Consume(taken);
    return bytes;
  });
}

stringStorage* serialReadAll(RuntimeObject* self, RuntimeObject* encoding) {
  return Serve(self, [&](SerialControl& control) -> stringStorage* {
    if (!PollForRead(self, control)) return nullptr;
    stringStorage* bytes = Received(control, control.receiveBuffer.Size(), encoding);
    control.receiveBuffer.Clear();
    // Nothing else lowers this flag, so until then each poll with events tells of data again.
    control.hasDataArrived = false;
    return bytes;
  });
}

stringStorage* serialLookahead(RuntimeObject* self, RuntimeObject* encoding) {
  const SerialControl* control = SerialControlOf(self);
  // No poll is made and nothing is consumed, so this shows just what earlier polls brought in.
  return control ? Received(*control, control->receiveBuffer.Size(), encoding) : nullptr;
}

void serialWrite(RuntimeObject* self, stringStorage* data) {
  if (!VELL_CHECK_FORMAT(self, "ctl", "Have no serial control, so cannot write")) return;
  Serve(self, [&](SerialControl& control) {
    // All the data joins the send queue before any is sent, so a large string can exhaust memory
    // here. On a closed connection it stays queued.
    RaisingIfOutOfMemory([&] {
      SerialWrite(self, control, StringRef(data).View());
      return true;
    });
  });
}

void serialFlush(RuntimeObject* self) {
  Serve(self, [&](SerialControl& control) {
    // Polling first brings in what the device holds, so that the clearing below discards it too. A
    // data handler gets its chance to read it before that.
    SerialCheck(self, control, Firing::kEvents);
    control.receiveBuffer.Clear();
    SerialTransmitAndWait(self, control);
    // Bytes are left here only when sending failed or the connection was closed; they are dropped,
    // so a later open does not send them.
    control.sendBuffer.Clear();
  });
}

void serialXmitWait(RuntimeObject* self) {
  // This blocks until the device has sent everything or fails. After a failed write, unlike in
  // serialFlush, the unsent bytes stay queued.
  Serve(self, [&](SerialControl& control) { SerialTransmitAndWait(self, control); });
}

int64_t SerialBytesAvailable(RuntimeObject* self) {
  const SerialControl* control = SerialControlOf(self);
  // Bytes that still wait in the device are not counted until a poll fetches them.
  return control ? static_cast<int64_t>(control->receiveBuffer.Size()) : 0;
}

int64_t SerialBytesLeftToSend(RuntimeObject* self) {
  const SerialControl* control = SerialControlOf(self);
  return control ? static_cast<int64_t>(control->sendBuffer.Size()) : 0;
}

bool SerialEof(RuntimeObject* self) {
  const SerialControl* control = SerialControlOf(self);
  return control && control->sendBuffer.IsEmpty();
}
