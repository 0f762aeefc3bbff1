// The description of one serial port: SerialPort for the classic API, SerialDevice for the newer.
#pragma once

#include <cstdint>

#include "core/object/class_decl.h"
#include "core/string/string.h"

namespace vell {

struct SerialPortObject {
  string name;
  string inputDriverName;
  string outputDriverName;
  int64_t ratedSpeed = 0;
  int64_t maximumSpeed = 0;
};

extern ClassDecl<SerialPortObject> SerialPortClass;
extern ClassDecl<SerialPortObject> SerialDeviceClass;

// The record of either kind of port; Nil, without a report, for anything else.
SerialPortObject* SerialPortRecordOf(RuntimeObject* object);

// A new port of the kind asked for, named after the path.
enum class PortKind : bool { kNewer, kClassic };
ObjectHandle NewSerialPort(PortKind kind, const string& path);

}  // namespace vell
