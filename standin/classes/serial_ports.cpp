#include "standin/class_builder.h"
#include "vell/serial.h"

namespace standin {
namespace {

const BuiltInClasses kSerial = {
    {.name = "Serial",
     .construct = RuntimeSerialInitializer,
     .release = RuntimeSerialFinalizer,
     .events = {"DataAvailable", "Error", "LineStateChanged"}},
    {.name = "SerialConnection",
     .construct = RuntimeSerialInitializer,
     .release = RuntimeSerialFinalizer,
     .events = {"DataReceived", "Error", "LineStateChanged"}},
    {.name = "SerialPort", .release = SerialPortDestructor},
    {.name = "SerialDevice", .release = SerialPortDestructor},
};

}  // namespace
}  // namespace standin
