#include "services/serial/serial_ports.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>

#include "base/bytes.h"
#include "base/file_descriptor.h"
#include "base/shell_path.h"

namespace vell {
namespace {

constexpr size_t kDriversLimit = 1 << 20;

std::string_view TrimSpacesAndTabs(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsSerialDriver(std::string_view line) {
  constexpr std::string_view kKind = " serial";
  return line.size() >= kKind.size() &&
         EqualsIgnoringCase(line.substr(line.size() - kKind.size()), kKind);
}

}  // namespace

std::vector<std::string> SerialDevicePrefixes(std::string_view drivers) {
  std::vector<std::string> prefixes;
  while (!drivers.empty()) {
    const size_t end = std::min(drivers.find('\n'), drivers.size());
    const std::string_view line = TrimSpacesAndTabs(drivers.substr(0, end));
    drivers.remove_prefix(std::min(end + 1, drivers.size()));
    const size_t node = line.find("/dev/");
    if (!IsSerialDriver(line) || node == std::string_view::npos) continue;
    prefixes.emplace_back(line.substr(node, line.find(' ', node) - node));
  }
  return prefixes;
}

std::vector<std::string> SelectSerialPorts(const std::vector<std::string>& paths,
                                           const std::vector<std::string>& prefixes,
                                           PortOrder order) {
  std::vector<std::string> ports;
  for (const std::string& path : paths) {
    const bool isPort = std::ranges::any_of(
        prefixes, [&](const std::string& prefix) { return path.starts_with(prefix); });
    if (isPort) ports.push_back(path);
  }
  if (order == PortOrder::kSorted) {
    std::ranges::stable_sort(
        ports, [](std::string_view a, std::string_view b) { return CompareBytesNoCase(a, b) < 0; });
  }
  return ports;
}

std::vector<std::string> ListSerialPorts(PortOrder order) {
  const FileDescriptor drivers = FileDescriptor::Open("/proc/tty/drivers", O_RDONLY);
  const std::vector<std::string> prefixes =
      SerialDevicePrefixes(drivers ? drivers.ReadToEnd(kDriversLimit) : std::string());
  if (prefixes.empty()) return {};
  return SelectSerialPorts(ListFolderEntryPaths("/dev/"), prefixes, order);
}

std::string SerialPortPathForNumber(int64_t number) {
  static const char* const sPrefix = [] {
    struct stat status;
    return stat("/dev/tts", &status) == 0 && S_ISDIR(status.st_mode) ? "/dev/tts/" : "/dev/ttyS";
  }();
  return sPrefix + std::to_string(number);
}

}  // namespace vell
