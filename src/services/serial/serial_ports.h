// The serial ports of the machine: the device nodes of the drivers that the kernel lists as serial.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vell {

// The node prefixes, such as "/dev/ttyS", of the serial drivers in a text of /proc/tty/drivers, in
// the order of the text.
std::vector<std::string> SerialDevicePrefixes(std::string_view drivers);

// The paths that begin with one of the prefixes, in their order or sorted ignoring case.
enum class PortOrder : bool { kAsListed, kSorted };
std::vector<std::string> SelectSerialPorts(const std::vector<std::string>& paths,
                                           const std::vector<std::string>& prefixes,
                                           PortOrder order);

// The machine's ports, read afresh on every call.
std::vector<std::string> ListSerialPorts(PortOrder order);

// The device of a port given by number alone.
std::string SerialPortPathForNumber(int64_t number);

}  // namespace vell
