/*
 * Checks the stored form of save info and how an item is found again from it. The expected bytes
 * are put together from Head, Record and kTail, then compared with what FolderItemGetSaveInfo
 * writes or read back through Find. Mode 0 in the head stands for both paths, 1 for the relative
 * and 2 for the absolute one; records of type 2 hold a relative path and those of type 1 an
 * absolute path. Several tests use an item read from a head without records, which names nothing
 * and must not lead to a real file.
 */
#include <filesystem>

#include "tests/services/files/files.h"
#include "tests/support/strings.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Ends the save info that is written; the reader also accepts data without it. The s suffix
// matters here and below, because a plain literal would stop at its first zero byte.
const std::string kTail = "\3\0\0\0\0\1\1\4\0\0\0\0\1\0\0\0\0\0\0\0"s;

std::string Head(char mode) { return "\0\xF1\xD1\x73\1"s + mode; }

// A type, the length and the data: Record(1, "/a") is 1, four zeros, 2 and "/a". Only the last
// byte of the length is filled in, so the data may have at most 255 bytes.
std::string Record(char type, const std::string& data) {
  return type + "\0\0\0\0"s + static_cast<char>(data.size()) + data;
}

std::string Find(RuntimeObject* base, const std::string& saveInfo) {
  return Where(FolderItemGetRelative(base, Str(saveInfo, kNoEncoding)));
}

TEST(SaveInfo, FindsAPictureThatMovedWithItsDocument) {
  const Object document = NewFile("old/text/report");
  const Object picture = NewFile("old/pictures/logo.png");
  const std::string saveInfo = Take(FolderItemGetSaveInfo(picture, document, kVellSaveInfoBoth));

  // No picture lies beside this document, so the relative path fails and the absolute one is used.
  EXPECT_EQ(Find(NewFile("elsewhere/text/report"), saveInfo), "old/pictures/logo.png");
  EXPECT_EQ(Where(RuntimeGetFolderItem(Str(saveInfo), kVellPathInExistingFolder)),
            "old/pictures/logo.png");
  fs::copy(TemporaryPath("old"), TemporaryPath("new"), fs::copy_options::recursive);
  // Now both paths lead to a picture, and the relative one wins: the copied document finds its own
  // copy.
  EXPECT_EQ(Find(Item("new/text/report"), saveInfo), "new/pictures/logo.png");
  fs::remove_all(TemporaryPath("old"));
  EXPECT_EQ(Find(Item("new/text/report"), saveInfo), "new/pictures/logo.png");
  // Neither path leads to anything any more, and the answer is where the relative one would be.
  EXPECT_EQ(Find(Item("elsewhere/text/report"), saveInfo), "elsewhere/pictures/logo.png");
}

TEST(SaveInfo, HasTheStoredLayout) {
  // Without a base there is no relative path to store, so the request for both is written as mode
  // 2.
  EXPECT_EQ(TakeLabelled(FolderItemGetSaveInfo(FolderItemAt("/a"), nullptr, kVellSaveInfoBoth)),
            (Labelled{"\0\xF1\xD1\x73\1\2\1\0\0\0\0\2/a"s + kTail, kNoEncoding}));
  EXPECT_EQ(Take(FolderItemGetSaveInfo(FolderItemAt("/a"), FolderItemAt("/"), kVellSaveInfoBoth)),
            Head(0) + Record(2, "a") + Record(1, "/a") + kTail);
  // An unknown mode is stored as it is, with no records.
  EXPECT_EQ(Take(FolderItemGetSaveInfo(FolderItemAt("/a"), Item(), 7)), Head(7) + kTail);
}

TEST(SaveInfo, HoldsTheWayFromOneItemToAnother) {
  const Object document = NewFile("user/docs/report");
  NewFile("user/docs/img/x");
  NewFile("user/Docs/a.txt");
  const std::pair<const char*, const char*> cases[] = {
      {"user/docs/a.txt", "a.txt"},
      {"user/docs/img/", "img"},
      {"user/docs/", ""},
      {"user/Docs/a.txt", "../Docs/a.txt"},
      {"", "../.."},
  };
  for (const auto& [path, relative] : cases) {
    // A document stands for the folder it is in, so both bases must give the same path.
    for (const Object& base : {document, Item("user/docs")}) {
      const std::string saveInfo =
          Take(FolderItemGetSaveInfo(Item(path), base, kVellSaveInfoRelative));
      EXPECT_EQ(saveInfo, Head(1) + Record(2, relative) + kTail);
      EXPECT_EQ(Find(base, saveInfo), path);
    }
  }
}

TEST(SaveInfo, NamesNothingByAPathThatLeadsFromNowhere) {
  NewFile("victim", "precious");
  const Object document = NewFile("elsewhere/document");
  // The working folder holds "victim", so any path wrongly resolved against it would find the file
  // and the deletion below would destroy it.
  fs::current_path(TemporaryPath());
  const std::string cases[] = {
      Head(2) + Record(1, "victim"),
      Head(2) + Record(2, "victim"),
      Head(1) + Record(2, "victim"),
      Head(0) + Record(2, "victim") + Record(1, "victim"),
  };
  for (const std::string& saveInfo : cases) {
    const Object found[] = {
        Own(RuntimeGetFolderItem(Str(saveInfo, kNoEncoding), kVellPathInExistingFolder)),
        Own(FolderItemGetRelative(document, Str(saveInfo, kNoEncoding)))};
    for (const Object& item : found) {
      // Null is a good answer. An item is one too, as long as it leads to nothing and deleting it
      // does no harm.
      if (!item) continue;
      EXPECT_FALSE(fileExistsGetter(item));
      FolderItemDelete(item);
    }
  }
  EXPECT_EQ(Contents("victim"), "precious");
}

