// A serial connection, Serial or SerialConnection: its properties, its device, the bytes on their
// way in and out, and its events.
//
// Every connection is listed from its initialiser to its finaliser, and each pass of the main loop
// polls the open ones. A handler may close or drop any connection, its own included: whatever goes
// on after an event holds a reference on the object, and the pass walks a snapshot of the list.
// Main thread only.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/int_map.h"
#include "core/object/class_decl.h"
#include "services/serial/serial_buffer.h"
#include "services/serial/serial_device.h"
#include "services/serial/serial_settings.h"
#include "vell/serial.h"

namespace vell {

// The events of a connection, as bits of SerialControl::eventsUnderway.
enum class SerialEvent : uint8_t { kData = 1, kError = 2, kLines = 4 };

struct SerialControl {
  bool IsOpen() const { return device.IsOpen(); }
  SerialSettings Settings() const;

  int64_t bits = kVellSerialDataBits8;
  int64_t stop = kVellSerialStopBits1;
  int64_t parity = kVellSerialParityNone;
  int64_t port = 0;
  int64_t baud = kVellSerialBaud57600;
  bool dtrLevel = false;
  bool rtsLevel = true;
  // Kept for the application only: Linux terminals have no DTR flow control, and the control
  // flag that other systems give it lies among the input-speed bits here.
  bool dtrFlowControl = false;
  bool hardwareFlowControl = false;
  bool softwareFlowControl = false;
  bool leaveDTROnClose = false;
  ObjectHandle deviceObject;  // A SerialDevice, for SerialConnection.
  ObjectHandle portObject;    // A SerialPort, for Serial.
  int64_t lastErrorCode = 0;
  IntMap<bool> watchedLevels;  // By the bit of each watched line in the mask.
  uint64_t watchedLines = 0;
  SerialDevice device;
  // Set when bytes arrive, and cleared only by reading them all.
  bool hasDataArrived = false;
  SerialBuffer sendBuffer;
  SerialBuffer receiveBuffer;
  bool sendsBreak = false;
  bool isListed = false;
  // The events whose handlers are running. A poll from inside a handler, such as Flush's, fires
  // that event no more: each of its calls would poll again, without end. A data event or a
  // failure that goes on is heard at the next poll.
  uint8_t eventsUnderway = 0;
};

extern ClassDecl<SerialControl> SerialClass;
extern ClassDecl<SerialControl> SerialConnectionClass;

// The record of either kind of connection. Anything else, Nil included, is reported and gives Nil.
SerialControl* SerialControlOf(RuntimeObject* object);

void ListSerialControl(RuntimeObject* object, SerialControl& control);
void UnlistSerialControl(RuntimeObject* object, SerialControl& control);
// The listed connections, the first listed first: for the debugger.
const std::vector<RuntimeObject*>& ListedSerialControls();

// Each of these may fire events, so the caller holds a reference on the object.

bool OpenSerialControl(RuntimeObject* object, SerialControl& control);
void ResetSerialControl(RuntimeObject* object, SerialControl& control);
void CloseSerialControl(SerialControl& control);

enum class Firing : bool { kNoEvents, kEvents };
// One poll: a break while asked for, queued bytes out, waiting bytes in, then the events.
void SerialCheck(RuntimeObject* object, SerialControl& control, Firing firing);

void SerialWrite(RuntimeObject* object, SerialControl& control, std::string_view bytes);
// Sends everything queued and waits for the device to send it.
void SerialTransmitAndWait(RuntimeObject* object, SerialControl& control);

// False when the device cannot tell.
bool LineLevel(const SerialControl& control, int64_t line);
void WatchLines(SerialControl& control, const std::vector<int64_t>& lines);

void FireSerialError(RuntimeObject* object, SerialControl& control);
void FireLineChangedEvent(RuntimeObject* object, SerialControl& control);

// A poll with events for every listed connection, in the order of the list, and then the loop's
// wait is told what their devices should end it for.
void RunFireSerial();

// Closes every connection.
void SerialShutdown();

}  // namespace vell
