// The bytes of a volume, against a reader and a writer of their own in Python.

#include "tests/services/volume/volumes.h"
#include "tests/support/process.h"
#include "vell/date.h"

namespace test {
namespace {

// Prints the blocks as owner.sequence, and each item. It insists on a map that agrees with them.
constexpr char kReader[] = R"(
import struct, sys, time, zlib
disk = open(sys.argv[1], 'rb').read()
magic, version = struct.unpack_from('>4sI', disk)
assert magic == b'VFSv'
offsets, order = '<' if version == 1 else '>', '>' if version == 3 else '<'
blocks, at = {}, 8
while at < len(disk):
    tag, owner, sequence = struct.unpack_from('>4sII', disk, at)
    length, following = map(int, struct.unpack_from(offsets + 'dd', disk, at + 12))
    assert tag == b'BlkS' and disk[at + length - 4:at + length] == b'BlkE'
    blocks[at] = (owner, sequence if owner else 0, following, disk[at + 28:at + length - 4])
    at += length
def internal(id):
    [at] = [at for at, block in blocks.items() if block[:2] == (id, 0)]
    data, count = b'', 0
    while at:
        assert blocks[at][:2] == (id, count)
        data, at, count = data + blocks[at][3], blocks[at][2], count + 1
    return data
next_id, length, tag, count = struct.unpack_from('>II4sI', internal(1))
assert tag == b'BMap' and length == 8 + 12 * count
entries = set(struct.iter_unpack('>III', internal(1)[16:8 + length]))
assert entries | {(8, 1, 0)} == {(at, *block[:2]) for at, block in blocks.items()}
print(*('%d.%d' % block[:2] for block in blocks.values()))
def show(id, folder):
    data = internal(id)
    length, kind, parent, created, modified, name = struct.unpack_from(order + 'dIIdd224s', data)
    assert parent == folder and id < next_id
    line = [id, name.rstrip(b'\0').decode(), kind.to_bytes(4, 'big').decode(), int(length)]
    if line[2] != 'fold': return print(*line, '%08x' % zlib.crc32(data[256:256 + int(length)]))
    print(*line)
    [count] = struct.unpack_from(order + 'I', data, 256)
    for child in struct.unpack_from(order + 'I' * count, data, 260): show(child, id)
show(2, 0)
)";

// A volume without a map, of odd block lengths, whose one file has its second block first.
constexpr char kWriter[] = R"(
import struct, sys
version = int(sys.argv[2])
offsets, order = '<' if version == 1 else '>', '>' if version == 3 else '<'
def block(owner, sequence, length, following, data=b''):
    return (struct.pack('>4sII', b'BlkS', owner, sequence) +
            struct.pack(offsets + 'dd', length, following) + data.ljust(length - 32, b'\0') + b'BlkE')
def item(length, kind, parent, name):
    return struct.pack(order + 'dIIdd224s', length, int.from_bytes(kind, 'big'), parent, 86400, 172800, name)
file = item(11, b'TEXT', 2, b'old') + b'hello world'
open(sys.argv[1], 'wb').write(
    struct.pack('>4sI', b'VFSv', version) + block(1, 0, 40, 0, struct.pack('>II', 4, 0)) +
    block(3, 1, 100, 0, file[261:]) + block(3, 0, 293, 48, file[:261]) +
    block(2, 0, 400, 0, item(8, b'fold', 0, b'/') + struct.pack(order + 'II', 1, 3)) +
    block(0, 0, 255, 0) + block(0, 0, 16385, 0) + block(0, 7, 256, 48) + block(0, 0, 16384, 0))
)";

// Error output is joined on, so a failed assertion in the script shows its traceback in the
// comparison instead of a bare mismatch.
std::string ReadByPython() {
  const Finished reader = RunProgram({"python3", "-c", kReader, TemporaryPath("volume")});
  return reader.output + reader.errors;
}

// Takes two digits for each byte, so the count of digits has to be even. The result is a counted
// string, which keeps the zero bytes that a plain literal would end at.
std::string FromHex(std::string_view digits) {
  std::string bytes;
  for (size_t at = 0; at < digits.size(); at += 2) {
    bytes += static_cast<char>(std::stoi(std::string(digits.substr(at, 2)), nullptr, 16));
  }
  return bytes;
}

