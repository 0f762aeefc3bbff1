/*
 * Drives files and folders inside a volume through the same FolderItem calls that serve the disk,
 * and checks names, dates, deletion, moves, copies and nested volumes. Move, Copy and Delete turn
 * a call and the error it leaves into one value, where 0 is success. After a refused operation the
 * tests look at the tree and the bytes as well as the error, since a refusal must leave both ends
 * as they were. The first opening of a volume is its writer, so a test that reopens one has to
 * drop every object that holds the earlier opening first.
 */
#include <sys/stat.h>

#include <filesystem>

#include "standin/dates.h"
#include "tests/services/volume/volumes.h"
#include "tests/support/process.h"
#include "vell/date.h"

namespace test {
namespace {

// The error is read from the item that is moved, not from the destination. Copy does the same.
int64_t Move(RuntimeObject* item, RuntimeObject* destination) {
  FolderItemMoveFileTo(item, destination);
  return FolderItemGetLastError(item);
}

int64_t Copy(RuntimeObject* item, RuntimeObject* destination) {
  FolderItemCopyFileTo(item, destination);
  return FolderItemGetLastError(item);
}

int64_t Delete(RuntimeObject* item) {
  FolderItemDelete(item);
  return FolderItemGetLastError(item);
}

TEST(VirtualItem, KnowsItsPlace) {
  const Object volume = Own(FolderItemCreateVirtualVolume(Item("volume")));
  const Object root = Own(VirtVolRootGetter(volume));
  EXPECT_TRUE(fileExistsGetter(root) && fileDirectoryGetter(root));
  // The root's name and its path are both "/". A path below it adds a separator of its own, which
  // is why paths here begin with two slashes while the URL has just one after the host.
  EXPECT_EQ(Take(fileNameGetter(root)) + PathOf(root), "//");
  EXPECT_FALSE(Own(folderParentGetter(root)));
  EXPECT_FALSE(fileExistsGetter(At(root, "a")));

  AddFolder(root, "a");
  const Object file = AddFile(root, "a/b c", "four");
  EXPECT_EQ(PathOf(file), "//a/b c");
  EXPECT_EQ(Take(FileURLGetter(file)), "file:///a/b%20c");
  EXPECT_EQ(PathOf(Own(folderParentGetter(Own(folderParentGetter(file))))), "/");
  EXPECT_EQ(fileSizeGetter(file), 4);
  EXPECT_TRUE(FolderItemIsCurrentlyWriteable(file) && FolderItemIsCurrentlyWriteable(root));
  // A file has nothing below it, a folder cannot be opened as a stream, and the root holds a
  // single item, so asking for a second gives nil.
  EXPECT_FALSE(At(file, "below") || Open(root) || Own(FolderItemItem(root, 2)));
  EXPECT_EQ(Tree(root), "a(b c)");

  // The getter has to hand back the very object that was created, not another one for the same
  // volume, so the pointers are compared.
  EXPECT_EQ(Own(folderVirtVolGetter(file)).Get(), volume.Get());
  EXPECT_FALSE(folderVirtVolGetter(Item("volume")));
  EXPECT_FALSE(FolderItemCreateVirtualVolume(nullptr) || VirtVolRootGetter(New("VirtualVolume")));
}

// An item is found in its folder by that folder's id, whatever the folder is called by now.
TEST(VirtualItem, HasTheParentThatHoldsItNow) {
  const Object root = NewVolume();
  const Object folder = AddFolder(root, "dir");
  const Object file = AddFile(root, "dir/file", "kept");
  const Object missing = At(root, "dir/missing");
  fileNameSetter(folder, Str("renamed"));
  EXPECT_EQ(PathOf(file), "//renamed/file");
  EXPECT_TRUE(fileExistsGetter(Own(folderParentGetter(file))));

  // The file goes first, because a folder that still holds something refuses to be deleted.
  FolderItemDelete(file);
  FolderItemDelete(folder);
  EXPECT_FALSE(Own(folderParentGetter(missing)));
  // With its folder gone, the item has no way up to the root, and its path shrinks to its own
  // name.
  EXPECT_EQ(PathOf(missing), "missing");
}

TEST(VirtualItem, NamesIgnoreCaseAndAreNeverShared) {
  const Object root = NewVolume();
  const Object first = AddFile(root, "a", "first");
  const Object second = AddFile(root, "b");
  EXPECT_EQ(BytesOf(At(root, "A")), "first");
  EXPECT_FALSE(FolderItemCreateBinaryFile(At(root, "A"), nullptr));
  EXPECT_EQ(FolderItemGetLastError(AddFolder(root, "A")), EEXIST);
  EXPECT_NE(FolderItemGetLastError(AddFolder(root, "")), 0);

  fileNameSetter(second, Str("A"));
  EXPECT_EQ(FolderItemGetLastError(second), kVellFileNameTaken);
  // A change of case alone finds the item itself under the new name, which must not count as
  // taken.
  fileNameSetter(At(root, "a"), Str("A"));
  fileNameSetter(At(root, "b"), Str("c"));
  // The item was renamed through another object. This one still looks for "b" in the folder, and
  // nothing has that name any more.
  EXPECT_FALSE(fileExistsGetter(second));
  EXPECT_EQ(Tree(root), "A c");

  // The name field has 224 bytes and the last is left for a zero, so 223 are kept. Both long names
  // here are cut to the same 223 letters, which makes the second one taken.
  const std::string kept(223, 'x');
  EXPECT_EQ(BytesOf(AddFile(root, kept + "cut off", "long")), "long");
  EXPECT_FALSE(FolderItemCreateBinaryFile(At(root, kept + "otherwise"), nullptr));
  fileNameSetter(first, Str(std::string(300, 'y')));
  EXPECT_EQ(Take(fileNameGetter(first)), std::string(223, 'y'));
}

std::string Repeated(std::string_view text, size_t count) {
  std::string repeated;
  for (size_t i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// Of a name too long to keep, an item keeps whole characters. One that a volume holds cut inside a
// character, as volumes were written before, is still found by the name that it was given.
TEST(VirtualItem, KeepsWholeCharactersOfALongName) {
  // Each "é" is two bytes, so the name has 240. A cut at 223 would split the 112th character, and
  // 111 whole ones, 222 bytes, are kept instead.
  const std::string given = Repeated("é", 120);
  Object root = NewVolume();
  EXPECT_EQ(BytesOf(AddFile(root, given, "long")), "long");
  EXPECT_EQ(Tree(root), Repeated("é", 111));
  EXPECT_EQ(BytesOf(At(root, Repeated("é", 111))), "long");
  fileNameSetter(At(root, given), Str(Repeated("ö", 120)));
  EXPECT_EQ(Tree(root), Repeated("ö", 111));

  // The placeholder is as long as the cut name that replaces it in the raw bytes, so no offset in
  // the volume shifts. The first 223 bytes of the "ü" name are 111 characters and half of another.
  const std::string placeholder(223, 'q');
  AddFile(root, placeholder, "cut inside");
  // The volume is closed before its file is read and rewritten, and the next opening can then be
  // the writer.
  root = nullptr;
  std::string disk = Contents("volume");
  const std::string older = Repeated("ü", 120);
  disk.replace(disk.find(placeholder), placeholder.size(), older.substr(0, placeholder.size()));
  WriteFile(TemporaryPath("volume"), disk);
  root = OpenVolume();
  EXPECT_EQ(BytesOf(At(root, older)), "cut inside");
  EXPECT_FALSE(FolderItemCreateBinaryFile(At(root, older), nullptr));
}

TEST(VirtualItem, OnlyAFileTakesANewDate) {
  const Object root = NewVolume();
  const Object date = NewClassicDate("2001-02-03 04:05:06");
  const Object file = AddFile(root, "file", "kept");
  const Object folder = AddFolder(root, "folder");
  const auto modified = [](RuntimeObject* item) {
    return Take(dateSQLDateTimeGetter(Own(folderGetModified(item)), 0));
  };
  folderSetModified(file, date);
  folderSetModified(folder, date);
  EXPECT_EQ(modified(file), "2001-02-03 04:05:06");
  EXPECT_NE(modified(folder), "2001-02-03 04:05:06");
  EXPECT_EQ(BytesOf(file), "kept");
}

TEST(VirtualItem, IsDeletedOnlyWhenNothingNeedsIt) {
  const Object root = NewVolume();
  for (const char* path : {"a", "a/inner", "b", "c"}) AddFolder(root, path);
  Object stream = Open(AddFile(root, "a/inner/open"));
  EXPECT_EQ(Delete(At(root, "a/inner/open")), EBUSY);
  EXPECT_EQ(Delete(At(root, "a")), ENOTEMPTY);
  EXPECT_EQ(Delete(At(root, "missing")), ENOENT);
  // The open file inside cannot go, and then neither can the folders around it, so the tree is
  // unchanged.
  FolderItem_RemoveFolderAndContents(At(root, "a"));
  EXPECT_EQ(Tree(root), "a(inner(open)) b() c()");

  stream = nullptr;
  FolderItem_RemoveFolderAndContents(At(root, "a"));
  // The last child takes the place of the one that was removed: a, b, c becomes c, b.
  EXPECT_EQ(Tree(root), "c() b()");
  FolderItem_RemoveFolderAndContents(root);
  EXPECT_EQ(Tree(root), "");
  // Removing the root with its contents empties it, but the root itself cannot be deleted.
  EXPECT_NE(Delete(root), 0);
  EXPECT_TRUE(fileExistsGetter(root));
}

TEST(VirtualItem, MovesWithinItsVolume) {
  const Object root = NewVolume();
  const Object folder = AddFolder(root, "dir");
  EXPECT_EQ(Move(AddFile(root, "a", "one"), folder), 0);
  EXPECT_EQ(Move(At(root, "dir/a"), folder), 0);
  // A destination that does not exist gives the item its new name. One that is a folder takes the
  // item in under its old name.
  EXPECT_EQ(Move(AddFile(root, "b", "two"), At(folder, "new")), 0);
  EXPECT_EQ(Tree(root), "dir(a new)");
  // Moving onto a file replaces it, so "a" now holds "two". The next move changes nothing but the
  // case of the name, and must not delete its own source as the file in the way.
  EXPECT_EQ(Move(At(folder, "new"), At(folder, "a")), 0);
  EXPECT_EQ(Move(At(folder, "a"), At(folder, "A")), 0);
  EXPECT_EQ(Move(folder, AddFolder(root, "top")), 0);
  EXPECT_EQ(Tree(root), "top(dir(A))");
  EXPECT_EQ(PathOf(At(root, "top/dir/A")), "//top/dir/A");
  EXPECT_EQ(BytesOf(At(root, "top/dir/A")), "two");
}

TEST(VirtualItem, ARefusedMoveDestroysNothing) {
  const Object root = NewVolume();
  const Object outer = AddFolder(root, "outer");
  const Object inner = AddFolder(outer, "inner");
  const Object deep = AddFile(inner, "file", "deep");
  const Object file = AddFile(root, "FILE", "shallow");

  // Within a volume, a move into a folder does not replace a file of the same name there, here
  // "file" against "FILE". Replacing takes a destination that names the file itself.
  EXPECT_EQ(Move(file, inner), kVellFileNameTaken);
  EXPECT_EQ(Move(At(root, "missing"), deep), ENOENT);
  // A folder that moved below itself would be cut off from the root. The destination may be a
  // folder inside it, a file, or a name that does not exist yet.
  for (const Object& inside : {inner, deep, At(outer, "new")})
    EXPECT_EQ(Move(outer, inside), EINVAL);
  EXPECT_EQ(Move(root, inner), EINVAL);
  // The volume's own file on disk cannot go into the volume that it holds.
  EXPECT_EQ(Move(Item("volume"), inner), EINVAL);
  EXPECT_EQ(Copy(Item("volume"), inner), EINVAL);
  EXPECT_EQ(Move(inner, At(root, "FILE")), ENOTDIR);
  const Object stream = Open(deep);
  EXPECT_EQ(Move(file, deep), EBUSY);
  EXPECT_EQ(Copy(file, deep), EBUSY);
  // Case is ignored, so the destination is the source. Treating it as a file to replace would
  // destroy the data before it was copied, and copying into its own folder is the same case.
  EXPECT_EQ(Copy(file, At(root, "file")), 0);
  EXPECT_EQ(Copy(file, root), 0);

  EXPECT_EQ(Tree(root), "outer(inner(file)) FILE");
  EXPECT_EQ(BytesOf(deep) + BytesOf(file), "deepshallow");
}

TEST(VirtualItem, TravelsBetweenTheDiskAndVolumes) {
  const std::string data = Pattern(10'000);
  const Object root = NewVolume();
  const Object other = NewVolume("other");
  EXPECT_EQ(Copy(NewFile("a", "replaced"), root), 0);
  // Unlike a move within one volume, one that comes from the disk replaces a file of the same name
  // in the folder.
  EXPECT_EQ(Move(NewFile("a", data), root), 0);
  EXPECT_FALSE(fileExistsGetter(Item("a")));
  EXPECT_EQ(Tree(root), "a");

  EXPECT_EQ(Move(At(root, "a"), At(other, "b")), 0);
  EXPECT_EQ(Tree(root) + "|" + Tree(other), "|b");
  EXPECT_EQ(Copy(At(other, "b"), Item()), 0);
  EXPECT_EQ(Move(At(other, "b"), NewFile("c", "replaced")), 0);
  EXPECT_EQ(Contents("b"), data);
  EXPECT_EQ(Contents("c"), data);
  EXPECT_EQ(Tree(other), "");
}

// As a copy from the disk does: the link stays, and what it leads to is written.
TEST(VirtualItem, ACopyOntoALinkOnDiskWritesWhatItLeadsTo) {
  const Object root = NewVolume();
  const Object file = AddFile(root, "report", "new");
  NewFile("docs/report", "old");
  for (const char* name : {"link", "linked link"}) NewLink(name, "docs/report");
  EXPECT_EQ(Copy(file, Item("link")), 0);
  EXPECT_EQ(Contents("docs/report"), "new");
  AddFile(root, "report2", "newer");
  // The chain goes through two links before it reaches docs/report.
  EXPECT_EQ(Copy(At(root, "report2"), NewLink("chain", "linked link")), 0);
  EXPECT_EQ(Contents("docs/report"), "newer");

  NewLink("folder", "docs");
  EXPECT_EQ(Copy(file, Item("folder")), 0);
  EXPECT_EQ(Contents("docs/report"), "new");
  std::filesystem::create_directory(TemporaryPath("docs/empty"));
  // The file would land on the folder docs/empty, which a file must not replace.
  EXPECT_EQ(Copy(AddFile(root, "empty", "new"), Item("docs")), EISDIR);
  EXPECT_TRUE(fileDirectoryGetter(Item("docs/empty")));
  for (const char* name : {"link", "linked link", "chain", "folder"}) {
    EXPECT_TRUE(fileAliasGetter(Item(name))) << name;
  }
}

// As a copy from the disk does, so that a private file stays private.
TEST(VirtualItem, AFileOnDiskThatACopyReplacesKeepsItsOwnerAndPermissions) {
  const Object root = NewVolume();
  for (const char* name : {"private", "folder/private"}) {
    NewFile(name, "old");
    ASSERT_EQ(chmod(TemporaryPath(name).c_str(), 0600), 0);
    ASSERT_EQ(chown(TemporaryPath(name).c_str(), kNobody, kNobody), 0);
  }
  EXPECT_EQ(Copy(AddFile(root, "private", "new"), Item("private")), 0);
  EXPECT_EQ(Copy(At(root, "private"), Item("folder")), 0);
  for (const char* name : {"private", "folder/private"}) {
    struct stat status = {};
    stat(TemporaryPath(name).c_str(), &status);
    // The mask drops the file type from the mode. Had stat failed, the zeroed status would not
    // match 0600 either.
    EXPECT_EQ(status.st_mode & ALLPERMS, 0600u) << name;
    EXPECT_EQ(status.st_uid, kNobody) << name;
    EXPECT_EQ(Contents(name), "new") << name;
  }
}

TEST(VirtualItem, IsNeverCopiedOverTheFileThatHoldsItsVolume) {
  {
    const Object root = NewVolume();
    AddFile(root, "kept", "kept");
    const Object file = AddFile(root, "file", "data");
    NewLink("link", "volume");
    // The volume's file is recognised through a link as well as by its own name. Writing to either
    // would overwrite the volume while the copy is read from it.
    for (const char* destination : {"volume", "link"}) {
      EXPECT_EQ(Copy(file, Item(destination)), EINVAL) << destination;
      EXPECT_EQ(Move(file, Item(destination)), EINVAL) << destination;
    }
  }
  const Object root = OpenVolume();
  EXPECT_EQ(Tree(root), "kept file");
  EXPECT_EQ(BytesOf(At(root, "kept")), "kept");
}

TEST(VirtualItem, CannotLeadOutOfADiskFolderByItsName) {
  const Object root = NewVolume();
  std::filesystem::create_directory(TemporaryPath("out"));
  for (const char* name : {"../escaped", "..", "."}) {
    const Object file = AddFile(root, "file", "data");
    // Inside a volume these are ordinary names. They gain a meaning once they are joined to a path
    // on disk, where "../escaped" would land beside "out".
    fileNameSetter(file, Str(name));
    EXPECT_EQ(Move(file, Item("out")), EINVAL) << name;
  }
  EXPECT_EQ(fileCountGetter(root), 3);
  EXPECT_EQ(fileCountGetter(Item("out")), 0);
  EXPECT_FALSE(fileExistsGetter(Item("escaped")));
}

// A SaveInfo's relative path starts at a folder on disk; one in a volume has no place there.
TEST(VirtualItem, LeadsASavedRelativePathToNothingOnDisk) {
  const Object root = NewVolume();
  NewFile("victim", "precious");
  // The root of a volume has the path "/", like the root of the disk. Without its first slash, the
  // path would lead from there to the victim if the two were confused.
  const std::string relative = TemporaryPath("victim").substr(1);
  using namespace std::string_literals;
  for (const char mode : {'\0', '\1'}) {
    // The s suffix keeps the zero bytes, the first of which would otherwise end the string at
    // once. The path's length is stored in a single byte, so the path has to stay under 256 bytes.
    const std::string saveInfo =
        "\0\xF1\xD1\x73\1"s + mode + "\2\0\0\0\0"s + static_cast<char>(relative.size()) + relative;
    const Object found = Own(FolderItemGetRelative(root, Str(saveInfo, kNoEncoding)));
    // Finding nothing is a good answer too. An item that is found gets deleted, to show that this
    // does not reach the file on disk.
    if (!found) continue;
    EXPECT_FALSE(fileExistsGetter(found)) << int{mode};
    FolderItemDelete(found);
  }
  EXPECT_EQ(Contents("victim"), "precious");
}

TEST(VirtualItem, KeepsTheAbsolutePathOfAFileOnDiskThatASaveInfoNames) {
  const Object root = NewVolume();
  const Object folder = AddFolder(root, "docs");
  const Object file = NewFile("kept", "contents");
  for (const Object& base : {root, folder}) {
    // Even when only a relative path is asked for, none leads from a folder in a volume to a file
    // on disk, so the absolute one has to survive.
    for (const int32_t mode : {kVellSaveInfoBoth, kVellSaveInfoRelative}) {
      const std::string saveInfo = Take(FolderItemGetSaveInfo(file, base, mode));
      const Object found = Own(FolderItemGetRelative(base, Str(saveInfo, kNoEncoding)));
      EXPECT_EQ(PathOf(found), TemporaryPath("kept")) << mode;
    }
  }
}

TEST(VirtualItem, ACopyThatFillsTheDiskLeavesBothEndsAsTheyWere) {
  const Object root = NewVolume();
  const Object large = AddFile(root, "large", Pattern(20'000));
  const Object small = AddFile(root, "small", "kept");
  const Object largeOnDisk = NewFile("large", Pattern(20'000));
  const Object smallOnDisk = NewFile("small", "kept");
  const int64_t countOnDisk = fileCountGetter(Item());
  {
    // The volume may grow by 5000 bytes, but 20,000 bytes and the item's 256 need 21 blocks of
    // 1024. The copy fails partway, and "small" must not have been given up by then.
    const FullDisk full(Contents("volume").size() + 5000);
    EXPECT_EQ(Move(largeOnDisk, small), EFBIG);
    EXPECT_EQ(Move(largeOnDisk, At(root, "new")), EFBIG);
  }
  {
    // One byte less than the file needs, so the copy fails at its very end.
    const FullDisk full(19'999);
    EXPECT_EQ(Move(large, smallOnDisk), EFBIG);
  }
  EXPECT_EQ(Tree(root), "large small");
  // An equal count shows that no partly written copy was left beside the old file.
  EXPECT_EQ(fileCountGetter(Item()), countOnDisk);
  EXPECT_EQ(BytesOf(small) + Contents("small"), "keptkept");
  EXPECT_EQ(BytesOf(large), Pattern(20'000));
}

// In a folder that may not be written, no copy can be made beside the old file to take its place.
TEST_F(SmallDisk, AFileOnDiskThatOnlyInPlaceCanBeReplacedIsKeptWhenTheCopyWouldNotFit) {
  const Object root = NewVolume();
  const Object large = AddFile(root, "large", Pattern(100'000));
  const Object small = AddFile(root, "small", "new");
  const Object old = NewFile("disk/old", "precious");
  ASSERT_EQ(chown(TemporaryPath("disk/old").c_str(), kNobody, kNobody), 0);
  // Making the files and changing the owner needs the rights that are given up here, so this comes
  // last. The user owns the old file but cannot add another beside it.
  const Unprivileged user;
  EXPECT_EQ(Copy(large, old), ENOSPC);
  EXPECT_TRUE(Contents("disk/old") == "precious");
  EXPECT_EQ(Copy(small, old), 0);
  EXPECT_EQ(Contents("disk/old"), "new");
}

TEST_F(SmallDisk, AVolumeThatCannotBeMadeSaysWhy) {
  // dd writes until the disk is full and then fails, which is what is wanted, so its result is not
  // looked at.
  RunProgram({"dd", "if=/dev/zero", "of=" + TemporaryPath("disk/filler"), "bs=4096"});
  const Object onFullDisk = Item("disk/volume");
  EXPECT_FALSE(FolderItemCreateVirtualVolume(onFullDisk));
  EXPECT_EQ(FolderItemGetLastError(onFullDisk), ENOSPC);

  const Object tooLarge = Item("volume");
  // A new volume takes 2096 bytes, far more than this limit.
  const FullDisk full(100);
  EXPECT_FALSE(FolderItemCreateVirtualVolume(tooLarge));
  EXPECT_EQ(FolderItemGetLastError(tooLarge), EFBIG);
}

TEST(VirtualVolume, ASecondOpeningCanOnlyRead) {
  const Object root = NewVolume();
  const Object file = AddFile(root, "a", "data");
  // Creating a volume over one that is open gives nil and leaves it as it was, which the bytes
  // read at the end confirm.
  EXPECT_FALSE(NewVolume());
  const Object reader = OpenVolume();
  ASSERT_TRUE(reader);

  EXPECT_FALSE(FolderItemCreateBinaryFile(At(reader, "b"), nullptr));
  EXPECT_EQ(Delete(At(reader, "a")), EBADF);
  const Object stream = Open(At(reader, "a"));
  Write(stream, "x");
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), EBADF);
  // Both items are the same file, seen through two openings. Whatever these moves answer, neither
  // may delete the data as the source or as the file to be replaced.
  Move(At(reader, "a"), file);
  Move(file, At(reader, "a"));
  EXPECT_EQ(BytesOf(file) + BytesOf(At(reader, "a")), "datadata");
}

TEST(VirtualVolume, MayLieInsideAnother) {
  // The temporaries all end with this statement, which closes the inner volume and then lets the
  // next line open the outer one as its writer. There, nothing but the inner volume keeps the
  // outer one open.
  AddFile(RootOf(FolderItemCreateVirtualVolume(At(NewVolume(), "inner"))), "a", Pattern(5000));
  const Object inner = RootOf(FolderItemOpenAsVirtualVolume(At(OpenVolume(), "inner")));
  ASSERT_TRUE(inner);
  EXPECT_EQ(BytesOf(At(inner, "a")), Pattern(5000));
}

// As on disk, only the first opening of a volume that lies inside another may change it. Two that
// both wrote would put their files into the same blocks.
TEST(VirtualVolume, InsideAnotherASecondOpeningCanOnlyRead) {
  const Object outer = NewVolume();
  const Object file = At(outer, "inner");
  Object writer = RootOf(FolderItemCreateVirtualVolume(file));
  Object reader = RootOf(FolderItemOpenAsVirtualVolume(file));
  ASSERT_TRUE(writer && reader);
  AddFile(writer, "a", Pattern(3000, 1));
  EXPECT_FALSE(FolderItemCreateBinaryFile(At(reader, "b"), nullptr));
  // While the file is open as a volume, a plain stream on it may not write either.
  const Object stream = Open(file);
  Write(stream, "x");
  EXPECT_EQ(BinaryStreamLastErrorGetter(stream), EBADF);
  EXPECT_EQ(BytesOf(At(writer, "a")), Pattern(3000, 1));

  writer = nullptr;
  // A reader does not become the writer when the writer closes. The file has to be opened anew.
  EXPECT_FALSE(FolderItemCreateBinaryFile(At(reader, "b"), nullptr));
  reader = nullptr;
  const Object later = Open(file);
  // "V" is already the first byte of a volume, so this proves that the file can be written again
  // without damaging it.
  Write(later, "V");
  EXPECT_EQ(BinaryStreamLastErrorGetter(later), 0);
  const Object again = RootOf(FolderItemOpenAsVirtualVolume(file));
  ASSERT_TRUE(again);
  EXPECT_EQ(Tree(again), "a");
  EXPECT_EQ(BytesOf(At(again, "a")), Pattern(3000, 1));
}

}  // namespace
}  // namespace test
