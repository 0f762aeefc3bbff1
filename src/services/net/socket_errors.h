// The error codes that sockets report through LastErrorCode and their "Error" events. An error
// number of the system that no table names is reported as it stands, with no message.
#pragma once

#include <cstdint>

namespace vell {

enum SocketErrorCode : int64_t {
  kSocketInitFailed = 100,
  kSocketConnectionLost = 102,
  kSocketUnableToResolve = 103,
  kSocketAddressInUse = 105,
  kSocketInvalidState = 106,
  kSocketInvalidPort = 107,
  kSocketOutOfMemory = 108,
};

// The code for an error number of the system, for stream and for datagram sockets.
int64_t TranslateStreamError(int error);
int64_t TranslateDatagramError(int error);

// Empty for a code without one.
const char* SocketErrorMessage(int64_t code);

}  // namespace vell
