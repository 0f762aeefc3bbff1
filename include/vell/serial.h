// Serial ports: the classic Serial with its SerialPort, and the newer SerialConnection with its
// SerialDevice. Both connection classes share these entry points, and so do both port classes.
//
// A connection is polled on every pass of the main loop while it is open: queued bytes go out,
// received bytes are kept until they are read, and the events fire. A connection whose SerialPort
// is set fires the classic events ("DataAvailable", "Error" and "LineStateChanged" of Serial);
// otherwise one whose Device is set fires those of SerialConnection ("DataReceived", "Error" with a
// RuntimeException, "LineStateChanged"); one opened by Port number alone fires none.
//
// A failure of the device sets LastErrorCode to kVellSerialNoAccess (EPERM, EACCES, EBUSY),
// kVellSerialDeviceFailed (EIO), kVellSerialInvalidSetting (EINVAL, or a speed that the device
// cannot take) or any other errno value, and fires "Error"; nothing is raised. Received bytes
// are returned as they came, in the encoding of the TextEncoding given, or of unknown encoding
// for Nil.
#pragma once

#include "vell/types.h"

VELL_BEGIN_DECLS

enum {
  kVellSerialNoAccess = 100,
  kVellSerialDeviceFailed = 101,
  kVellSerialInvalidSetting = 102,
};

// The codes of Bits, Stop, Parity and Baud.
enum {
  kVellSerialDataBits5 = 0,
  kVellSerialDataBits6 = 1,
  kVellSerialDataBits7 = 2,
  kVellSerialDataBits8 = 3,  // So is any other value.
};
enum { kVellSerialStopBits1 = 0, kVellSerialStopBits1AndHalf = 1, kVellSerialStopBits2 = 2 };
enum {
  kVellSerialParityNone = 0,
  kVellSerialParityOdd = 1,
  kVellSerialParityEven = 2,  // So is any value above 4.
  kVellSerialParitySpace = 3,
  kVellSerialParityMark = 4,
};
// Below 50 Baud is one of these codes, and an unknown code means 57600. From 50 up it is a rate in
// bits per second, or a speed value of termios.
enum {
  kVellSerialBaud300 = 0,
  kVellSerialBaud600 = 1,
  kVellSerialBaud1200 = 2,
  kVellSerialBaud1800 = 3,
  kVellSerialBaud2400 = 4,
  kVellSerialBaud4800 = 6,
  kVellSerialBaud9600 = 8,
  kVellSerialBaud19200 = 10,
  kVellSerialBaud38400 = 12,
  kVellSerialBaud57600 = 13,
  kVellSerialBaud115200 = 14,
  kVellSerialBaud230400 = 15,
};

// The modem lines, as LineStateGetter, SerialWatchLines and "LineStateChanged" name them.
enum {
  kVellSerialLineDTR = 1,
  kVellSerialLineRTS = 2,
  kVellSerialLineCTS = 4,
  kVellSerialLineDCD = 8,
  kVellSerialLineRI = 16,
  kVellSerialLineDSR = 32,
};

// The life of a connection.

// A new connection is closed, with Bits 8, Stop 1, no parity, Port 0, Baud 57600, no flow control,
// DTR down and RTS up.
VELL_API void RuntimeSerialInitializer(RuntimeObject* self);
// Closes the device.
VELL_API void RuntimeSerialFinalizer(RuntimeObject* self);
// One poll, with events: what the main loop does on each pass.
VELL_API void serialTick(RuntimeObject* self);

// Properties. Each setter stores its value as it is; the device takes it at the next serialOpen or
// serialReset. A 5-bit frame with 2 stop bits, or a frame of 6 to 8 bits with 1.5, cannot be
// applied: the reset raises UnsupportedFormatException. The comparison is with the raw Bits value,
// so the codes themselves are never refused.

VELL_API int64_t SerialBitsGetter(RuntimeObject* self);
VELL_API void SerialBitsSetter(RuntimeObject* self, int64_t bits);
VELL_API int64_t SerialStopGetter(RuntimeObject* self);
VELL_API void SerialStopSetter(RuntimeObject* self, int64_t stop);
VELL_API int64_t SerialParityGetter(RuntimeObject* self);
VELL_API void SerialParitySetter(RuntimeObject* self, int64_t parity);
// The number of a port of the machine, for a connection with neither SerialPort nor Device.
VELL_API int64_t SerialPortGetter(RuntimeObject* self);
VELL_API void SerialPortSetter(RuntimeObject* self, int64_t port);
// Keeps the value that was set.
VELL_API int64_t SerialBaudGetter(RuntimeObject* self);
VELL_API void SerialBaudSetter(RuntimeObject* self, int64_t baud);
// Stored only: Linux has no flow control by DTR.
VELL_API bool SerialDTRGetter(RuntimeObject* self);
VELL_API void SerialDTRSetter(RuntimeObject* self, bool dtr);
// Hardware flow control, unless XON is set too.
VELL_API bool SerialCTSGetter(RuntimeObject* self);
VELL_API void SerialCTSSetter(RuntimeObject* self, bool cts);
// Software flow control.
VELL_API bool SerialXONGetter(RuntimeObject* self);
VELL_API void SerialXONSetter(RuntimeObject* self, bool xon);
// The SerialDevice to open, when no SerialPort is set.
VELL_API RuntimeObject* SerialDeviceGetter(RuntimeObject* self);
VELL_API void SerialDeviceSetter(RuntimeObject* self, RuntimeObject* device);
// The SerialPort to open.
VELL_API RuntimeObject* SerialSerialPortGetter(RuntimeObject* self);
VELL_API void SerialSerialPortSetter(RuntimeObject* self, RuntimeObject* port);
VELL_API int64_t SerialLastErrorCodeGetter(RuntimeObject* self);
VELL_API void SerialLastErrorCodeSetter(RuntimeObject* self, int64_t code);
// Whether LastErrorCode is not 0.
VELL_API bool SerialError(RuntimeObject* self);