TEST(SaveInfo, KeepsAnItemThatNamesNothingOutOfTheWorkingFolder) {
  fs::current_path(TemporaryPath());
  const Object nameless = Own(FolderItemGetRelative(Item(), Str(Head(2), kNoEncoding)));
  fileNameSetter(nameless, Str("later"));
  // Created only now, so the name was free when the item was given it.
  NewFile("later", "precious");
  EXPECT_FALSE(fileExistsGetter(nameless));
  FolderItemDelete(nameless);
  EXPECT_EQ(Contents("later"), "precious");
}

TEST(SaveInfo, TakesNoRelativePathFromAnItemThatNamesNothing) {
  NewFile("victim", "precious");
  const Object nameless = Own(FolderItemGetRelative(Item(), Str(Head(2), kNoEncoding)));
  // The full path without its first slash: joined to an empty base with a slash between, it would
  // name the real file.
  const std::string relative = TemporaryPath("victim").substr(1);
  for (const char mode : {'\0', '\1'}) {
    const Object found =
        Own(FolderItemGetRelative(nameless, Str(Head(mode) + Record(2, relative), kNoEncoding)));
    if (!found) continue;
    EXPECT_FALSE(fileExistsGetter(found)) << int{mode};
    FolderItemDelete(found);
  }
  EXPECT_EQ(Contents("victim"), "precious");
}

TEST(SaveInfo, HoldsTheAbsolutePathWhenRelativeToAnItemThatNamesNothing) {
  const Object nameless = Own(FolderItemGetRelative(Item(), Str(Head(2), kNoEncoding)));
  const Object file = NewFile("kept");
  const std::string saveInfo = Take(FolderItemGetSaveInfo(file, nameless, kVellSaveInfoRelative));
  // The relative form was asked for, but with no base to start from the absolute path is stored,
  // under mode 2.
  EXPECT_EQ(saveInfo, Head(2) + Record(1, TemporaryPath("kept")) + kTail);
}

TEST(SaveInfo, OfAnItemThatNamesNothingNamesNothing) {
  const Object document = NewFile("docs/report");
  const Object nameless = Own(FolderItemGetRelative(Item(), Str(Head(2), kNoEncoding)));
  for (const int32_t mode : {kVellSaveInfoBoth, kVellSaveInfoRelative, kVellSaveInfoAbsolute}) {
    const std::string saveInfo = Take(FolderItemGetSaveInfo(nameless, document, mode));
    // Whatever the mode, an absolute record with an empty path is written, and reading it gives an
    // item that names nothing again.
    EXPECT_EQ(saveInfo, Head(2) + Record(1, "") + kTail) << mode;
    EXPECT_EQ(Find(document, saveInfo), "") << mode;
  }
}

TEST(SaveInfo, SurvivesDamage) {
  const Object base = FolderItemAt("/tmp");
  // Nil means that no item came back, an empty string an item that names nothing. From /tmp, ".."
  // gives the root and "../../y" would climb above it, so the latter is refused. Records of
  // unknown type are passed over, and one whose length exceeds the bytes left does not spoil the
  // path already read.
  const std::pair<std::string, const char*> cases[] = {
      {"/plain/path", "Nil"},
      {Head(1) + Record(2, "a//b"), "/tmp/a/b"},
      {Head(1) + Record(2, ".."), "/"},
      {Head(1) + Record(2, "./.."), "/"},
      {Head(1) + Record(2, "../../y"), "Nil"},
      {Head(0) + Record(2, "../../y"), "Nil"},
      {Head(2) + Record(9, "other") + Record(1, "/a") + Record(0, "") + Record(1, "/b"), "/a"},
      {Head(2) + Record(1, "/a") + "\1\0\xFF\xFF\xFF\xFA/b"s, "/a"},
      {Head(2) + Record(1, "/a") + "\1\0\0\0\0\3/b"s, "/a"},
      {Head(2) + Record(1, "/a\0b"s), ""},
      {Head(2) + Record(1, "/a") + Record(2, "b"), "/a"},
      {"\0\xF1\xD1\x73"s, ""},
  };
  for (const auto& [saveInfo, expected] : cases) EXPECT_EQ(Find(base, saveInfo), expected);

  // The absolute record comes first here, and there is no base for the relative one.
  const std::string absoluteFirst = Head(0) + Record(1, "/tmp/x") + Record(2, "x") + kTail;
  EXPECT_EQ(Where(RuntimeGetFolderItem(Str(absoluteFirst, kNoEncoding), kVellPathNative)),
            "/tmp/x");

  const Object nameless = FolderItemAt(Head(2));
  FolderItemCreateAsFolder(nameless);
  EXPECT_FALSE(fileExistsGetter(nameless));
}

}  // namespace
}  // namespace test
