/*
 * Exercises binary streams through the runtime's plain functions, over files, memory blocks, pipes
 * and sockets. One fixed record is written and read back by a pair of helpers, and Python decodes
 * the same bytes as an independent check. Errors do not come back as results here: a call returns
 * null or zero, or nothing at all, and leaves an exception that the test must take before going
 * on.
 */
#include <fcntl.h>
#include <sys/socket.h>

#include "standin/io.h"
#include "standin/memory_blocks.h"
#include "tests/services/files/files.h"
#include "tests/support/process.h"
#include "vell/io.h"

namespace test {
namespace {

constexpr char kIOException[] = "Vell.IO.IOException";

Object File() { return NewFolderItem(TemporaryPath("file")); }

// Writes 60 bytes: 51 of fixed-size values, 6 of text and 3 of block. The order and sizes must
// match ExpectRecord and the Python format string, and the 51 is also used as a length below.
void WriteRecord(RuntimeObject* stream) {
  BinaryStream_WriteBoolean(stream, true);
  BinaryStream_WriteInt8(stream, -2);
  BinaryStream_WriteInt16(stream, -300);
  BinaryStream_WriteInt32(stream, -70'000);
  BinaryStream_WriteInt64(stream, -5'000'000'000);
  BinaryStream_WriteUInt8(stream, 200);
  BinaryStream_WriteUInt16(stream, 60'000);
  BinaryStream_WriteUInt32(stream, 4'000'000'000);
  BinaryStream_WriteUInt64(stream, UINT64_MAX - 1);
  // Passed as a raw 64-bit integer; Python reads the same 123400 back with its "q" format.
  BinaryStream_WriteCurrency(stream, 123'400);
  BinaryStream_WriteSingle(stream, 1.5f);
  BinaryStream_WriteDouble(stream, 0.1);
  BinaryStream_WriteText(stream, Txt("é😀"), EncodingNamed("UTF-16LE"));
  BinaryStream_Write(stream, NewBlock("end"));
}

// Reads the record from the current position, so callers go back to 0 first. It also requires the
// stream to end right after it.
void ExpectRecord(RuntimeObject* stream) {
  EXPECT_TRUE(BinaryStream_ReadBoolean(stream));
  EXPECT_EQ(BinaryStream_ReadInt8(stream), -2);
  EXPECT_EQ(BinaryStream_ReadInt16(stream), -300);
  EXPECT_EQ(BinaryStream_ReadInt32(stream), -70'000);
  EXPECT_EQ(BinaryStream_ReadInt64(stream), -5'000'000'000);
  EXPECT_EQ(BinaryStream_ReadUInt8(stream), 200);
  EXPECT_EQ(BinaryStream_ReadUInt16(stream), 60'000);
  EXPECT_EQ(BinaryStream_ReadUInt32(stream), 4'000'000'000);
  EXPECT_EQ(BinaryStream_ReadUInt64(stream), UINT64_MAX - 1);
  EXPECT_EQ(BinaryStream_ReadCurrency(stream), 123'400);
  EXPECT_EQ(BinaryStream_ReadSingle(stream), 1.5f);
  EXPECT_EQ(BinaryStream_ReadDouble(stream), 0.1);
  // The count is in bytes, not characters: "é" takes 2 in UTF-16 and "😀", a surrogate pair, takes
  // 4.
  EXPECT_EQ(Take(BinaryStream_ReadText(stream, 6, EncodingNamed("UTF-16LE"))), "é😀");
  EXPECT_EQ(BlockBytes(Own(BinaryStream_Read(stream, 3))), "end");
  EXPECT_TRUE(BinaryStream_EOF(stream));
}

TEST(VellBinaryStream, WritesWhatPythonReadsInBothByteOrders) {
  // The second argument, "<" or ">", chooses the byte order and also turns off struct's alignment
  // padding, which the stream does not write. The text is decoded as little-endian in both rounds
  // because its encoding, not the stream's byte order, decides its bytes.
  constexpr char kReader[] =
      "import struct, sys\n"
      "*values, text, end = struct.unpack(sys.argv[2] + '?bhiqBHIQqfd6s3s', open(sys.argv[1], "
      "'rb').read())\n"
      "print(*values, text.decode('utf-16-le'), end.decode())";
  for (const bool littleEndian : {false, true}) {
    const Object stream = Own(BinaryStream_Create(File()));
    // Any nonzero value switches it on, but the getter must answer exactly 1, not 5.
    if (littleEndian) BinaryStream_SetLittleEndian(stream, 5);
    EXPECT_EQ(BinaryStream_LittleEndian(stream), littleEndian);
    WriteRecord(stream);
    // Python opens the file on its own and would miss bytes still in the stream's buffer.
    BinaryStream_Flush(stream);
    EXPECT_EQ(
        RunProgram({"python3", "-c", kReader, TemporaryPath("file"), littleEndian ? "<" : ">"})
            .output,
        "True -2 -300 -70000 -5000000000 200 60000 4000000000 18446744073709551614 123400 "
        "1.5 0.1 é😀 end\n");
    BinaryStream_SetPosition(stream, 0);
    ExpectRecord(stream);
  }
}

TEST(VellBinaryStream, WorksOnAMemoryBlock) {
  const Object block = NewBlock("");
  const Object stream = New("Vell.IO.BinaryStream");
  BinaryStream_ConstructorFromMemoryBlock(stream, block);
  // Makes room for the fixed-size values, which do not enlarge a block. The text and the final
  // block then grow it by 6 + 3 bytes to 60.
  BinaryStream_SetLength(stream, 51);
  WriteRecord(stream);
  EXPECT_EQ(BinaryStream_Length(stream), 60);
  // True, -2 and -300 (0xFED4, low byte first): a stream on a memory block starts out
  // little-endian, unlike one from Create.
  EXPECT_EQ(BlockBytes(block).substr(0, 4), "\x01\xFE\xD4\xFE");
  BinaryStream_SetPosition(stream, 0);
  ExpectRecord(stream);

  // A negative count gives the I/O error that a file stream gives, not the block's out-of-bounds
  // exception.
  BinaryStream_Read(stream, -1);
  EXPECT_RAISED(kIOException, "Error reading");
  BinaryStream_Handle(stream, kVellIODescriptor);
  EXPECT_RAISED(kIOException, "The handle type requested is not supported");
}

TEST(VellBinaryStream, RaisesForAShortReadAndOnceClosed) {
  NewFile("file", "\x07\x01");
  const int descriptor = open(TemporaryPath("file").c_str(), O_RDONLY);
  const Object stream = Own(BinaryStream_FromHandle(descriptor, kVellIODescriptor));
  EXPECT_EQ(BinaryStream_Handle(stream, kVellIODescriptor), descriptor);
  // Streams made from a handle start out little-endian.
  EXPECT_TRUE(BinaryStream_LittleEndian(stream));
  // The byte is 7, yet the result must equal true exactly.
  EXPECT_EQ(BinaryStream_ReadBoolean(stream), true);
  EXPECT_FALSE(BinaryStream_ReadText(stream, -1, EncodingNamed("UTF-8")));
  EXPECT_RAISED(kIOException, "Error reading", 0);
  EXPECT_EQ(BinaryStream_Position(stream), 1);
  // One byte is left for two. The returned 0 could also be a real value, so only the exception
  // tells of the failure.
  EXPECT_EQ(BinaryStream_ReadInt16(stream), 0);
  EXPECT_RAISED(kIOException, "Error reading", 0);
  BinaryStream_WriteInt8(stream, 1);
  EXPECT_RAISED(kIOException, "File is not writeable");

  BinaryStream_Close(stream);
  EXPECT_TRUE(BinaryStream_IsClosed(stream));
  BinaryStream_Close(stream);
  EXPECT_RAISED(kIOException, "File already closed");
}

TEST(VellBinaryStream, ReachesTheEndOfAPipeOnlyThere) {
  const Object stream = Own(BinaryStream_FromHandle(test::PipeHolding("\1\2"), kVellIODescriptor));
  // A pipe has no length to compare with, so EOF has to try for a byte and keep it for the next
  // read. Losing it would drop 1 or 2 from the list.
  std::vector<int64_t> bytes;
  while (!BinaryStream_EOF(stream)) bytes.push_back(BinaryStream_ReadUInt8(stream));
  EXPECT_THAT(bytes, ElementsAre(1, 2));
}

TEST(VellBinaryStream, AnswersOverASocketWithoutLosingWhatItHadReadAhead) {
  int peer = -1;
  const Object stream =
      Own(BinaryStream_FromHandle(test::SocketHolding("ab", &peer), kVellIODescriptor));
  EXPECT_EQ(BinaryStream_ReadUInt8(stream), 'a');
  // The first read may have fetched "b" along with "a". A socket cannot seek back, so switching to
  // writing must keep that byte buffered.
  BinaryStream_Write(stream, NewBlock("yes"));
  EXPECT_EQ(BinaryStream_ReadUInt8(stream), 'b');
  BinaryStream_WriteUInt8(stream, '!');
  BinaryStream_Close(stream);
  std::string answer(8, '\0');
  // A failed read returns -1, which max turns into an empty answer instead of a huge size.
  answer.resize(std::max<ssize_t>(read(peer, answer.data(), answer.size()), 0));
  EXPECT_EQ(answer, "yes!");
  close(peer);
}

TEST(VellBinaryStream, IsAtTheEndOfASocketOnlyOnceTheOtherEndHasFinished) {
  int peer = -1;
  const Object stream =
      Own(BinaryStream_FromHandle(test::SocketHolding("", &peer), kVellIODescriptor));
  BinaryStream_WriteUInt16(stream, 0x6173);
  // Nothing has arrived, but the peer may still send. An EOF that waited for a byte would hang
  // here, because this same thread holds the other end.
  EXPECT_FALSE(BinaryStream_EOF(stream));
  BinaryStream_Flush(stream);
  std::string question(8, '\0');
  question.resize(std::max<ssize_t>(read(peer, question.data(), question.size()), 0));
  // 0x6173 goes out low byte first: 0x73 is "s" and 0x61 is "a".
  EXPECT_EQ(question, "sa");
  shutdown(peer, SHUT_WR);
  EXPECT_TRUE(BinaryStream_EOF(stream));
  close(peer);
}

TEST(VellBinaryStream, RaisesForAFullDisk) {
  const Object stream = Own(BinaryStream_Open(NewFolderItem("/dev/full"), kVellLockWrite));
  // Four bytes only reach the buffer, so no error is expected until Flush, and for the second
  // write until Close.
  BinaryStream_WriteInt32(stream, 1);
  BinaryStream_Flush(stream);
  EXPECT_RAISED(kIOException, "Error while flushing");
  BinaryStream_WriteInt32(stream, 1);
  BinaryStream_Close(stream);
  EXPECT_RAISED(kIOException, "Error writing", ENOSPC);
}

TEST(VellBinaryStream, RaisesForWhatItCannotWorkOn) {
  EXPECT_FALSE(BinaryStream_Create(nullptr));
  EXPECT_RAISED("NilObjectException", "FolderItem cannot be Nil");
  EXPECT_FALSE(BinaryStream_Open(New("vell.IO.FolderItem"), kVellLockRead));
  EXPECT_RAISED("NilObjectException");
  // The file does not exist yet, so the mode must be checked before anything is opened.
  EXPECT_FALSE(BinaryStream_Open(File(), 3));
  EXPECT_RAISED(kIOException, "Bad LockMode", 3);
  EXPECT_FALSE(BinaryStream_FromHandle(0, 5));
  EXPECT_RAISED(kIOException, "The handle type is not supported", 5);
  BinaryStream_WriteText(Own(BinaryStream_Create(File())), Txt("a"), nullptr);
  EXPECT_RAISED("NilObjectException", "The 'encoding' parameter cannot be Nil");

  const Object unconstructed = New("Vell.IO.BinaryStream");
  BinaryStream_ConstructorFromMemoryBlock(unconstructed, nullptr);
  EXPECT_RAISED("NilObjectException", "MemoryBlock cannot be Nil");
  // The failed constructor left the object without a stream. Using it must raise an exception and
  // return 0 rather than crash.
  EXPECT_EQ(BinaryStream_ReadInt32(unconstructed), 0);
  EXPECT_RAISED("NilObjectException");
}

}  // namespace
}  // namespace test
