#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

#include "base/c_handle.h"

namespace vell {

// Like fclose, but a pipe or socket whose reader has gone only makes it fail, with EPIPE.
int CloseStdioStream(std::FILE* stream);

// Owns a stdio stream, on which reads and writes may follow each other freely. After a failure
// errno says why, and the stream can be used again. Only an open one may be worked on.
class StdioFile {
 public:
  struct ReadResult {
    size_t count;
    bool failed;  // Reaching the end is no failure.
  };

  StdioFile() = default;
  // Takes the stream over; null gives a closed one.
  explicit StdioFile(std::FILE* stream);
  // Takes the descriptor over, with its access mode, unless it is none.
  static StdioFile FromDescriptor(int descriptor);

  explicit operator bool() const { return mStream != nullptr; }
  std::FILE* Get() const { return mStream.get(); }
  int Descriptor() const { return fileno(Get()); }
  bool IsReadable() const;
  bool IsWriteable() const;

  ReadResult Read(void* buffer, size_t count);
  // Waits for one byte at most, and adds what came with it.
  ReadResult ReadSome(void* buffer, size_t count);
  // The next bytes, as far as they are at hand. Valid until anything else is done.
  std::string_view BufferedInput() const;
  // Whether a read would return at once, with bytes or at the end, rather than wait for a pipe or
  // a terminal to send more. A stream without a descriptor cannot tell, and says so.
  bool IsInputAtHand() const;
  // Puts back the last few bytes that were read. It needs no position, so it works on a pipe.
  void Unread(std::string_view bytes);
  bool Write(std::string_view bytes);
  // From here on each Write goes to the file in one system call, with no buffer in between: for a
  // stream written in pieces of many kilobytes, which the buffer would split in two. Only before
  // the stream's first read or write.
  void WriteThrough();
  bool Flush();
  // The stream is closed even when this fails.
  bool Close();

  std::optional<int64_t> Position();
  // A position past the end is allowed. SetPosition and SetLength flush first, and still move or
  // cut the file when the flush fails, but fail then.
  bool SetPosition(int64_t position);
  std::optional<int64_t> Length();
  bool SetLength(int64_t length);
  // Whether the position has reached the end. It costs no system call while input is buffered.
  // Where it can read, it is at the end when a read finds nothing more, so on a pipe the question
  // waits for the next byte; but not while bytes wait to be sent to a socket or a terminal that has
  // sent nothing, since it may be waiting for them. Else the position is compared with the length.
  std::optional<bool> IsAtEnd();

 private:
  // Waits for the next byte and leaves it to be read. None when reading fails.
  std::optional<bool> HasMoreInput();
  std::optional<bool> InputHasEnded();
  bool Settle(bool succeeded);
  // Goes past the buffer, which keeps the input that stdio has read ahead.
  bool WriteDirectly(std::string_view bytes);
  bool HasBufferedOutput() const;
  std::optional<int64_t> RegularFileSize() const;

  CHandle<std::FILE, CloseStdioStream> mStream;
  bool mWasLastRead = false;
  // Whether a write may raise SIGPIPE.
  bool mIsPipe = false;
  // A socket or a terminal has none, and reads and writes without a seek between them.
  bool mHasPosition = true;
};

}  // namespace vell
