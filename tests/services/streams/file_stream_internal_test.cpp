/*
 * Drives the POSIX file stream directly, through results that hold either a value or an error,
 * with real files, borrowed descriptors and /dev/full. Position and buffered bytes live in the
 * stream, so the calls within a test depend on their order: each starts where the last one left
 * off. Failures are turned into runtime exceptions by one helper and matched there by message and
 * number.
 */
#include "services/streams/file_stream.h"

#include <fcntl.h>

#include "standin/memory_blocks.h"
#include "tests/services/files/files.h"

namespace test {
namespace {

using namespace std::string_literals;
using Stream = vell::FileIOStreamPOSIXImp;
using vell::UTF8Encoding;

// Raises the error held by the result, then takes the raised exception for comparison. Value() is
// not called, so the result may hold any T.
template <typename T>
testing::AssertionResult Fails(vell::ErrorOr<T> result, const char* message, int64_t number = 0) {
  result.RaiseIfError();
  return TakeRaised("Vell.IO.IOException", message, number);
}

TEST(FileStream, MixesReadsWritesAndChangesOfLength) {
  Stream stream;
  ASSERT_TRUE(stream.Create(TemporaryPath("a")).Value());
  EXPECT_TRUE(stream.WriteValue<uint32_t>(1).Value());
  EXPECT_TRUE(stream.WriteText("é", UTF8Encoding()).Value());
  EXPECT_TRUE(stream.Write(NewBlock("block and more")).Value());
  // Four bytes of integer, two of "é" and the first five of "block and more" make 11; the cut
  // drops " and more".
  EXPECT_TRUE(stream.SetLength(11).Value());
  EXPECT_TRUE(stream.SetPosition(0).Value());
  // A created stream writes big-endian, so the integer is 0, 0, 0, 1. Overwriting its first byte
  // leaves 0, 0, 1 for the next read.
  EXPECT_TRUE(stream.WriteBytes("\2").Value());
  EXPECT_EQ(BlockBytes(stream.Read(3).Value().Get()), "\0\0\1"s);
  EXPECT_EQ(Bytes(stream.ReadText(2, UTF8Encoding()).Value().Get()), "é");
  EXPECT_EQ(BlockBytes(stream.Read(0).Value().Get()), "");
  EXPECT_FALSE(stream.IsEOF());

  // Impossible counts must fail without moving the position, which stays at 4 + 2 = 6.
  EXPECT_TRUE(Fails(stream.Read(UINT64_MAX), "Error reading"));
  EXPECT_TRUE(Fails(stream.ReadText(uint64_t{1} << 62, UTF8Encoding()), "Error reading"));
  EXPECT_EQ(stream.Position().Value(), 6u);
  // Eight bytes are wanted and five are left. Unlike the two failures above, this one leaves the
  // stream at its end.
  EXPECT_TRUE(Fails(stream.ReadValue<int64_t>(), "Error reading"));
  EXPECT_TRUE(stream.IsEOF());
  EXPECT_TRUE(Fails(stream.SetPosition(UINT64_MAX), "Error setting position", EINVAL));
  EXPECT_TRUE(stream.Close().Value());
  EXPECT_EQ(Contents("a"), "\2\0\0\1éblock"s);
}

TEST(FileStream, SaysWhyItStaysClosed) {
  Stream stream;
  const std::string missing = TemporaryPath("none/a");
  EXPECT_TRUE(Fails(stream.Create(missing), "This file could not be created"));
  EXPECT_TRUE(Fails(stream.Open(missing, Stream::kLockModeRead), "This file could not be opened"));
  EXPECT_TRUE(Fails(stream.Open(TemporaryPath(), 0), "Cannot create file that is a directory"));
  // The mode is judged before the path, or the missing folder would be reported instead.
  EXPECT_TRUE(Fails(stream.Open(missing, 3), "Bad LockMode", 3));
  EXPECT_TRUE(Fails(stream.FromHandle(0, 5), "The handle type is not supported", 5));
  // INT64_MAX does not fit a descriptor's int and is refused as an argument; -1 fits but names no
  // open file, hence the different message.
  EXPECT_TRUE(Fails(stream.FromHandle(INT64_MAX, Stream::kDescriptorHandle), "Invalid argument"));
  EXPECT_TRUE(
      Fails(stream.FromHandle(-1, Stream::kDescriptorHandle), "This file could not be opened"));

  EXPECT_TRUE(stream.IsClosed() && stream.IsEOF());
  EXPECT_TRUE(Fails(stream.Length(), "File is not open"));
  EXPECT_TRUE(Fails(stream.Handle(3), "The handle type requested is not supported"));
  EXPECT_TRUE(Fails(stream.Close(), "File already closed"));
  // Empty text succeeds even on a closed stream, as there is nothing to write.
  EXPECT_TRUE(stream.WriteText({}, UTF8Encoding()).Value());
}

TEST(FileStream, KeepsToItsMode) {
  NewFile("a", "\1\2");
  Stream reader;
  const int descriptor = open(TemporaryPath("a").c_str(), O_RDONLY);
  ASSERT_TRUE(reader.FromHandle(descriptor, Stream::kDescriptorHandle).Value());
  EXPECT_EQ(reader.Handle(Stream::kDescriptorHandle).Value(), descriptor);
  EXPECT_EQ(reader.ReadValue<uint16_t>().Value(), 0x0201);
  // No mode was passed to FromHandle; the refusal follows from the descriptor's O_RDONLY.
  EXPECT_TRUE(Fails(reader.WriteValue<int8_t>(0), "File is not writeable"));
  EXPECT_TRUE(Fails(reader.SetLength(0), "File is not writeable"));

  Stream writer;
  ASSERT_TRUE(writer.Open(TemporaryPath("a"), Stream::kLockModeWrite).Value());
  // Opening for writing emptied the file, which held two bytes.
  EXPECT_EQ(writer.Length().Value(), 0u);
  EXPECT_TRUE(Fails(writer.ReadValue<int8_t>(), "File is not readable"));
}

TEST(FileStream, ReportsEveryWriteThatAFullDeviceLoses) {
  Stream stream;
  ASSERT_TRUE(stream.Create("/dev/full").Value());
  // Too much to stay in the buffer, so the write itself meets the full device. The single bytes
  // below are only buffered, and their loss shows up at Flush or Close.
  EXPECT_TRUE(Fails(stream.WriteBytes(std::string(100'000, 'x')), "Error writing", 1));
  EXPECT_TRUE(stream.WriteBytes("x").Value());
  EXPECT_TRUE(Fails(stream.Flush(), "Error while flushing", UINT32_MAX));
  EXPECT_TRUE(stream.WriteBytes("x").Value());
  EXPECT_TRUE(stream.IsEOF());
  // Close reports the lost byte with the system's error number and still leaves the stream closed,
  // so it cannot be retried.
  EXPECT_TRUE(Fails(stream.Close(), "Error writing", ENOSPC));
  EXPECT_TRUE(stream.IsClosed());
}

}  // namespace
}  // namespace test
