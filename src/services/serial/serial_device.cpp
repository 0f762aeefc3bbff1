/*
 * Wraps the system calls on one terminal descriptor, which is non-blocking, so that reads and
 * writes return at once and waiting is left to Drain, WaitUntilWritable and the loop's watch. Most
 * calls return 0 or an errno value and give their result through a reference. Open saves the
 * terminal's settings, which a reset builds on and Close restores.
 */
#include "services/serial/serial_device.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "vell/serial.h"

namespace vell {

int SerialDevice::Open(const std::string& path) {
  // O_NOCTTY keeps the device from becoming the process's controlling terminal, and O_NONBLOCK
  // keeps the open from waiting for a carrier.
  FileDescriptor descriptor = FileDescriptor::Open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (!descriptor) return errno;
  // A device that cannot be claimed is still of use, shared.
  ioctl(descriptor.Get(), TIOCEXCL);
  fcntl(descriptor.Get(), F_SETFL, O_NONBLOCK);
  // A device that has no settings to give keeps zeros, which the first reset refuses.
  mSaved.emplace();
  // The answer is kept for ArmWatch, which watches terminals only.
  mIsTerminal = tcgetattr(descriptor.Get(), &*mSaved) == 0;
  mDescriptor = std::move(descriptor);
  return 0;
}

void SerialDevice::Close() {
  if (!IsOpen()) return;
  // The watch ends and the settings go back while the descriptor is still open; after the Reset
  // below its number could belong to another file.
  mWatch.Disarm();
  tcsetattr(Descriptor(), TCSANOW, &*mSaved);
  mSaved.reset();
  ioctl(Descriptor(), TIOCNXCL);
  mDescriptor.Reset();
  mCannotTellWaiting = false;
}

int SerialDevice::Apply(const termios& settings) {
  return tcsetattr(Descriptor(), TCSANOW, &settings) == 0 ? 0 : errno;
}

int SerialDevice::ReadModemLines(int& lines) const {
  return ioctl(Descriptor(), TIOCMGET, &lines) == 0 ? 0 : errno;
}

int SerialDevice::WriteModemLines(int lines) {
  return ioctl(Descriptor(), TIOCMSET, &lines) == 0 ? 0 : errno;
}

int SerialDevice::BytesWaiting(size_t& count) {
  count = 0;
  int waiting = 0;
  if (ioctl(Descriptor(), FIONREAD, &waiting) != 0) {
    const int error = errno;
    // Only the first of a run of failures is returned; later ones give 0 with a count of 0 until a
    // call succeeds. Otherwise each poll would fire the error event again.
    return std::exchange(mCannotTellWaiting, true) ? 0 : error;
  }
  mCannotTellWaiting = false;
  count = static_cast<size_t>(std::max(waiting, 0));
  return 0;
}

int SerialDevice::Read(char* buffer, size_t capacity, size_t& count) {
  count = 0;
  const ssize_t result = TEMP_FAILURE_RETRY(read(Descriptor(), buffer, capacity));
  if (result < 0) return errno;
  count = static_cast<size_t>(result);
  return 0;
}

int SerialDevice::Write(const char* bytes, size_t size, size_t& count) {
  count = 0;
  if (size == 0) return 0;
  const ssize_t result = write(Descriptor(), bytes, size);
  if (result >= 0) {
    count = static_cast<size_t>(result);
    return 0;
  }
  // A full device or an interrupting signal is no failure: the count stays 0 and the caller keeps
  // its bytes queued. If 100 of 300 bytes are taken, 200 remain for the next try.
  return errno == EAGAIN || errno == EINTR ? 0 : errno;
}

void SerialDevice::SendBreak() { tcsendbreak(Descriptor(), 0); }

int SerialDevice::Drain() { return TEMP_FAILURE_RETRY(tcdrain(Descriptor())) == 0 ? 0 : errno; }

int SerialDevice::WaitUntilWritable() const {
  pollfd device = {.fd = Descriptor(), .events = POLLOUT, .revents = 0};
  if (TEMP_FAILURE_RETRY(poll(&device, 1, -1)) < 0) return errno;
  // Room to write wins over an error flagged with it, since the next write will report that error
  // itself.
  if (device.revents & POLLOUT) return 0;
  return device.revents & POLLNVAL ? EBADF : EIO;
}

void SerialDevice::ArmWatch(bool hasOutput) {
  if (!IsOpen() || !mIsTerminal) return mWatch.Disarm();
  pollfd device = {.fd = Descriptor(), .events = POLLIN, .revents = 0};
  // The zero timeout only looks. Poll reports a hung-up or failed device as ready every time, so a
  // watch on it would keep the loop from ever sleeping.
  const bool hasFailed =
      poll(&device, 1, 0) < 0 || (device.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  if (hasFailed) return mWatch.Disarm();
  mWatch.Arm(Descriptor(), hasOutput ? WaitFor::kEither : WaitFor::kReadable);
}

int64_t SerialErrorCode(int error) {
  switch (error) {
    case EPERM:
    case EACCES:
    case EBUSY: return kVellSerialNoAccess;
    case EIO: return kVellSerialDeviceFailed;
    case EINVAL: return kVellSerialInvalidSetting;
    // Other errors pass through as their errno number, such as ENOENT for a missing device.
    default: return error;
  }
}

}  // namespace vell
