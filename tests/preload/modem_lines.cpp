// Gives every terminal of a process the modem lines of a serial port, which a pseudo-terminal
// lacks. Preloaded, it answers TIOCMGET and TIOCMSET itself: the lines that the process drives
// (DTR, RTS) read back as it last wrote them, and those that the device drives as FakeModemInputs
// set them.

#include <dlfcn.h>
#include <sys/ioctl.h>

#include <cstdarg>

extern "C" {
__attribute__((visibility("default"))) void FakeModemInputs(int lines);
__attribute__((visibility("default"))) int FakeModemWrittenLines();
}

namespace {

constexpr int kDrivenHere = TIOCM_DTR | TIOCM_RTS;

int sWritten = 0;
int sInputs = 0;

using Ioctl = int(int, unsigned long, void*);

}  // namespace

void FakeModemInputs(int lines) { sInputs = lines & ~kDrivenHere; }

int FakeModemWrittenLines() { return sWritten; }

extern "C" __attribute__((visibility("default"))) int ioctl(int descriptor, unsigned long request,
                                                            ...) noexcept {
  va_list arguments;
  va_start(arguments, request);
  void* argument = va_arg(arguments, void*);
  va_end(arguments);
  if (request == TIOCMGET) {
    *static_cast<int*>(argument) = (sWritten & kDrivenHere) | sInputs;
    return 0;
  }
  if (request == TIOCMSET) {
    sWritten = *static_cast<const int*>(argument);
    return 0;
  }
  static auto* const sNext = reinterpret_cast<Ioctl*>(dlsym(RTLD_NEXT, "ioctl"));
  return sNext(descriptor, request, argument);
}
