/*
 * Turns errno values into the socket error codes, through one table for stream and one for
 * datagram sockets, and those codes into English messages, keeping no state between calls.
 */
#include "services/net/socket_errors.h"

#include <cerrno>

namespace vell {

int64_t TranslateStreamError(int error) {
  switch (error) {
    case EPERM:
    case EACCES: return kSocketInvalidPort;
    // In local mode, connecting to a path where no socket file exists fails with ENOENT.
    case ENOENT:
    case ENETUNREACH:
    case ENOTCONN:
    case ETIMEDOUT:
    case ECONNREFUSED: return kSocketUnableToResolve;
    case EPIPE:
    case ENETRESET:
    case ECONNABORTED:
    case ECONNRESET: return kSocketConnectionLost;
    case ENOMEM:
    case ENFILE:
    case ENOBUFS: return kSocketOutOfMemory;
    case EADDRINUSE: return kSocketAddressInUse;
    default: return error;
  }
}

int64_t TranslateDatagramError(int error) {
  switch (error) {
    case EPERM:
    case EACCES:
    case EADDRNOTAVAIL: return kSocketInvalidPort;
    case ENOMEM:
    case ENFILE:
    case ENOBUFS: return kSocketOutOfMemory;
    case EPIPE:
    case ECONNABORTED: return kSocketConnectionLost;
    case EADDRINUSE: return kSocketAddressInUse;
    case ENETUNREACH:
    case ENOTCONN:
    case ETIMEDOUT:
    case ECONNREFUSED: return kSocketUnableToResolve;
    // ECONNRESET has no case here: on Linux it stays 104, for which SocketErrorMessage gives an
    // empty string, whereas a stream socket reports 102.
    default: return error;
  }
}

const char* SocketErrorMessage(int64_t code) {
  switch (code) {
    case kSocketInitFailed: return "Error initializing socket";
    case kSocketConnectionLost: return "Connection lost";
    case kSocketUnableToResolve: return "Unable to resolve address";
    case kSocketAddressInUse: return "Address is in use";
    case kSocketInvalidState: return "Invalid state";
    case kSocketInvalidPort: return "Invalid port";
    case kSocketOutOfMemory: return "Out of memory";
    // Never null, and always a literal, so the caller frees nothing.
    default: return "";
  }
}

}  // namespace vell
