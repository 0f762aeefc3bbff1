#include "services/serial/serial_port.h"

#include "core/exception/raise.h"
#include "services/serial/serial_ports.h"
#include "vell/serial.h"

namespace vell {

ClassDecl<SerialPortObject> SerialPortClass("SerialPort");
ClassDecl<SerialPortObject> SerialDeviceClass("SerialDevice");

namespace {

constexpr int64_t kRatedSpeed = 115200;
constexpr int64_t kMaximumSpeed = 230400;

SerialPortObject* CheckedRecordOf(RuntimeObject* object) {
  if (SerialPortObject* port = SerialPortRecordOf(object)) return port;
  return SerialDeviceClass.GetData(object);
}

stringStorage* Retained(RuntimeObject* object, string SerialPortObject::*field) {
  const SerialPortObject* port = CheckedRecordOf(object);
  return port ? (port->*field).Retain() : nullptr;
}

}  // namespace

SerialPortObject* SerialPortRecordOf(RuntimeObject* object) {
  if (SerialPortObject* port = SerialPortClass.GetDataIfInstance(object)) return port;
  return SerialDeviceClass.GetDataIfInstance(object);
}

ObjectHandle NewSerialPort(PortKind kind, const string& path) {
  ObjectHandle object =
      (kind == PortKind::kClassic ? SerialPortClass : SerialDeviceClass).NewInstance();
  SerialPortObject* port = SerialPortRecordOf(object.Get());
  if (!port) return nullptr;
  port->name = path;
  port->inputDriverName = path;
  port->outputDriverName = path;
  port->ratedSpeed = kRatedSpeed;
  port->maximumSpeed = kMaximumSpeed;
  return object;
}

}  // namespace vell

using namespace vell;

int64_t getSerialPortCount() { return std::ssize(ListSerialPorts(PortOrder::kAsListed)); }

RuntimeObject* GetSerialDevice(bool classic, int64_t index) {
  const std::vector<std::string> ports = ListSerialPorts(PortOrder::kSorted);
  if (index < 0 || index >= std::ssize(ports)) {
    RaiseOutOfBoundsException();
    return nullptr;
  }
  const string path(ports[static_cast<size_t>(index)], kEncodingUTF8);
  return NewSerialPort(classic ? PortKind::kClassic : PortKind::kNewer, path).Release();
}

RuntimeObject* GetSerialDeviceByPath(bool classic, stringStorage* path) {
  if (!path) return nullptr;
  return NewSerialPort(classic ? PortKind::kClassic : PortKind::kNewer, string(path)).Release();
}

void SerialPortDestructor(RuntimeObject* self) {
  SerialPortObject* port = CheckedRecordOf(self);
  if (!port) return;
  port->name = {};
  port->inputDriverName = {};
  port->outputDriverName = {};
}

stringStorage* SerialPortNameGetter(RuntimeObject* self) {
  return Retained(self, &SerialPortObject::name);
}

stringStorage* SerialPortInputDriverNameGetter(RuntimeObject* self) {
  return Retained(self, &SerialPortObject::inputDriverName);
}

stringStorage* SerialPortOutputDriverNameGetter(RuntimeObject* self) {
  return Retained(self, &SerialPortObject::outputDriverName);
}

int64_t SerialPortRatedSpeedGetter(RuntimeObject* self) {
  const SerialPortObject* port = CheckedRecordOf(self);
  return port ? port->ratedSpeed : 0;
}

int64_t SerialPortMaximumSpeedGetter(RuntimeObject* self) {
  const SerialPortObject* port = CheckedRecordOf(self);
  return port ? port->maximumSpeed : 0;
}
