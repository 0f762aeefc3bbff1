/*
 * Drives streams on files inside a volume and compares the results with plain strings, lengths and
 * error numbers. Every test makes its own volume, which stays open while its root or a stream on
 * one of its files is held. Tests that reopen it therefore let those go first, by a block or by
 * temporaries, and then read what reached the disk file. A refused change shows in the stream's
 * last error, and the contents or length are checked after it.
 */
#include <random>

#include "tests/services/volume/volumes.h"

namespace test {
namespace {

void Seek(RuntimeObject* stream, int64_t position) { BinaryStreamSetPosition(stream, 0, position); }

// The two streams take turns at random on one file, so what one has written must be readable
// through the other, flushed or not. The default seed makes each run the same.
TEST(VirtualFile, BehavesLikeAStringOfBytesThroughTwoStreams) {
  std::string model;
  {
    const Object file = AddFile(NewVolume(), "file");
    const Object streams[] = {Open(file), Open(file)};
    std::minstd_rand random;
    for (size_t step = 0; step < 1000; ++step) {
      const Object& stream = streams[random() % 2];
      // Adding one lets the position fall at the very end, and avoids a remainder by zero while
      // the file is empty.
      const size_t position = random() % (model.size() + 1);
      const size_t count = random() % 2500;
      Seek(stream, static_cast<int64_t>(position));
      if (step % 10 == 0) {
        // This cuts as well as extends: at 3000 bytes, position 1000 with count 500 leaves 1500,
        // while count 2500 gives 3500, the new ones zeros.
        model.resize(position + count);
        BinaryStreamSetLength(stream, 0, std::ssize(model));
      } else if (step % 2 == 0) {
        Write(stream, Pattern(count, step));
        // Like substr below, replace stops at the end of the string, so a write across the end
        // lengthens the file and a read there comes back short.
        model.replace(position, count, Pattern(count, step));
      } else {
        ASSERT_EQ(Take(BinaryStreamRead(stream, static_cast<int64_t>(count), nullptr)),
                  model.substr(position, count));
      }
      if (step % 7 == 0) BinaryStreamFlush(stream);
      ASSERT_EQ(BinaryStreamLastErrorGetter(stream), 0);
    }
  }
  EXPECT_EQ(BytesOf(At(OpenVolume(), "file")), model);
}

TEST(VirtualFile, APositionStaysInsideTheLargestFileAndAGapReadsAsZeros) {
  const Object root = NewVolume();
  // Puts 700 bytes of 's' in the volume and deletes them; the gap made below would show them if
  // freed space were reused uncleared.
  FolderItemDelete(AddFile(root, "secret", std::string(700, 's')));
  const Object file = AddFile(root, "file", "ab");
  const Object stream = Open(file);
  // The last two start at 2^31, one more than INT32_MAX. A refused position leaves the stream at
  // 0.
  for (int64_t position : {-1L, -256L, 1L << 31, 1L << 32}) {
    Seek(stream, position);
    EXPECT_EQ(BinaryStreamGetPosition(stream), 0) << position;
  }
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), EINVAL);

  // Position 736 in a file of 2 bytes: the write below leaves 734 zeros between "ab" and "z".
  Seek(stream, 992 - 256);
  EXPECT_TRUE(BinaryStreamEOF(stream));
  EXPECT_FALSE(BinaryStreamRead(stream, 1, nullptr));
  Write(stream, "z");
  // A refused length must leave the contents alone, as the last check shows.
  BinaryStreamSetLength(stream, 0, 1L << 31);
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), EFBIG);
  EXPECT_EQ(BytesOf(file), "ab" + std::string(734, '\0') + "z");
}

// As on disk, where an application may put its records at their places in any order.
TEST(VirtualFile, AWriteBeyondItsBlocksGoesWhereItWasSent) {
  const Object file = AddFile(NewVolume(), "file", "head" + Pattern(2000));
  const Object stream = Open(file);
  EXPECT_EQ(Take(BinaryStreamRead(stream, 4, nullptr)), "head");
  // The file ends at 2004, so the write leaves a gap of 2996 zeros.
  Seek(stream, 5000);
  EXPECT_EQ(BinaryStreamGetPosition(stream), 5000);
  EXPECT_TRUE(BinaryStreamEOF(stream));
  Write(stream, "record");
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), 0);
  BinaryStreamClose(stream);
  EXPECT_TRUE(BytesOf(file) == "head" + Pattern(2000) + std::string(5000 - 2004, '\0') + "record");
}

