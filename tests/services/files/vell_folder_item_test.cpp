/*
 * Checks the folder items whose failures show as exceptions, mostly carrying the system's error
 * number, and not as a last error kept in the item. The tests build items from absolute paths with
 * Named, act on them, and look at the result on disk or through a second item. Each expected
 * exception is checked right after the call that raises it. Iterators over children, file dates
 * and special folders are covered too.
 */
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "standin/dates.h"
#include "standin/io.h"
#include "tests/services/files/files.h"
#include "tests/support/process.h"
#include "vell/date.h"
#include "vell/io.h"

namespace test {
namespace {

using namespace std::string_literals;

constexpr char kInvalidArgument[] = "Vell.Core.InvalidArgumentException";

// Without a name this is the temporary folder itself.
Object Named(std::string_view name = {}) { return NewFolderItem(TemporaryPath(name)); }

std::string PathOfResult(RuntimeObject* item) { return Take(FolderItem_Path(Own(item))); }

// Runs the iterator to its end, so it has nothing more to give afterwards. The multiset sorts the
// names, which makes the order on disk irrelevant, and keeps duplicates visible.
std::multiset<std::string> RemainingNames(RuntimeObject* iterator) {
  std::multiset<std::string> names;
  while (VellIOFolderItemIterator_MoveNext(iterator)) {
    names.insert(Take(FolderItem_Name(Own(VellIOFolderItemIterator_Value(iterator)))));
  }
  return names;
}

TEST(VellFolderItem, DescribesWhatIsAtItsPath) {
  NewFile(".é x", "four");
  const Object file = Own(FolderItem_Child(Named(), Txt(".é x"), false));
  EXPECT_EQ(Take(FolderItem_Name(file)) + Take(FolderItem_DisplayName(file)), ".é x.é x");
  EXPECT_EQ(Take(FolderItem_Path(file)), TemporaryPath(".é x"));
  // The two UTF-8 bytes of the accented letter and the blank are escaped, the dot is not.
  EXPECT_THAT(Take(FolderItem_URLPath(file)), testing::EndsWith("/.%C3%A9%20x"));
  EXPECT_EQ(FolderItem_Length(file), 4);
  EXPECT_TRUE(FolderItem_Exists(file) && FolderItem_IsExtensionVisible(file));
  EXPECT_TRUE(FolderItem_IsReadable(file) && FolderItem_IsWriteable(file));
  EXPECT_FALSE(FolderItem_IsFolder(file) || FolderItem_IsAlias(file) || FolderItem_IsVisible(file));
  EXPECT_EQ(PathOfResult(FolderItem_Parent(file)), TemporaryPath() + "/");
  EXPECT_FALSE(FolderItem_Parent(NewFolderItem("/")));

  NewLink("link", ".é x");
  EXPECT_TRUE(FolderItem_IsAlias(Named("link")));
  // With true the child is what the link leads to, hence the four bytes of the target; Named gives
  // the link itself.
  EXPECT_EQ(FolderItem_Length(Own(FolderItem_Child(Named(), Txt("link"), true))), 4);
  // Constructing the same item again points it elsewhere, and following the link gives it the
  // target's name.
  FolderItem_Constructor(file, Txt(TemporaryPath("link")), true);
  EXPECT_EQ(Take(FolderItem_Name(file)), ".é x");
}

TEST(VellFolderItem, RefusesAPathThatWouldNameSomethingElse) {
  // Cut off at its zero byte, the last path would name /tmp, a folder that exists.
  const std::pair<std::string, const char*> kPaths[] = {{"", "Path cannot be empty"},
                                                        {"tmp", "Path must be an absolute path"},
                                                        {"/tmp\0/x"s, "Path is bad"}};
  for (const auto& [path, message] : kPaths) {
    const Object item = NewFolderItem(path);
    EXPECT_RAISED(kInvalidArgument, message);
    // An item whose constructor raised has no path, so using it raises as well, whether it is
    // acted on or is the destination.
    EXPECT_FALSE(FolderItem_Exists(item));
    EXPECT_RAISED("NilObjectException");
    FolderItem_MoveTo(Named(), item);
    EXPECT_RAISED("NilObjectException");
  }
  NewFile("a");
  EXPECT_FALSE(FolderItem_Child(Named(), Txt("a\0b"s), false));
  EXPECT_RAISED(kInvalidArgument, "Path is bad");
  FolderItem_SetName(Named("a"), Txt("b\0c"s));
  EXPECT_RAISED(kInvalidArgument, "Path is bad");
}

TEST(VellFolderItem, OperationsWorkOrRaiseTheirErrorNumber) {
  const Object folder = Named("folder");
  FolderItem_CreateAsFolder(folder);
  NewFile("a", "data");
  const Object file = Named("a");
  FolderItem_CopyTo(file, Named("b"));
  // The item follows its new name, so the move that comes next takes "c" into the folder.
  FolderItem_SetName(file, Txt("c"));
  FolderItem_MoveTo(file, folder);
  EXPECT_EQ(Contents("b") + Contents("folder/c"), "datadata");
  EXPECT_EQ(FolderItem_Count(folder), 1);

  FolderItem_CreateAsFolder(folder);
  EXPECT_RAISED("RuntimeException", "", EEXIST);
  FolderItem_Delete(folder);
  EXPECT_RAISED("RuntimeException", "", ENOTEMPTY);
  FolderItem_SetName(folder, Txt("b"));
  EXPECT_RAISED("RuntimeException", "", kVellFileNameTaken);
  for (const auto transfer : {FolderItem_CopyTo, FolderItem_MoveTo}) {
    // After the move the item still names the old path, where nothing is left, so both transfers
    // fail with ENOENT.
    transfer(file, folder);
    EXPECT_RAISED("RuntimeException", "", ENOENT);
    transfer(folder, nullptr);
    EXPECT_RAISED("NilObjectException", "Destination cannot be Nil");
  }
  EXPECT_FALSE(FolderItem_Child(file, Txt("x"), true));
  EXPECT_RAISED("RuntimeException", "", ENOENT);
  FolderItem_Delete(Named("b"));
  EXPECT_FALSE(FolderItem_Exists(Named("b")));
}

TEST(VellFolderItem, ChildrenAreThoseOfTheStartThatStillExist) {
  FolderItem_CreateAsFolder(Named("folder"));
  NewFile("target");
  NewFile("folder/a");
  NewFile("folder/gone");
  NewLink("folder/link", "../target");
  NewLink("folder/dangling", "../missing");
  NewLink("folder/loop", "loop");
  NewLink("folder/chain", "dangling");
  // Both iterators are made before one file is deleted and another added. What is deleted before
  // its turn is left out, and what is added later does not appear.
  const Object kept = Own(VellIOFolderItem_Children(Named("folder"), false));
  const Object followed = Own(VellIOFolderItem_Children(Named("folder"), true));
  // There is no value before the first step, nor after the last.
  EXPECT_FALSE(VellIOFolderItemIterator_Value(kept));
  FolderItem_Delete(Named("folder/gone"));
  NewFile("folder/later");

  EXPECT_THAT(RemainingNames(kept), ElementsAre("a", "chain", "dangling", "link", "loop"));
  // With links followed, "link" gives its target's name. The dangling link, the chain that ends at
  // it and the loop lead to nothing and are dropped.
  EXPECT_THAT(RemainingNames(followed), ElementsAre("a", "target"));
  EXPECT_FALSE(VellIOFolderItemIterator_Value(kept));
  EXPECT_FALSE(VellIOFolderItem_Children(Named("target"), false));
  EXPECT_RAISED("RuntimeException", "Must be a folder to iterate");
}

TEST(VellFolderItem, AFolderThatCannotBeReadHasNoChildrenToGiveButAnError) {
  NewFile("closed/kept");
  ASSERT_EQ(chmod(TemporaryPath("closed").c_str(), 0), 0);
  {
    // Root could list the folder in spite of its mode.
    const Unprivileged user;
    EXPECT_FALSE(VellIOFolderItem_Children(Named("closed"), false));
    EXPECT_RAISED("RuntimeException", "", EACCES);
  }
  ASSERT_EQ(chmod(TemporaryPath("closed").c_str(), 0755), 0);
  // The same call works once the permissions are back, so the error came from them alone.
  EXPECT_THAT(RemainingNames(Own(VellIOFolderItem_Children(Named("closed"), false))),
              ElementsAre("kept"));
}

TEST(VellFolderItem, ADateSurvivesSetAndGetInEitherSeason) {
  // Both moments are noon in UTC. New York is five hours behind in January and four in July, which
  // makes the local hours 7 and 8.
  constexpr int64_t kNoonInJanuary = 1579089600;
  constexpr int64_t kNoonInJuly = 1594814400;
  UseZone("America/New_York");
  NewFile("a");
  const Object file = Named("a");
  for (const auto& [moment, localHour] : {std::pair{kNoonInJanuary, 7}, {kNoonInJuly, 8}}) {
    // The date is given in Tokyo's zone and read back in the local one. Storing the date just read
    // must leave the moment unchanged, which would fail if the wrong season's offset were applied.
    FolderItem_SetModificationDate(file, NewDate(static_cast<double>(moment), "Asia/Tokyo"));
    const Object date = Own(FolderItem_ModificationDate(file));
    EXPECT_EQ(Date_Hour(date), localHour);
    FolderItem_SetModificationDate(file, date);
    FolderItem_SetCreationDate(file, date);

    struct stat status = {};
    stat(TemporaryPath("a").c_str(), &status);
    EXPECT_EQ(status.st_mtime, moment);
    // The creation date is read from the status change time, which the system sets itself, so the
    // date given above does not come back.
    EXPECT_EQ(Date_SecondsFrom1970(Own(FolderItem_CreationDate(file))), status.st_ctime);
  }

  FolderItem_SetModificationDate(Named("missing"), NewDate(0));
  EXPECT_RAISED("RuntimeException", "", ENOENT);
  for (const auto set : {FolderItem_SetCreationDate, FolderItem_SetModificationDate}) {
    set(file, nullptr);
    EXPECT_RAISED("NilObjectException");
  }
}

TEST(VellSpecialFolder, NamesTheUsersPlaces) {
  const std::string home = getenv("HOME");
  EXPECT_EQ(PathOfResult(SpecialFolder_Temporary()), "/tmp/");
  EXPECT_EQ(PathOfResult(SpecialFolder_ApplicationSupport()), home + "/");
  EXPECT_THAT(PathOfResult(SpecialFolder_Caches()), testing::StartsWith(home + "/.cache"));
  EXPECT_FALSE(SpecialFolder_Documents());
  EXPECT_RAISED("Vell.Core.PlatformNotSupportedException");
  EXPECT_FALSE(SpecialFolder_GetResource(Txt("logo.png")));
  EXPECT_RAISED(kInvalidArgument, "logo.png not found");
  EXPECT_FALSE(SpecialFolder_GetResource(Txt("logo\0.png"s)));
  // The message holds the whole name, including what follows the zero byte.
  EXPECT_RAISED(kInvalidArgument, "logo\0.png not found"s);
}

TEST(VellSpecialFolder, FindsAResourceBesideTheExecutable) {
  Command command = OurProgram("find_resource");
  // The last word of the command is the program's path. Running a copy from the temporary folder
  // lets the test put resource folders beside it.
  command.back() = TemporaryPath("App.run");
  std::filesystem::copy_file(OurProgramPath("find_resource"), command.back());
  command.push_back("logo");
  // The second folder is named after the executable, App.run, without its extension.
  for (const std::string folder : {"Resources", "App Resources"}) {
    std::filesystem::create_directory(TemporaryPath(folder));
    // In the second turn "Resources/logo" still exists, yet the answer is Nil: once "App
    // Resources" is there, it alone is searched.
    EXPECT_EQ(RunProgram(command).output, "Nil");
    NewFile(folder + "/logo");
    EXPECT_EQ(RunProgram(command).output, TemporaryPath(folder + "/logo"));
  }
}

}  // namespace
}  // namespace test