TEST(VolumeFormat, ANewVolumeIsExactlyTheseBytes) {
  const double before = dateTotalSecondsGetter(New("Date"), 0);
  const double created = dateTotalSecondsGetter(Own(folderGetCreation(NewVolume())), 0);
  EXPECT_GE(created, before);
  EXPECT_LE(created, dateTotalSecondsGetter(New("Date"), 0));
  std::string date(reinterpret_cast<const char*>(&created), sizeof created);
  // The volume stores the date as a big-endian double, which reversing the bytes gives on a
  // little-endian host.
  std::reverse(date.begin(), date.end());

  // The 40-byte first block is followed at 48 by the root's block and at 1072 by the map's second
  // one. The double 4044000000000000 is 40, and 4090C00000000000 is 1072, the link to that block.
  // The map's length, 0x20, is 8 bytes of tag and count and two entries of 12.
  std::string expected =
      "VFSv" + FromHex("00000003") + "BlkS" +
      FromHex("000000010000000040440000000000004090C00000000000") + FromHex("0000000300000020") +
      "BlkEBlkS" + FromHex("000000020000000040900000000000000000000000000000") +
      FromHex("4010000000000000") + "fold" + FromHex("00000000") + date + date + "/";
  // The padding is zero bytes up to the end tag: 48 + 1024 - 4 is 1068, and for the next block
  // 1072 + 1024 - 4 is 2092.
  expected.resize(1068);
  expected += "BlkEBlkS" + FromHex("000000010000000140900000000000000000000000000000") + "BMap" +
              FromHex("00000002000000300000000200000000000004300000000100000001");
  expected.resize(2092);
  EXPECT_EQ(Contents("volume"), expected + "BlkE");
}

TEST(VolumeFormat, BlocksAreAddedWhenFullAndReusedInOrder) {
  {
    const Object root = NewVolume();
    // A block of 1024 bytes has a header of 28 and an end tag of 4, which leaves 992. The item's
    // own fields take 256 of the first block, so 736 bytes of data just fit and 737 need a second
    // block.
    AddFile(root, "full", std::string(992 - 256, 'a'));
    AddFile(root, "over", std::string(993 - 256, 'a'));
    AddFile(AddFolder(root, "docs"), "é", "123456789");
  }
  EXPECT_EQ(ReadByPython(),
            "1.0 2.0 3.0 4.0 4.1 5.0 6.0 1.1\n"
            "2 / fold 16\n3 full ???? 736 dc244c83\n4 over ???? 737 9cda4895\n5 docs fold 8\n"
            "6 é ???? 9 cbf43926\n");
  {
    const Object root = OpenVolume();
    FolderItemDelete(At(root, "over"));
    FolderItemDelete(At(root, "full"));
    AddFile(root, "docs/new", std::string(993 - 256, 'a'));
  }
  // Blocks 3.0, 4.0 and 4.1 came free, and the new file takes the first two by offset. Ids are not
  // reused, so it gets 7. The root still has a length of 16, a count and three children, though
  // its count is down to one.
  EXPECT_EQ(ReadByPython(),
            "1.0 2.0 7.0 7.1 0.0 5.0 6.0 1.1\n"
            "2 / fold 16\n5 docs fold 12\n6 é ???? 9 cbf43926\n7 new ???? 737 9cda4895\n");
}

TEST(VolumeFormat, AMapOfManyBlocksStaysWholeThroughEveryFlush) {
  const Object root = NewVolume();
  for (const char* name : {"a", "b", "c"}) {
    // Each file takes 102 blocks, whose map entries come to 1224 bytes, more than the 992 that one
    // block holds, so the map has to spread over further blocks of its own.
    AddFile(root, name, Pattern(100'000));
    if (name[0] == 'b') FolderItemDelete(At(root, "a"));
    VirtVolFlush(Own(folderVirtVolGetter(root)));
    EXPECT_THAT(ReadByPython(), HasSubstr(std::string(name) + " ???? 100000 2711b128\n"));
  }
}

class VolumeVersion : public testing::TestWithParam<int> {};

TEST_P(VolumeVersion, IsReadAndWrittenInItsOwnByteOrders) {
  RunProgram({"python3", "-c", kWriter, TemporaryPath("volume"), std::to_string(GetParam())});
  {
    const Object root = OpenVolume();
    ASSERT_TRUE(root);
    const Object old = At(root, "old");
    EXPECT_EQ(BytesOf(old), "hello world");
    EXPECT_EQ(dateTotalSecondsGetter(Own(folderGetCreation(old)), 0), 86400);
    EXPECT_EQ(dateTotalSecondsGetter(Own(folderGetModified(old)), 0), 172800);
    FolderItemCopyFileTo(old, At(root, "copy"));
  }
  // Of the free blocks, those of 256 and 16384 bytes are taken, for the map and the copy, while
  // those of 255 and 16385 stay free. The 256-byte one came with a link to 48, the second block of
  // "old", and keeping that link would lead the map's chain into the file.
  EXPECT_EQ(ReadByPython(),
            "1.0 3.1 3.0 2.0 0.0 0.0 1.1 4.0\n"
            "2 / fold 12\n3 old TEXT 11 0d4a1185\n4 copy TEXT 11 0d4a1185\n");
}

// Range leaves out its end, so this runs versions 0 to 3. Version 1 has little-endian offsets and
// items, version 3 has both big-endian, and 0 and 2 have big-endian offsets with little-endian
// items.
INSTANTIATE_TEST_SUITE_P(, VolumeVersion, testing::Range(0, 4));

}  // namespace
}  // namespace test
