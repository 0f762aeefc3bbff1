#include "services/files/stdio_file.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdio_ext.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <utility>

namespace vell {
namespace {

bool IsPipe(std::FILE* stream) {
  struct stat status;
  return stream && fstat(fileno(stream), &status) == 0 &&
         (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode));
}

// A stream without a descriptor is taken to have one.
bool HasPosition(std::FILE* stream) {
  return !stream || fileno(stream) < 0 || lseek(fileno(stream), 0, SEEK_CUR) >= 0 ||
         errno != ESPIPE;
}

// While it lives, a write of this thread to a pipe or socket whose reader has gone fails with EPIPE
// and leaves no SIGPIPE behind, which would end the process. What the application does with the
// signal is left alone.
class SigpipeHeld {
 public:
  explicit SigpipeHeld(bool needed) : mNeeded(needed) {
    if (!mNeeded) return;
    sigemptyset(&mSignal);
    sigaddset(&mSignal, SIGPIPE);
    sigset_t pending;
    mWasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &mSignal, &mPrevious);
  }
  SigpipeHeld(const SigpipeHeld&) = delete;
  SigpipeHeld& operator=(const SigpipeHeld&) = delete;

  ~SigpipeHeld() {
    if (!mNeeded) return;
    const int error = errno;
    // One that was pending before belongs to someone else.
    constexpr timespec kNoWait{};
    if (!mWasPending) sigtimedwait(&mSignal, nullptr, &kNoWait);
    pthread_sigmask(SIG_SETMASK, &mPrevious, nullptr);
    errno = error;
  }

 private:
  bool mNeeded;
  bool mWasPending = false;
  sigset_t mSignal;
  sigset_t mPrevious;
};

// Flushes, then does what was asked even when the flush failed, and fails then with the flush's
// error. The bytes that a failed flush leaves are dropped, so the position is then that of the last
// byte that left, and the next bytes must still go where they were sent.
template <typename Operation>
bool AfterFlush(StdioFile& file, Operation operation) {
  if (file.Flush()) return operation();
  const int error = errno;
  operation();
  errno = error;
  return false;
}

}  // namespace

int CloseStdioStream(std::FILE* stream) {
  const SigpipeHeld held(IsPipe(stream));
  return std::fclose(stream);
}

StdioFile::StdioFile(std::FILE* stream)
    : mStream(stream), mIsPipe(IsPipe(stream)), mHasPosition(HasPosition(stream)) {}

StdioFile StdioFile::FromDescriptor(int descriptor) {
  const int flags = fcntl(descriptor, F_GETFL);
  if (flags < 0) return {};
  switch (flags & O_ACCMODE) {
    case O_RDONLY: return StdioFile(fdopen(descriptor, "r"));
    case O_WRONLY: return StdioFile(fdopen(descriptor, "w"));
    default: return StdioFile(fdopen(descriptor, "r+"));
  }
}

bool StdioFile::IsReadable() const { return __freadable(Get()) != 0; }

bool StdioFile::IsWriteable() const { return __fwritable(Get()) != 0; }

StdioFile::ReadResult StdioFile::Read(void* buffer, size_t count) {
  if (!mWasLastRead && HasBufferedOutput() && !Flush()) return {0, true};
  mWasLastRead = true;
  const size_t countRead = std::fread(buffer, 1, count, Get());
  if (countRead == count) return {count, false};

  const bool failed = std::ferror(Get());
  // The end is forgotten too: the file may grow.
  std::clearerr(Get());
  return {countRead, failed};
}

StdioFile::ReadResult StdioFile::ReadSome(void* buffer, size_t count) {
  if (count == 0) return {0, false};
  const ReadResult first = Read(buffer, 1);
  if (first.count == 0) return first;
  const ReadResult rest =
      Read(static_cast<char*>(buffer) + 1, std::min(BufferedInput().size(), count - 1));
  return {1 + rest.count, rest.failed};
}

void StdioFile::Unread(std::string_view bytes) {
  for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
    std::ungetc(static_cast<uint8_t>(*byte), Get());
  }
}

bool StdioFile::Write(std::string_view bytes) {
  if (bytes.empty()) return true;
  const SigpipeHeld held(mIsPipe);
  // C wants a seek between a read and a write. Without a position, stdio would instead drop what
  // it has read ahead, and then fail the write when it tried to seek back over those bytes.
  if (mWasLastRead && !mHasPosition) return Settle(WriteDirectly(bytes));
  if (std::exchange(mWasLastRead, false)) fseeko(Get(), 0, SEEK_CUR);
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), Get());
  return Settle(written == bytes.size() && !std::ferror(Get()));
}

