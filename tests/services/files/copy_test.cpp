// Copying over what is already there, where the disk is too small for the copy and where it is not.

#include <sys/stat.h>

#include <cerrno>

#include "standin/io.h"
#include "tests/services/files/files.h"
#include "tests/support/process.h"
#include "vell/exception.h"
#include "vell/io.h"

namespace test {
namespace {

// More than the whole disk holds, and what fits into it easily.
const std::string kLarge(100'000, 'L');
const std::string kSmall(20'000, 's');

// The entries under a folder of the test's, each with its type, sorted.
std::string Listing(std::string_view folder) {
  const std::string list = "cd \"$0\" && find . -mindepth 1 -printf '%P %y\\n' | LC_ALL=C sort";
  return RunProgram({"sh", "-c", list, TemporaryPath(folder)}).output;
}

// Everything that a copy may change in a tree: names, types, permissions, link targets and bytes.
std::string Description(std::string_view folder) {
  const std::string describe =
      "cd \"$0\" && find . -mindepth 1 -printf '%P %y %m %l\\n' | LC_ALL=C sort && "
      "find . -type f | LC_ALL=C sort | xargs -r tail -v -n +1";
  return RunProgram({"sh", "-c", describe, TemporaryPath(folder)}).output;
}

// Copies with the calls of one API, and gives the error code that it reports.
struct Copier {
  const char* name;
  int64_t (*copy)(std::string_view source, std::string_view destination);
};

int64_t CopyClassic(std::string_view source, std::string_view destination) {
  const Object item = FolderItemAt(TemporaryPath(source));
  FolderItemCopyFileTo(item, FolderItemAt(TemporaryPath(destination)));
  return FolderItemGetLastError(item);
}

int64_t CopyNewer(std::string_view source, std::string_view destination) {
  FolderItem_CopyTo(NewFolderItem(TemporaryPath(source)),
                    NewFolderItem(TemporaryPath(destination)));
  const Object raised = Own(RuntimeTakeCurrentException());
  if (!raised) return 0;
  EXPECT_EQ(raised->classPtr, ClassNamed("RuntimeException"));
  return RuntimeExceptionErrorNumberGetter(raised);
}

constexpr Copier kCopiers[] = {{"classic", CopyClassic}, {"newer", CopyNewer}};

TEST_F(SmallDisk, AFolderCopiedOverItsNamesakeKeepsEachFileThatTheDiskCannotHold) {
  NewFile("docs/a", kLarge);
  NewFile("docs/b", "new b");
  for (const Copier& copier : kCopiers) {
    SCOPED_TRACE(copier.name);
    NewFile("disk/docs/a", "precious");
    NewFile("disk/docs/b", "old b");
    EXPECT_EQ(copier.copy("docs", "disk"), EIO);
    EXPECT_TRUE(Contents("disk/docs/a") == "precious");
    EXPECT_EQ(Contents("disk/docs/b"), "new b");
    EXPECT_EQ(Listing("disk"), "docs d\ndocs/a f\ndocs/b f\n");
  }
}

// No file can take the old one's place where its folder may not be written, or where it would
// change hands. The copy then writes over it, if it fits.
TEST_F(SmallDisk, AFileThatOnlyInPlaceCanBeReplacedIsKeptWhenTheCopyWouldNotFit) {
  struct Way {
    const char* name;
    mode_t folder;
    uid_t owner;
  };
  NewFile("large", kLarge);
  NewFile("small", kSmall);
  for (const Way& way : {Way{"another's file", 0777, 0}, Way{"a closed folder", 0755, kNobody}}) {
    for (const Copier& copier : kCopiers) {
      SCOPED_TRACE(std::string(way.name) + ", " + copier.name);
      NewFile("disk/old", "precious");
      ASSERT_EQ(chmod(TemporaryPath("disk").c_str(), way.folder), 0);
      ASSERT_EQ(chmod(TemporaryPath("disk/old").c_str(), 0666), 0);
      ASSERT_EQ(chown(TemporaryPath("disk/old").c_str(), way.owner, way.owner), 0);
      {
        const Unprivileged user;
        EXPECT_EQ(copier.copy("large", "disk/old"), ENOSPC);
        EXPECT_TRUE(Contents("disk/old") == "precious");
        EXPECT_EQ(copier.copy("small", "disk/old"), 0);
      }
      EXPECT_TRUE(Contents("disk/old") == kSmall);
      struct stat old = {};
      stat(TemporaryPath("disk/old").c_str(), &old);
      EXPECT_EQ(old.st_uid, way.owner);
      EXPECT_EQ(old.st_mode & ALLPERMS, 0666u);
      EXPECT_EQ(Listing("disk"), "old f\n");
    }
  }
}

TEST(FolderCopy, JoinsAFolderOfTheSameNameAsCpDoes) {
  for (const char* tree : {"cp", "ours"}) {
    const std::string root = std::string(tree) + "/";
    NewFile(root + "outside", "outside");
    NewFile(root + "docs/replaced", "old");
    NewFile(root + "docs/linked", "old");
    NewLink(root + "docs/through", "../outside");
    NewFile(root + "docs/kept", "kept");
    NewFile(root + "docs/deeper/replaced", "old");
    NewFile(root + "docs/clash", "a file");
    ASSERT_EQ(chmod(TemporaryPath(root + "docs/replaced").c_str(), 0600), 0);
  }
  NewFile("docs/replaced", "new");
  NewLink("docs/linked", "replaced");
  NewFile("docs/through", "written through the link");
  NewFile("docs/added/new", "new");
  NewFile("docs/deeper/replaced", "new");
  NewFile("docs/deeper/added", "new");
  NewFile("docs/clash/inside", "a folder");
  ASSERT_EQ(chmod(TemporaryPath("docs/deeper").c_str(), 0700), 0);

  // Both refuse to put the folder "clash" in place of the file, and go on with the rest.
  EXPECT_NE(RunProgram({"cp", "-rd", TemporaryPath("docs"), TemporaryPath("cp")}).status, 0);
  EXPECT_EQ(CopyClassic("docs", "ours"), EIO);
  EXPECT_EQ(Description("ours"), Description("cp"));
  EXPECT_EQ(Contents("ours/docs/replaced") + Contents("ours/outside"),
            "newwritten through the link");
}

}  // namespace
}  // namespace test