TEST(VirtualFile, ItsLengthIsRecordedByTheStreamThatChangedIt) {
  const Object file = AddFile(NewVolume(), "file", "one\n");
  const Object reader = Open(file);
  const Object writer = Own(FolderItemAppendTextFile(file));
  TextOutputStreamWriteLine(writer, Str("two"));
  EXPECT_EQ(fileSizeGetter(file), 4);
  TextOutputStreamFlush(writer);
  EXPECT_EQ(fileSizeGetter(file), 8);
  TextOutputStreamWriteLine(writer, Str("three"));
  TextOutputStreamClose(writer);
  // The reader was opened at length 4 and closes last; it must not put that length back over the
  // writer's 14.
  BinaryStreamClose(reader);
  EXPECT_EQ(BytesOf(file), "one\ntwo\nthree\n");
}

TEST(VirtualFile, KeepsItsVolumeOpen) {
  // The root and the file are temporaries that end with this statement, so from here the stream
  // alone holds the volume.
  const Object stream = Open(AddFile(NewVolume(), "file"));
  Write(stream, Pattern(3000));
  BinaryStreamClose(stream);
  const Object root = OpenVolume();
  EXPECT_EQ(BytesOf(At(root, "file")), Pattern(3000));
  AddFile(root, "the lock is gone");
}

TEST(VirtualFile, AFullDiskIsReportedAndLeavesWholeBlocks) {
  {
    const Object root = NewVolume();
    const Object stream = Open(AddFile(root, "file"));
    Write(stream, "kept");
    const size_t size = Contents("volume").size();
    // Measured once "kept" is written, the limit has room for only half of the 2000 bytes.
    const FullDisk full(size + 1000);
    Write(stream, Pattern(2000));
    EXPECT_EQ(BinaryStreamLastErrorGetter(stream), EFBIG);
    EXPECT_EQ(FolderItemGetLastError(AddFolder(root, "folder")), EFBIG);
    EXPECT_EQ(Contents("volume").size(), size);
  }
  const Object root = OpenVolume();
  EXPECT_EQ(Tree(root), "file");
  EXPECT_EQ(BytesOf(At(root, "file")), "kept");
  // On Linux, every write to this device fails for want of space.
  EXPECT_FALSE(FolderItemCreateVirtualVolume(FolderItemAt("/dev/full")));
}

TEST(VirtualFile, CannotTakeItsVolumePastTwoGibibytes) {
  AddFile(NewVolume(), "file");
  // Lengthens the closed volume to 1500 bytes short of INT32_MAX without writing them: the first
  // 1000 bytes fit, the second do not.
  ASSERT_EQ(truncate(TemporaryPath("volume").c_str(), INT32_MAX - 1500), 0);
  const Object stream = Open(At(OpenVolume(), "file"));
  Write(stream, Pattern(1000));
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), 0);
  Write(stream, Pattern(1000));
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), EFBIG);
  EXPECT_EQ(BinaryStreamGetLength(stream), 1000);
}

TEST(VirtualFile, ThereIsALimitToThoseOpenAtOnce) {
  const Object file = AddFile(NewVolume(), "file");
  std::vector<Object> streams;
  while (Object stream = streams.size() < 40'000 ? Open(file) : nullptr) streams.push_back(stream);
  EXPECT_EQ(streams.size(), 32767u);
  // Letting go of any one stream must make room for another.
  streams[5] = nullptr;
  EXPECT_TRUE(Open(file));
}

// What the volume reads and writes for itself takes no place of the application's.
TEST(VirtualFile, WhatIsWrittenWhileTheLimitIsReachedIsKept) {
  {
    const Object root = NewVolume();
    const Object file = AddFile(root, "file");
    // Takes one of the 32767 places, which leaves 32766 for the loop.
    const Object written = Open(file);
    std::vector<Object> streams;
    while (Object stream = streams.size() < 40'000 ? Open(file) : nullptr)
      streams.push_back(stream);
    EXPECT_EQ(streams.size(), 32766u);
    Write(written, "kept");
    BinaryStreamClose(written);
    EXPECT_EQ(BinaryStreamLastErrorGetter(written), 0);
    EXPECT_EQ(Tree(root), "file");
  }
  EXPECT_EQ(BytesOf(At(OpenVolume(), "file")), "kept");
}

}  // namespace
}  // namespace test