// The device.

// True when the connection is open afterwards. Opening clears LastErrorCode, claims the device for
// this process alone and applies the properties; a failure to open fires "Error" only for a
// connection with a SerialPort.
VELL_API bool serialOpen(RuntimeObject* self);
// Applies the properties to an open device.
VELL_API void serialReset(RuntimeObject* self);
// Gives the device back as it was found. Received bytes are dropped; queued ones stay.
VELL_API void serialClose(RuntimeObject* self);
// Leaves DTR up when the device is closed, and applies the properties.
VELL_API void serialLeaveDTROnClose(RuntimeObject* self);
// Line 1 is DTR and line 2 RTS; others are ignored. The levels reach the device at the next
// serialOpen or serialReset.
VELL_API void LineStateSetter(RuntimeObject* self, int64_t line, bool level);
// False for a closed connection, an unknown line, or a device that cannot tell.
VELL_API bool LineStateGetter(RuntimeObject* self, int64_t line);
// The lines, an Integer array of line codes, whose changes fire "LineStateChanged" with an array of
// the lines that changed. A code of -1 ends the list and watches nothing; Nil watches nothing.
VELL_API void SerialWatchLines(RuntimeObject* self, RuntimeArray* lines);
// While set, every poll sends a break.
VELL_API void serialSetBreak(RuntimeObject* self);
VELL_API void serialClearBreak(RuntimeObject* self);
// The file descriptor of the open device, or -1.
VELL_API int64_t SerialConnectionHandle(RuntimeObject* self);

// Data.

// Up to `count` received bytes, polling first. Nothing for a count below 1.
VELL_API stringStorage* serialRead(RuntimeObject* self, int64_t count, RuntimeObject* encoding);
// All received bytes, polling first. The data event repeats on every poll after bytes have come,
// until this is called.
VELL_API stringStorage* serialReadAll(RuntimeObject* self, RuntimeObject* encoding);
// All received bytes, which stay; no poll.
VELL_API stringStorage* serialLookahead(RuntimeObject* self, RuntimeObject* encoding);
// Queues the bytes and sends what the device takes now; the rest goes on later polls. Bytes
// written to a closed connection wait for it to open.
VELL_API void serialWrite(RuntimeObject* self, stringStorage* data);
// Polls, drops the received bytes, and sends everything queued, waiting until the device has sent
// it. It stops early only when the device fails or the connection closes.
VELL_API void serialFlush(RuntimeObject* self);
// Sends what is queued and waits until the device has sent it.
VELL_API void serialXmitWait(RuntimeObject* self);
VELL_API int64_t SerialBytesAvailable(RuntimeObject* self);
VELL_API int64_t SerialBytesLeftToSend(RuntimeObject* self);
// Whether nothing is left to send; received bytes do not count.
VELL_API bool SerialEof(RuntimeObject* self);

// Ports: SerialPort for the classic API, SerialDevice for the newer. Name, InputDriverName and
// OutputDriverName all hold the device's path.

// The serial devices in /dev of the drivers that /proc/tty/drivers calls serial.
VELL_API int64_t getSerialPortCount(void);
// The port at that place in the list, which is sorted by path ignoring case. An index outside it
// raises OutOfBoundsException.
VELL_API RuntimeObject* GetSerialDevice(bool classic, int64_t index);
// A port for any path, which is not checked; Nil for Nil.
VELL_API RuntimeObject* GetSerialDeviceByPath(bool classic, stringStorage* path);
VELL_API void SerialPortDestructor(RuntimeObject* self);
VELL_API stringStorage* SerialPortNameGetter(RuntimeObject* self);
VELL_API stringStorage* SerialPortInputDriverNameGetter(RuntimeObject* self);
VELL_API stringStorage* SerialPortOutputDriverNameGetter(RuntimeObject* self);
// 115200 and 230400.
VELL_API int64_t SerialPortRatedSpeedGetter(RuntimeObject* self);
VELL_API int64_t SerialPortMaximumSpeedGetter(RuntimeObject* self);

VELL_END_DECLS