void StdioFile::WriteThrough() { std::setvbuf(Get(), nullptr, _IONBF, 0); }

bool StdioFile::Flush() {
  const SigpipeHeld held(mIsPipe);
  return Settle(std::fflush(Get()) == 0);
}

bool StdioFile::Close() { return CloseStdioStream(mStream.release()) == 0; }

std::optional<int64_t> StdioFile::Position() {
  const off_t position = ftello(Get());
  if (position < 0) return std::nullopt;
  return position;
}

bool StdioFile::SetPosition(int64_t position) {
  return AfterFlush(*this, [&] { return Settle(fseeko(Get(), position, SEEK_SET) == 0); });
}

std::optional<int64_t> StdioFile::Length() {
  const std::optional<int64_t> position = Position();
  if (!position) return std::nullopt;
  if (const std::optional<int64_t> size = RegularFileSize()) {
    // What is still in the buffer ends at the position.
    return HasBufferedOutput() ? std::max(*size, *position) : *size;
  }
  if (!Settle(fseeko(Get(), 0, SEEK_END) == 0)) return std::nullopt;
  const std::optional<int64_t> end = Position();
  return SetPosition(*position) ? end : std::nullopt;
}

bool StdioFile::SetLength(int64_t length) {
  return AfterFlush(*this, [&] { return ftruncate(Descriptor(), length) == 0; });
}

std::optional<bool> StdioFile::IsAtEnd() {
  if (!BufferedInput().empty()) return false;
  if (HasBufferedOutput() && !RegularFileSize()) {
    // Measuring a device would flush it, and this question has no way to tell of lost bytes.
    if (mHasPosition || !IsReadable()) return true;
    // A socket or a terminal may answer only what is still to be sent, which the next read sends
    // first. Until something is at hand, more may come.
    if (!IsInputAtHand()) return false;
  }
  // The size that the system gives may be wrong, and the position never reach it: the files of
  // /proc claim to hold nothing, and those of /sys a page. A read tells, and keeps its byte.
  if (!HasBufferedOutput() && IsReadable()) return InputHasEnded();
  const std::optional<int64_t> position = Position();
  if (!position && errno == ESPIPE) return InputHasEnded();
  const std::optional<int64_t> length = position ? Length() : std::nullopt;
  if (!length) return std::nullopt;
  return *position >= *length;
}

std::optional<bool> StdioFile::InputHasEnded() {
  const std::optional<bool> more = HasMoreInput();
  return more ? std::optional(!*more) : std::nullopt;
}

std::optional<bool> StdioFile::HasMoreInput() {
  if (!IsReadable()) return false;
  char next = 0;
  const ReadResult result = Read(&next, 1);
  if (result.failed) return std::nullopt;
  if (result.count == 0) return false;
  Unread({&next, 1});
  return true;
}

// Nothing waits in the buffer to be written: the last read wrote it first.
bool StdioFile::WriteDirectly(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(Descriptor(), bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// Keeps stdio's error flag from failing the operations that follow.
bool StdioFile::Settle(bool succeeded) {
  if (!succeeded) std::clearerr(Get());
  return succeeded;
}

// glibc has no function for this, but its getc_unlocked macro fixes the two fields for good.
std::string_view StdioFile::BufferedInput() const {
  if (!mWasLastRead || mStream->_IO_read_ptr >= mStream->_IO_read_end) return {};
  return {mStream->_IO_read_ptr, mStream->_IO_read_end};
}

bool StdioFile::IsInputAtHand() const {
  // Without a descriptor the stream is read through functions that cannot be asked.
  if (!BufferedInput().empty() || Descriptor() < 0) return true;
  // A regular file is always ready. When the question fails, the read that follows tells why.
  pollfd entry = {Descriptor(), POLLIN, 0};
  return poll(&entry, 1, 0) != 0;
}

bool StdioFile::HasBufferedOutput() const { return __fpending(Get()) > 0; }

std::optional<int64_t> StdioFile::RegularFileSize() const {
  struct stat status;
  if (fstat(Descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  return status.st_size;
}

}  // namespace vell
