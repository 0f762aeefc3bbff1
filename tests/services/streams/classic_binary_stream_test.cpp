/*
 * Drives binary streams through the runtime's functions over files, memory blocks, strings, pipes,
 * sockets and terminals. A pair of helpers writes and reads one record of many value types, and
 * Python packs the same record, so an error shared by writer and reader still shows. The other
 * tests deal with the bytes that a stream holds back or has read ahead: where they go when reads,
 * writes, moves and cuts are mixed, and when an error in sending them appears. Object owns the
 * streams, and the last error stays readable after a stream is closed.
 */
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "standin/memory_blocks.h"
#include "tests/services/files/files.h"
#include "tests/support/process.h"
#include "tests/support/strings.h"
#include "vell/classic_memory_block.h"
#include "vell/encoding.h"

namespace test {
namespace {

using namespace std::string_literals;

// Nil when the file cannot be created, which some tests below expect.
Object Create(RuntimeObject* file) { return Own(FolderItemCreateBinaryFile(file, nullptr)); }

Object StreamOver(std::string_view bytes) {
  Object stream = New("BinaryStream");
  BinaryStringStringCtor(stream, Str(bytes));
  return stream;
}

// The record of WriteRecord, as Python packs it.
std::string PackedRecord(bool littleEndian) {
  // The "<" or ">" in front sets the byte order and also turns off padding, so the fields adjoin
  // as in the stream. "4p" is a length byte and three characters, the form of a PString; "2s" is
  // two bare bytes.
  const char* script =
      "import struct, sys; sys.stdout.buffer.write(struct.pack(sys.argv[1] + '?BbhiqBHIQqfd4p2s',"
      " True, 0x34, -2, -300, -70000, -2**40, 200, 60000, 4 * 10**9, 2**63 + 1, 12345, 0.1, -2.5,"
      " b'abc', b'xy'))";
  return RunProgram({"python3", "-c", script, littleEndian ? "<" : ">"}).output;
}

void WriteRecord(RuntimeObject* stream) {
  BinaryStreamWriteBoolean(stream, true);
  // Only the low byte goes out, so 0x34 is packed and read back.
  BinaryStreamWriteByte(stream, 0x1234);
  BinaryStreamWriteInt8(stream, -2);
  BinaryStreamWriteInt16(stream, -300);
  BinaryStreamWriteInt32(stream, -70000);
  BinaryStreamWriteInt64(stream, -(int64_t{1} << 40));
  BinaryStreamWriteUInt8(stream, 200);
  BinaryStreamWriteUInt16(stream, 60000);
  BinaryStreamWriteUInt32(stream, 4'000'000'000);
  // This needs the lowest and the highest of 64 bits, so a detour through a double or a signed
  // limit would change it.
  BinaryStreamWriteUInt64(stream, (uint64_t{1} << 63) + 1);
  // Stored as the plain 64-bit integer, without scaling, as the "q" in Python's format shows.
  BinaryStreamWriteCurrency(stream, 12345);
  BinaryStreamWriteFloat(stream, 0.1);
  BinaryStreamWriteDouble(stream, -2.5);
  BinaryStreamWritePString(stream, Str("abc"));
  BinaryStreamWrite(stream, Str("xy"));
}

// Reads in the order of WriteRecord, since nothing in the bytes tells the types apart. The stream
// must end with the record: the last read asks for 1000 bytes and has to get two, after which the
// end is reached without an error.
void ExpectRecord(RuntimeObject* stream) {
  EXPECT_TRUE(BinaryStreamReadBoolean(stream));
  EXPECT_EQ(BinaryStreamReadByte(stream), 0x34);
  EXPECT_EQ(BinaryStreamReadInt8(stream), -2);
  EXPECT_EQ(BinaryStreamReadInt16(stream), -300);
  EXPECT_EQ(BinaryStreamReadInt32(stream), -70000);
  EXPECT_EQ(BinaryStreamReadInt64(stream), -(int64_t{1} << 40));
  EXPECT_EQ(BinaryStreamReadUInt8(stream), 200);
  EXPECT_EQ(BinaryStreamReadUInt16(stream), 60000);
  EXPECT_EQ(BinaryStreamReadUInt32(stream), 4'000'000'000);
  EXPECT_EQ(BinaryStreamReadUInt64(stream), (uint64_t{1} << 63) + 1);
  EXPECT_EQ(BinaryStreamReadCurrency(stream), 12345);
  // Four bytes hold the float nearest to 0.1, so the value read differs from the double 0.1.
  EXPECT_EQ(BinaryStreamReadFloat(stream), double{0.1f});
  EXPECT_EQ(BinaryStreamReadDouble(stream), -2.5);
  EXPECT_EQ(Take(BinaryStreamReadPString(stream, nullptr)), "abc");
  EXPECT_FALSE(BinaryStreamEOF(stream));
  EXPECT_EQ(Take(BinaryStreamRead(stream, 1000, nullptr)), "xy");
  EXPECT_TRUE(BinaryStreamEOF(stream));
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), 0);
}

TEST(BinaryStream, StoresARecordInAFileInEitherByteOrder) {
  for (const bool littleEndian : {false, true}) {
    // The 500 bytes already there are more than the record, so they would show behind it if
    // creating did not empty the file.
    const Object stream = Create(NewFile("record", std::string(500, 'x')));
    if (littleEndian) BinaryStreamLittleEndianSetter(stream, true);
    WriteRecord(stream);
    BinaryStreamSetPosition(stream, 0, 0);
    ExpectRecord(stream);
    // The stream is still open, so moving back to the start must have sent the written bytes to
    // the file.
    EXPECT_EQ(Contents("record"), PackedRecord(littleEndian));
  }
}

TEST(BinaryStream, TakesOnTheByteOrderOfItsMemoryBlock) {
  for (const bool littleEndian : {false, true}) {
    const std::string record = PackedRecord(littleEndian);
    const Object block = NewClassicBlock(record);
    MemoryBlockLittleEndianSetter(block, littleEndian);
    const Object stream = New("BinaryStream");
    // The byte order is set on the block alone; the stream has to pick it up when it is
    // constructed. Reading ends at the end of the block, so writing the record again has to make
    // the block grow.
    BinaryStringMemoryBlockCtor(stream, block);
    ExpectRecord(stream);
    WriteRecord(stream);
    BinaryStreamClose(stream);
    EXPECT_EQ(BlockBytes(block), record + record);
  }
  BinaryStringMemoryBlockCtor(New("BinaryStream"), nullptr);
  EXPECT_RAISED("NilObjectException");
}

TEST(BinaryStream, RefusesASecondWriterAndKeepsTheFile) {
  const Object file = NewFile("a", "contents");
  // As long as this stream is open, other attempts to open the file for writing must give nil,
  // while opening it for reading is allowed.
  const Object writer = Own(FolderItemOpenBinaryFile(file, true));
  EXPECT_EQ(Create(file), nullptr);
  EXPECT_EQ(FolderItemGetLastError(file), EWOULDBLOCK);
  EXPECT_EQ(FolderItemOpenBinaryFile(file, true), nullptr);
  EXPECT_EQ(FolderItemCreateTextFile(file), nullptr);
  EXPECT_EQ(FolderItemAppendTextFile(file), nullptr);
  EXPECT_NE(Own(FolderItemOpenBinaryFile(file, false)), nullptr);
  // Creating normally empties the file. The refused attempt must not have done so, which means
  // that the lock has to be won before the file is cut.
  EXPECT_EQ(Contents("a"), "contents");

  // A program that was started meanwhile does not keep the lock.
  const auto descriptor = static_cast<int>(BinaryStreamHandleGetter(writer, kVellStreamDescriptor));
  EXPECT_EQ(fcntl(descriptor, F_GETFD), FD_CLOEXEC);
  // Closing gives up the lock, so creating succeeds again.
  BinaryStreamClose(writer);
  EXPECT_NE(Create(file), nullptr);
}

TEST(BinaryStream, IsNilForWhatCannotBeOpened) {
  const Object folder = Item();
  const Object missing = Item("missing");
  // The system opens a folder for reading without complaint, so EISDIR without readWrite takes a
  // check by the stream's own code.
  for (const bool readWrite : {false, true}) {
    EXPECT_EQ(FolderItemOpenBinaryFile(folder, readWrite), nullptr);
    EXPECT_EQ(FolderItemGetLastError(folder), EISDIR);
    EXPECT_EQ(FolderItemOpenBinaryFile(missing, readWrite), nullptr);
    EXPECT_EQ(FolderItemGetLastError(missing), ENOENT);
  }
  EXPECT_EQ(Create(folder), nullptr);
  EXPECT_EQ(FolderItemGetLastError(folder), EISDIR);
}

TEST(BinaryStream, CanBeCreatedOnWhatCannotBeEmptied) {
  // A FIFO has no length to cut, and that must not make creating fail. Opened for both reading and
  // writing it needs no partner, so the byte written comes back to the same stream.
  ASSERT_EQ(mkfifo(TemporaryPath("pipe").c_str(), 0600), 0);
  const Object stream = Create(Item("pipe"));
  ASSERT_NE(stream, nullptr);
  BinaryStreamWriteByte(stream, 7);
  EXPECT_EQ(BinaryStreamReadByte(stream), 7);
}

TEST(BinaryStream, ShowsAFullDeviceWheneverTheBytesLeave) {
  void (*const steps[])(RuntimeObject*) = {
      BinaryStreamFlush,
      BinaryStreamClose,
      [](RuntimeObject* stream) { BinaryStreamSetPosition(stream, 0, 0); },
      [](RuntimeObject* stream) { BinaryStreamGetLength(stream); },
      [](RuntimeObject* stream) { BinaryStreamReadByte(stream); },
      [](RuntimeObject* stream) { BinaryStreamWrite(stream, Str(std::string(100'000, 'x'))); },
  };
  for (const auto step : steps) {
    // Through a handle, which takes no lock that another test could meet.
    const Object stream = New("BinaryStream");
    // Open in both directions because one of the steps reads.
    BinaryStreamHandleCtor(stream, open("/dev/full", O_RDWR), kVellStreamDescriptor);
    // Four bytes may well wait in the buffer, and the device refuses them only when they leave.
    // Each step is another occasion that makes them leave.
    BinaryStreamWriteInt32(stream, 1);
    step(stream);
    EXPECT_EQ(BinaryStreamLastErrorGetter(stream), ENOSPC);
    BinaryStreamClose(stream);
    // Closing, here for the second time in one of the cases, must not wipe out the error.
    EXPECT_EQ(BinaryStreamLastErrorGetter(stream), ENOSPC);
  }
}

// The bytes that could not leave are lost and reported; what follows must still go where it was
// sent.
TEST(BinaryStream, MovesAndCutsAsToldWhenTheBytesBeforeCannotLeave) {
  // The file as the full disk leaves it: of the 100 bytes sent from offset 10, 40 fit below the
  // limit of 50.
  const std::string written = "0123456789" + std::string(40, 'x');
  const struct {
    void (*onFullDisk)(RuntimeObject*);
    void (*afterwards)(RuntimeObject*);
    std::string contents;
  } cases[] = {
      {[](RuntimeObject* stream) { BinaryStreamSetPosition(stream, 0, 2); },
       [](RuntimeObject* stream) { BinaryStreamWrite(stream, Str("ab")); },
       "01ab" + written.substr(4)},
      {[](RuntimeObject* stream) { BinaryStreamSetLength(stream, 0, 4); },
       [](RuntimeObject* stream) { EXPECT_EQ(BinaryStreamGetLength(stream), 4); }, "0123"},
  };
  for (const auto& [onFullDisk, afterwards, contents] : cases) {
    const Object stream = Own(FolderItemOpenBinaryFile(NewFile("a", "0123456789"), true));
    BinaryStreamSetPosition(stream, 0, 10);
    BinaryStreamWrite(stream, Str(std::string(100, 'x')));
    {
      // The limit lasts to the end of this block, so the move or cut meets it with bytes still
      // waiting, while what comes afterwards has room again.
      const FullDisk full(written.size());
      onFullDisk(stream);
    }
    EXPECT_EQ(BinaryStreamLastErrorGetter(stream), EFBIG);
    afterwards(stream);
    BinaryStreamClose(stream);
    EXPECT_EQ(Contents("a"), contents);
  }
}

TEST(BinaryStream, MixesReadsWritesAndChangesOfLength) {
  const std::string filler(20'000, '.');
  const Object stream = Own(FolderItemOpenBinaryFile(NewFile("a", "abcd" + filler), true));
  BinaryStreamReadByte(stream);
  // The stream may have read far ahead for the one byte before, yet XY must land at offset 1, over
  // "bc".
  BinaryStreamWrite(stream, Str("XY"));
  EXPECT_FALSE(BinaryStreamEOF(stream));
  EXPECT_EQ(Take(BinaryStreamRead(stream, 50'000, nullptr)), "d" + filler);
  BinaryStreamWrite(stream, Str("tail"));
  // 4 + 20,000 bytes were there and "tail" adds four; the length has to count bytes that may still
  // be in the buffer.
  EXPECT_EQ(BinaryStreamGetLength(stream), 20'008);
  EXPECT_EQ(BinaryStreamGetPosition(stream), 20'008);
  EXPECT_TRUE(BinaryStreamEOF(stream));
  BinaryStreamSetLength(stream, 0, 6);

  BinaryStreamSetPosition(stream, 0, 3);
  EXPECT_EQ(BinaryStreamReadByte(stream), 'd');
  // Two dots follow the "d" and may have been read ahead already. The cut must drop them, so that
  // the end is reached and a read gives 0 without an error.
  BinaryStreamSetLength(stream, 0, 4);
  EXPECT_TRUE(BinaryStreamEOF(stream));
  EXPECT_EQ(BinaryStreamReadByte(stream), 0);
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), 0);
  BinaryStreamClose(stream);
  EXPECT_EQ(Contents("a"), "aXYd");
}

TEST(BinaryStream, KeepsReadingAfterARefusedWriteAndAsTheFileGrows) {
  const Object stream = Own(FolderItemOpenBinaryFile(NewFile("a", "a"), false));
  // A stream opened for reading refuses the write with EBADF, but the byte of the file must still
  // be readable.
  BinaryStreamWriteByte(stream, 1);
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), EBADF);
  EXPECT_EQ(Take(BinaryStreamRead(stream, 5, nullptr)), "a");
  // The stream has met the end once. It must look again instead of remembering that, or the new
  // "b" would stay hidden.
  NewFile("a", "ab");
  EXPECT_FALSE(BinaryStreamEOF(stream));
  EXPECT_EQ(BinaryStreamReadByte(stream), 'b');
}

TEST(BinaryStream, ReadsWhatIsLeftOfAString) {
  // The literal is in two parts because a, b and c are hexadecimal digits, which the escape before
  // them would take in.
  const Object stream = StreamOver(
      "\xE9\xE9"
      "abc");
  const Object latin = Own(GetEncodingObjectFromCode(kWindows1252));
  // A count that is zero, negative or beyond all memory gives nil and consumes nothing: the next
  // read still gets the first byte.
  for (const int64_t count : {int64_t{0}, int64_t{-5}, INT64_MAX}) {
    EXPECT_EQ(BinaryStreamRead(stream, count, nullptr), nullptr);
  }
  EXPECT_EQ(TakeLabelled(BinaryStreamRead(stream, 1, latin)), In(kWindows1252, "é"));
  EXPECT_EQ(Take(BinaryStreamReadT(stream, 1, latin)), "é");
  // Three bytes are too few for the integer. The result is 0, but they are used up, which puts the
  // position at 5.
  EXPECT_EQ(BinaryStreamReadInt64(stream), 0);
  EXPECT_EQ(BinaryStreamGetPosition(stream), 5);

  BinaryStreamWriteByte(stream, 1);
  BinaryStreamClose(stream);
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), 100);
  EXPECT_TRUE(BinaryStreamEOF(stream));
  EXPECT_EQ(BinaryStreamGetLength(stream), 0);
  EXPECT_EQ(BinaryStreamReadPString(stream, nullptr), nullptr);
  // The operands of + may be evaluated in either order, hence the comparison below without order.
  EXPECT_EQ(BinaryStreamReadInt16(nullptr) + BinaryStreamReadInt32(nullptr), 0);
  EXPECT_THAT(TakeFailedChecks(), testing::UnorderedElementsAre("obj", "stream"));
}

TEST(BinaryStream, CutsACountedStringAt255Bytes) {
  const Object stream = Create(Item("a"));
  // The length byte can count to 255, so 300 characters are cut to that many. A nil string becomes
  // a lone zero byte, which reads back as nil.
  BinaryStreamWritePString(stream, Str(std::string(300, 'x')));
  BinaryStreamWritePString(stream, nullptr);
  BinaryStreamSetPosition(stream, 0, 0);
  EXPECT_EQ(Contents("a"), "\xFF" + std::string(255, 'x') + '\0');
  EXPECT_EQ(TakeLabelled(BinaryStreamReadPString(stream, nullptr)),
            (Labelled{std::string(255, 'x'), kNoEncoding}));
  EXPECT_EQ(BinaryStreamReadPString(stream, nullptr), nullptr);
}

TEST(BinaryStream, TakesOverAHandle) {
  const auto file = reinterpret_cast<intptr_t>(std::fopen(TemporaryPath("a").c_str(), "w"));
  const Object stream = New("BinaryStream");
  // The stream takes the FILE over: it hands the same pointer back, and closing the stream sends
  // out what was written.
  BinaryStreamHandleCtor(stream, file, kVellStreamFilePointer);
  EXPECT_EQ(BinaryStreamHandleGetter(stream, kVellStreamFilePointer), file);
  EXPECT_EQ(BinaryStreamHandleGetter(stream, 1), -1);
  BinaryStreamWriteInt16(stream, 1);
  BinaryStreamClose(stream);
  EXPECT_EQ(Contents("a"), "\0\1"s);

  // These are a kind that is not known, a null pointer, a negative descriptor, and 1 << 32, which
  // would turn into descriptor 0 if it were cut to an int.
  const std::pair<int64_t, int64_t> unusable[] = {{STDIN_FILENO, 1},
                                                  {0, kVellStreamFilePointer},
                                                  {-1, kVellStreamDescriptor},
                                                  {int64_t{1} << 32, kVellStreamDescriptor}};
  for (const auto& [handle, kind] : unusable) {
    BinaryStreamHandleCtor(stream, handle, kind);
    EXPECT_RAISED("UnsupportedFormatException");
    // A refused handle is not kept.
    EXPECT_EQ(BinaryStreamHandleGetter(stream, kVellStreamDescriptor), 0);
  }
}

// A pipe has no length to compare with, so asking for the end has to look for another byte and
// keep it for the next read. A byte lost or a 0 added at the end would show in the list.
TEST(BinaryStream, ReachesTheEndOfAPipeOnlyThere) {
  const Object stream = New("BinaryStream");
  BinaryStreamHandleCtor(stream, test::PipeHolding("\1\2\3"), kVellStreamDescriptor);
  std::vector<int64_t> bytes;
  while (!BinaryStreamEOF(stream)) bytes.push_back(BinaryStreamReadByte(stream));
  EXPECT_THAT(bytes, ElementsAre(1, 2, 3));
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), 0);
}

TEST(BinaryStream, AnswersOverASocketWithoutLosingWhatItHadReadAhead) {
  int peer = -1;
  const Object stream = New("BinaryStream");
  BinaryStreamHandleCtor(stream, test::SocketHolding("ab", &peer), kVellStreamDescriptor);
  EXPECT_EQ(BinaryStreamReadByte(stream), 'a');
  // The "b" may already be in the stream's buffer, and a socket cannot be moved back to fetch it
  // again, so the write must not discard it.
  BinaryStreamWrite(stream, Str("yes"));
  EXPECT_EQ(BinaryStreamReadByte(stream), 'b');
  BinaryStreamWriteByte(stream, '!');
  BinaryStreamClose(stream);
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), 0);
  std::string answer(8, '\0');
  // A failed read gives -1, which resize would take for an enormous size; the limit makes it an
  // empty answer.
  answer.resize(std::max<ssize_t>(read(peer, answer.data(), answer.size()), 0));
  EXPECT_EQ(answer, "yes!");
  close(peer);
}

TEST(BinaryStream, IsAtTheEndOfASocketOnlyOnceTheOtherEndHasFinished) {
  int peer = -1;
  const Object stream = New("BinaryStream");
  BinaryStreamHandleCtor(stream, test::SocketHolding("", &peer), kVellStreamDescriptor);
  BinaryStreamWrite(stream, Str("ask"));
  // Nothing has come, but the peer may still send. The question must be answered without waiting,
  // since the peer is served further down by this same thread.
  EXPECT_FALSE(BinaryStreamEOF(stream));
  BinaryStreamFlush(stream);
  std::string question(8, '\0');
  question.resize(std::max<ssize_t>(read(peer, question.data(), question.size()), 0));
  EXPECT_EQ(question, "ask");
  EXPECT_EQ(write(peer, "ok", 2), 2);
  // This end of sending is what lets the request for ten bytes return with two, and what makes the
  // stream report its end.
  shutdown(peer, SHUT_WR);
  EXPECT_EQ(Take(BinaryStreamRead(stream, 10, nullptr)), "ok");
  EXPECT_TRUE(BinaryStreamEOF(stream));
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), 0);
  close(peer);
}

// Else a hang-up of the device, or a byte such as Control-C in its data, would signal the program.
TEST(BinaryStream, OpensATerminalWithoutMakingItThatOfTheProgram) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(master, 0);
  // The other side of the terminal can be opened by name only after it has been granted and
  // unlocked.
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  for (const char* api : {"classic", "newer"}) {
    // A controlling terminal belongs to a session, so the opening is left to a program of its own,
    // once for each interface. The master must stay open meanwhile.
    const Finished opened = RunProgram(OurProgram("open_terminal", {api, ptsname(master)}));
    EXPECT_EQ(opened.status, 0) << api;
    EXPECT_EQ(opened.output, "0\n") << api;
  }
  close(master);
}

}  // namespace
}  // namespace test
