// Volumes whose writer was killed, and volumes that are damaged.

#include <algorithm>
#include <limits>

#include "tests/services/volume/volumes.h"
#include "tests/support/process.h"

namespace test {
namespace {

// Waiting for the answer makes sure that the peer has finished the command before the test goes
// on. The kill below depends on that, or it could strike halfway through an import.
void Tell(ChildProcess& peer, const std::string& command) {
  peer.Write(command + "\n");
  EXPECT_EQ(peer.ReadLine(), "0") << command;
}

TEST(VirtualVolume, IsReadByAnotherProcess) {
  {
    const Object root = NewVolume();
    FolderItemCopyFileTo(NewFile("in", Pattern(50'000)), AddFolder(root, "docs"));
    FolderItemMoveFileTo(At(root, "docs/in"), root);
  }
  ChildProcess peer(OurProgram("volume_peer", {TemporaryPath("volume")}));
  Tell(peer, "export in " + TemporaryPath("out"));
  EXPECT_EQ(Contents("out"), Pattern(50'000));
}

TEST(VirtualVolume, LosesNoClosedFileWhenItsWriterIsKilled) {
  WriteFile(TemporaryPath("data"), Pattern(5000));
  {
    const Object root = NewVolume();
    AddFile(root, "old", "old");
    // Leaves three free blocks behind. "reusing" needs six for its 5000 bytes, so it fills these
    // and goes on past the end, where "appended" follows.
    FolderItemDelete(AddFile(root, "freed", Pattern(2000)));
  }
  ChildProcess peer(OurProgram("volume_peer", {TemporaryPath("volume")}));
  Tell(peer, "import reusing " + TemporaryPath("data"));
  Tell(peer, "import appended " + TemporaryPath("data"));
  Tell(peer, "begin unfinished " + std::string(3000, 'x'));
  // SIGKILL cannot be caught, so the peer gets no chance to close the volume or the file that it
  // began.
  peer.Kill(SIGKILL);
  const std::string left = Contents("volume");

  // A folder's list is read before anything is added to it, but a file can grow at once.
  for (const bool growsFirst : {false, true}) {
    WriteFile(TemporaryPath("volume"), left);
    // The volume is open just for this statement, and the file grows without its folder being
    // listed first. The blocks it takes must not be those of files that the peer added.
    if (growsFirst) Write(Open(At(OpenVolume(), "old")), Pattern(4000, 1));
    const Object root = OpenVolume();
    AddFile(root, "later", Pattern(4000, 2));
    EXPECT_EQ(Tree(root), "old reusing appended unfinished later");
    EXPECT_EQ(BytesOf(At(root, "old")), growsFirst ? Pattern(4000, 1) : "old");
    EXPECT_EQ(BytesOf(At(root, "reusing")), Pattern(5000));
    EXPECT_EQ(BytesOf(At(root, "appended")), Pattern(5000));
    // The name of the unclosed file is kept, but none of its data is.
    EXPECT_EQ(BytesOf(At(root, "unfinished")), "");
  }
}

// The volume is "dir(sub(leaf)) big last". These are its blocks after the first.
enum BlockIndex { kRoot, kDir, kSub, kLeaf, kBig, kBigSecond, kBigThird, kLast, kMap };
constexpr uint32_t kRootId = 2;
constexpr uint32_t kDirId = 3;
constexpr uint32_t kSubId = 4;
// With the item's 256 bytes this makes 2756, which at 992 a block takes three blocks.
constexpr size_t kBigLength = 2500;

// The file's header of 8 bytes and the first block of 40 come before these, so kBig, at position
// 4, starts at 48 + 4096 = 4144. The functions below follow a block's layout: length at 12, link
// at 20, data at 28.
constexpr size_t Start(BlockIndex block) { return 48 + 1024 * static_cast<size_t>(block); }
constexpr size_t BlockLength(BlockIndex block) { return Start(block) + 12; }
constexpr size_t Next(BlockIndex block) { return Start(block) + 20; }
constexpr size_t Data(BlockIndex block) { return Start(block) + 28; }
// An item's data begins with its length in 8 bytes and its kind in 4, and then comes the parent's
// id.
constexpr size_t Parent(BlockIndex item) { return Data(item) + 12; }
constexpr size_t Count(BlockIndex folder) { return Data(folder) + 256; }
constexpr size_t FirstChild(BlockIndex folder) { return Data(folder) + 260; }

class DamagedVolume : public testing::Test {
 protected:
  DamagedVolume() {
    {
      const Object root = NewVolume();
      AddFile(AddFolder(AddFolder(root, "dir"), "sub"), "leaf", "leaf");
      AddFile(root, "big", Pattern(kBigLength));
      AddFile(root, "last", "last");
    }
    // Read once the volume is closed, so that the bytes include its map.
    mSound = Contents("volume");
  }

  // The root of the sound volume with one big-endian field replaced.
  template <typename T>
  Object With(size_t offset, T value) {
    // The type of the value sets the width of the field: ids and counts need a 32-bit integer,
    // block lengths and links a double. A value of the wrong type would damage the neighbouring
    // field or just half of its own.
    WriteFile(TemporaryPath("volume"), Patched(mSound, offset, value));
    return OpenVolume();
  }

  template <typename T>
  static std::string Patched(std::string bytes, size_t offset, T value) {
    const char* field = reinterpret_cast<const char*>(&value);
    // Reversing makes the value big-endian on a little-endian host. The whole field has to lie
    // within the bytes.
    std::reverse_copy(field, field + sizeof value, &bytes[offset]);
    return bytes;
  }

  std::string mSound;
};

TEST_F(DamagedVolume, WithoutASoundBeginningIsNilAndStaysUntouched) {
  // In turn: an empty file, one shorter than the 48 bytes of header and first block, a wrong tag,
  // version 4, a wrong block tag, a first block with another owner, and a first block too short
  // for the 8 bytes of data it must hold.
  for (const std::string& bytes :
       {std::string(), mSound.substr(0, 30), Patched(mSound, 0, 1u), Patched(mSound, 4, 4u),
        Patched(mSound, 8, 0u), Patched(mSound, 12, 2u), Patched(mSound, 20, 35.0)}) {
    const Object file = NewFile("volume", bytes);
    EXPECT_FALSE(FolderItemOpenAsVirtualVolume(file));
    EXPECT_NE(FolderItemGetLastError(file), 0);
    EXPECT_EQ(Contents("volume"), bytes);
  }
  EXPECT_FALSE(OpenVolume("missing") || OpenVolume(""));
}

// As a copy that stopped would leave it. A new block takes the place of the block that was cut,
// since inside it, it would become that block's data.
TEST_F(DamagedVolume, WhatIsLeftOfACutVolumeOpensAndTakesNewBlocksBesideIt) {
  // The first cut takes the whole map, the second leaves 500 bytes of it. The files lie before it,
  // so none is lost.
  for (const size_t end : {Start(kMap), Start(kMap) + 500}) {
    WriteFile(TemporaryPath("volume"), mSound.substr(0, end));
    const Object root = OpenVolume();
    EXPECT_EQ(Tree(root), "dir(sub(leaf)) big last") << end;
    EXPECT_EQ(BytesOf(At(root, "big")), Pattern(kBigLength));
  }

  WriteFile(TemporaryPath("volume"), mSound);
  AddFile(OpenVolume(), "more", Pattern(2000, 1));
  const std::string grown = Contents("volume");
  WriteFile(TemporaryPath("volume"), grown.substr(0, grown.size() - 500));
  {
    const Object root = OpenVolume();
    AddFile(root, "new", Pattern(3000, 2));
    // What is left of the cut file may be short, but it must not show bytes that belong to the new
    // one.
    EXPECT_TRUE(Pattern(2000, 1).starts_with(BytesOf(At(root, "more"))));
  }
  const Object root = OpenVolume();
  EXPECT_EQ(Tree(root), "dir(sub(leaf)) big last more new");
  EXPECT_TRUE(BytesOf(At(root, "new")) == Pattern(3000, 2));
}

// Its map still names the blocks that the cut took away, and the block that it cut through, which
// a file that grows later could follow into the blocks that were added.
TEST_F(DamagedVolume, ACutThroughAFileAddsNoBlockInsideWhatIsLeftOfIt) {
  AddFile(OpenVolume(), "cut", Pattern(5000, 1));
  const std::string whole = Contents("volume");
  // The file had six blocks. Three are gone, one is cut through, and two are whole.
  WriteFile(TemporaryPath("volume"), whole.substr(0, whole.size() - 3 * 1024 - 500));
  {
    const Object root = OpenVolume();
    AddFile(root, "new", Pattern(4000, 2));
    AddFile(root, "newer", Pattern(3000, 3));
  }
  const Object root = OpenVolume();
  const Object stream = Open(At(root, "cut"));
  // The two whole blocks hold 2 * 992 - 256 = 1728 bytes of the file, so writing 3000 from 1500
  // has to go on past them, where the old links lead into the new files.
  BinaryStreamSetPosition(stream, 0, 1500);
  Write(stream, Pattern(3000, 4));
  EXPECT_EQ(Tree(root), "dir(sub(leaf)) big last cut new newer");
  EXPECT_TRUE(BytesOf(At(root, "new")) == Pattern(4000, 2));
  EXPECT_TRUE(BytesOf(At(root, "newer")) == Pattern(3000, 3));
}

// Its map still names the free blocks that the cut took away, and the block that it cut through.
TEST_F(DamagedVolume, ACutThroughFreeBlocksLeavesRoomToGrow) {
  {
    const Object root = OpenVolume();
    FolderItemDelete(AddFile(root, "freed", Pattern(5000, 1)));
  }
  const std::string freed = Contents("volume");
  WriteFile(TemporaryPath("volume"), freed.substr(0, freed.size() - 3 * 1024 - 500));
  {
    const Object root = OpenVolume();
    const Object stream = Own(FolderItemCreateBinaryFile(At(root, "new"), nullptr));
    // Needs five blocks, while two of the six free ones are still whole. The others have to come
    // from the end of the file, and the write must not fail over the missing ones.
    Write(stream, Pattern(4000, 2));
    EXPECT_EQ(BinaryStreamLastErrorGetter(stream), 0);
    AddFile(root, "newer", Pattern(3000, 3));
  }
  const Object root = OpenVolume();
  EXPECT_EQ(Tree(root), "dir(sub(leaf)) big last new newer");
  EXPECT_TRUE(BytesOf(At(root, "new")) == Pattern(4000, 2));
  EXPECT_TRUE(BytesOf(At(root, "newer")) == Pattern(3000, 3));
  EXPECT_TRUE(BytesOf(At(root, "big")) == Pattern(kBigLength));
}

TEST_F(DamagedVolume, ABadMapIsRebuilt) {
  // The map's length is at 40. In the map itself, the tag, the count and the offset of the first
  // entry are damaged, the last so that it names the block of "big" instead of the root's.
  const std::pair<size_t, uint32_t> kDamage[] = {{40, 0},
                                                 {40, UINT32_MAX},
                                                 {Data(kMap), 0},
                                                 {Data(kMap) + 4, UINT32_MAX},
                                                 {Data(kMap) + 4, 0},
                                                 {Data(kMap) + 8, Start(kBig)}};
  for (const auto& [offset, value] : kDamage) {
    const Object root = With(offset, value);
    EXPECT_EQ(Tree(root), "dir(sub(leaf)) big last") << offset;
    EXPECT_EQ(BytesOf(At(root, "big")), Pattern(kBigLength));
  }
}

TEST_F(DamagedVolume, ABrokenChainFailsItsReadsAndEndsTheirLoop) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  // The links end the chain early, turn it back on itself, lead into another file or lead nowhere.
  // The block lengths are zero, fractional, too large or not a number. The last entry makes the
  // file claim more data than its chain holds.
  const std::pair<size_t, double> kDamage[] = {{Next(kBigSecond), 0},
                                               {Next(kBigSecond), Start(kBig)},
                                               {Next(kBigSecond), Start(kLast)},
                                               {Next(kBigSecond), -8},
                                               {Next(kBigSecond), 1e300},
                                               {Next(kBigSecond), kNaN},
                                               {BlockLength(kBigSecond), 0},
                                               {BlockLength(kBigSecond), 1024.5},
                                               {BlockLength(kBigSecond), 1e9},
                                               {BlockLength(kBigSecond), kNaN},
                                               {Data(kBig), 2e9}};
  for (const auto& [offset, value] : kDamage) {
    SCOPED_TRACE(testing::Message() << offset << " " << value);
    const Object root = With(offset, value);
    const Object big = At(root, "big");
    Object stream = Open(big);
    while (!BinaryStreamEOF(stream)) BinaryStreamReadInt32(stream);
    EXPECT_EQ(BinaryStreamLastErrorGetter(stream), EIO);
    // An open file refuses to be moved or deleted, which would hide the errors looked for below.
    stream = nullptr;

    EXPECT_FALSE(FolderItemAppendTextFile(big));
    FolderItemMoveFileTo(big, NewFile("out", "kept"));
    EXPECT_EQ(FolderItemGetLastError(big), EIO);
    // The file on disk may be replaced only after the whole source has been read.
    EXPECT_EQ(Contents("out"), "kept");
    // Deleting must work although the chain cannot be followed, and it must leave alone the blocks
    // of "last", to which one of the links leads.
    FolderItemDelete(big);
    EXPECT_EQ(Tree(root), "dir(sub(leaf)) last");
    EXPECT_EQ(BytesOf(At(root, "last")), "last");
  }
}

TEST_F(DamagedVolume, ALostItemTakesNoOtherWithIt) {
  // The leaf's block cannot be used, and its length of -1 does not say where the next one starts.
  // The blocks behind it have to be found all the same.
  EXPECT_EQ(Tree(With(BlockLength(kLeaf), -1.0)), "dir(sub()) big last");
  const Object root = OpenVolume();
  EXPECT_EQ(BytesOf(At(root, "last")), "last");
  FolderItem_RemoveFolderAndContents(At(root, "dir"));
  EXPECT_EQ(Tree(root), "last big");
}

TEST_F(DamagedVolume, AWalkDownEndsAndStaysInItsFolder) {
  // Here "sub" lists the folder that holds it. The second "dir" comes out empty, or the walk would
  // go round without end.
  EXPECT_EQ(Tree(With(FirstChild(kSub), kDirId)), "dir(sub(dir())) big last");
  const Object root = With(FirstChild(kSub), kRootId);
  EXPECT_EQ(Tree(root), "dir(sub(/())) big last");
  // "sub" now lists the root, so a removal that followed the list blindly would delete "big" and
  // "last" as well.
  FolderItem_RemoveFolderAndContents(At(root, "dir"));
  EXPECT_EQ(Tree(root), "last big");
}

TEST_F(DamagedVolume, AWalkUpEnds) {
  // "dir" and "sub" name each other as parent, so the way up does not reach the root. The way down
  // uses the folders' lists and still finds the leaf, but its path is no more than its name.
  const Object root = With(Parent(kDir), kSubId);
  const Object leaf = At(root, "dir/sub/leaf");
  EXPECT_EQ(BytesOf(leaf), "leaf");
  EXPECT_EQ(PathOf(leaf), "leaf");
  // Whether a destination lies inside the moved item is a question about its parents. The answer
  // is left open here, but the call has to return and keep the file.
  FolderItemMoveFileTo(At(root, "last"), At(root, "dir/sub"));
  EXPECT_EQ(BytesOf(At(root, "last")), "last");
}

TEST_F(DamagedVolume, AnImpossibleCountIsReportedOnceAndNothingIsAdded) {
  const Object folder = At(With(Count(kDir), UINT32_MAX), "dir");
  EXPECT_EQ(fileCountGetter(folder), 0);
  EXPECT_EQ(FolderItemGetLastError(AddFolder(folder, "new")), EIO);
  FolderItemDelete(folder);
  EXPECT_TRUE(fileExistsGetter(folder));
  // The folder's length of 8 allows a count of 2 at most. Three calls meet the bad count, and the
  // check is still reported a single time.
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("count <= length / 4"));
}

TEST_F(DamagedVolume, NeitherAWrongCounterNorAWrongMapHandsOutWhatIsInUse) {
  constexpr size_t kCounter = 36;
  // The counter now names the id of "dir" as the next free one. Using it would give two folders
  // the same id.
  EXPECT_EQ(FolderItemGetLastError(AddFolder(With(kCounter, kDirId), "new")), EIO);
  EXPECT_EQ(Tree(OpenVolume()), "dir(sub(leaf)) big last");

  // After 8 bytes of tag and count, each entry has 12: offset, owner and sequence. The leaf's is
  // at position 3, so its owner is 8 + 36 + 4 = 48 bytes into the map, and 0 there calls the block
  // free.
  constexpr size_t kOwnerOfLeafInMap = Data(kMap) + 8 + 12 * kLeaf + 4;
  const Object root = With(kOwnerOfLeafInMap, 0u);
  AddFile(root, "new", "new");
  EXPECT_EQ(BytesOf(At(root, "dir/sub/leaf")), "leaf");
}

// A damaged byte in a block's length must not let its file write over the blocks that follow, nor
// let them be handed out again once the file is deleted.
TEST_F(DamagedVolume, ABlockThatClaimsTheNextIsKeptToItsOwn) {
  // The leaf's block starts at 3120. A length of 1500 ends inside the first block of "big", 2048
  // ends exactly with it, and 5000 ends at 8120, inside the block of "last".
  for (const double length : {1500.0, 2048.0, 5000.0}) {
    for (const bool deleted : {false, true}) {
      {
        const Object root = With(BlockLength(kLeaf), length);
        EXPECT_EQ(BytesOf(At(root, "dir/sub/leaf")), "leaf");
        if (deleted) {
          FolderItemDelete(At(root, "dir/sub/leaf"));
          AddFile(root, "dir/sub/new", Pattern(3000, 3));
        } else {
          // The 3000 bytes need four blocks, so the file has to grow beyond its own first one,
          // where the claimed length would take it over "big".
          Write(Open(At(root, "dir/sub/leaf")), Pattern(3000, 3));
        }
      }
      const Object root = OpenVolume();
      const char* const grown = deleted ? "new" : "leaf";
      EXPECT_EQ(Tree(root), "dir(sub(" + std::string(grown) + ")) big last") << length;
      EXPECT_TRUE(BytesOf(At(root, "dir/sub/" + std::string(grown))) == Pattern(3000, 3));
      EXPECT_TRUE(BytesOf(At(root, "big")) == Pattern(kBigLength)) << length << deleted;
      EXPECT_EQ(BytesOf(At(root, "last")), "last");
    }
  }
}
}  // namespace
}  // namespace test
