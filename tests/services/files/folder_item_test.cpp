// Making items, and getting from one to another.

#include <filesystem>

#include "tests/services/files/files.h"
#include "tests/support/process.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using testing::UnorderedElementsAre;

constexpr char kInvalidPath[] = "The path passed into new FolderItem was invalid";

// Where takes ownership of each value and shortens its path, so the results can be compared as
// plain strings.
std::vector<std::string> Children(RuntimeObject* folder, bool resolveAliases) {
  std::vector<std::string> paths;
  const Object iterator = Own(FolderItem_Children(folder, resolveAliases));
  while (FolderItemIterator_MoveNext(iterator)) {
    paths.push_back(Where(FolderItemIterator_Value(iterator)));
  }
  return paths;
}

TEST(FolderItem, ReadsAPathInEachMode) {
  const std::string top = TemporaryPath();
  NewFile("docs/a b.txt");
  // An existing folder is shown with a final slash. The first mode needs the parent to exist but
  // not the item itself; the native one takes any path as it stands, backslashes and ".."
  // included; the shell one removes the escapes. A zero byte is refused throughout, also as %00 in
  // a URL, as it would cut the path short. The s suffix keeps that byte in the literal.
  const struct {
    int64_t mode;
    std::string path;
    const char* expected;
  } cases[] = {
      {kVellPathInExistingFolder, top + "/docs", "docs/"},
      {kVellPathInExistingFolder, top + "/docs/new", "docs/new"},
      {kVellPathInExistingFolder, top + "/none/new", "Nil"},
      {kVellPathInExistingFolder, top + "/docs\0x"s, "Nil"},
      {kVellPathNative, top + "/none/new", "none/new"},
      {kVellPathNative, top + "/docs/../docs//a\\ b", "docs/../docs//a\\ b"},
      {kVellPathNative, top + "/docs\0x"s, "Nil"},
      {kVellPathShell, top + "/docs/a\\ b.txt", "docs/a b.txt"},
      {kVellPathShell, top + "/docs\0x"s, "Nil"},
      {kVellPathURL, "FILE://" + top + "/docs/a%20b.txt", "docs/a b.txt"},
      {kVellPathURL, "file://" + top + "/docs%00x", "Nil"},
      {kVellPathURL, "file://host" + top, "Nil"},
      {kVellPathURL, "http://" + top, "Nil"},
      {4, top, "Nil"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Where(RuntimeGetFolderItem(Str(c.path), c.mode)), c.expected) << c.path;
  }
  // A path given as a C string follows the rule of the first mode: its parent must exist.
  EXPECT_EQ(Where(FolderItemFromPath((top + "/docs").c_str())), "docs/");
  EXPECT_EQ(Where(FolderItemFromPath((top + "/none/new").c_str())), "Nil");
  EXPECT_EQ(FolderItemGetLastError(Item("missing")), ENOENT);
}

TEST(FolderItem, StartsARelativePathAtTheApplicationsFolder) {
  // The working folder is moved away from the program's folder, so that the two possible starting
  // points give different paths.
  fs::current_path(TemporaryPath());
  const std::string folder = fs::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(PathOf(FolderItemAt("docs/a.txt")), folder + "/docs/a.txt");
  const Object item = New("FolderItem");
  FolderItemPathCtorNoParams(item);
  EXPECT_EQ(PathOf(item), folder + "/");
}

TEST(FolderItem, ARefusedConstructorLeavesTheItemAsItWas) {
  const Object item = NewFile("a");
  FolderItemPathCtor(item, Str("/no/such/folder"), kVellPathInExistingFolder);
  EXPECT_RAISED("UnsupportedFormatException", kInvalidPath);
  FolderItemPathCtor(item, Str("relative"), kVellPathShell);
  EXPECT_RAISED("UnsupportedFormatException",
                "Passing non-absolute shell paths is not currently supported");
  // This constructor does not accept the mode, even though the path itself exists.
  FolderItemPathModeAndAliasCtor(item, Str("/"), kVellPathInExistingFolder, true);
  EXPECT_RAISED("InvalidArgumentException", "The PathMode is not recognized");
  FolderItemCopyCtor(item, New("FolderItem"));
  EXPECT_RAISED("NilObjectException");
  // Copying an item onto itself must not release the implementation before it is copied. The path
  // also shows that none of the refusals above touched the item.
  FolderItemCopyCtor(item, item);
  EXPECT_EQ(PathOf(item), TemporaryPath("a"));
}

TEST(FolderItem, WithoutAnImplementationGivesNeutralAnswers) {
  const Object item = New("FolderItem");
  EXPECT_FALSE(fileExistsGetter(item));
  EXPECT_EQ(fileNameGetter(item), nullptr);
  EXPECT_EQ(folderParentGetter(item), nullptr);
  EXPECT_EQ(folderGetModified(item), nullptr);
  // The getters above answer quietly. The calls that follow each record a failed check, and the
  // last two raise an exception instead.
  EXPECT_THAT(TakeFailedChecks(), IsEmpty());

  FolderItemDelete(item);
  EXPECT_EQ(FileURLGetter(item), nullptr);
  EXPECT_EQ(FileURLGetter(nullptr), nullptr);
  EXPECT_EQ(FolderItemCreateTextFile(item), nullptr);
  FolderItemMoveFileTo(Item(), item);
  // One entry for each of the five calls, in order. The two URL calls differ: the first item lacks
  // an implementation, the second is null.
  EXPECT_THAT(TakeFailedChecks(),
              ElementsAre("entry->mImp", "obj->mImp", "obj", "entry->mImp", "destination->mImp"));

  FolderItemSetLastError(item, 1);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(FolderItemGetRelative(item, nullptr), nullptr);
  EXPECT_RAISED("NilObjectException");
}

TEST(FolderItem, LeadsToParentsAndChildrenOfItsOwnClass) {
  Define({.name = "Document", .base = "FolderItem"});
  const Object file = NewFile("docs/sub/a");
  const Object docs = New("Document");
  FolderItemPathCtor(docs, Str(TemporaryPath("docs")), kVellPathNative);

  EXPECT_EQ(Where(FolderChild(docs, Str("."))), "docs/");
  // Where strips the test's folder with its slash, so an empty string means that very folder,
  // while "Nil" means no item.
  EXPECT_EQ(Where(FolderChild(docs, Str(".."))), "");
  EXPECT_EQ(Where(FolderChild(docs, Str("sub/a"))), "docs/sub/a");
  EXPECT_EQ(Where(FolderChild(docs, Str("sub\0x"s))), "Nil");
  EXPECT_EQ(Where(FolderChild(file, Str("x"))), "Nil");
  EXPECT_EQ(Where(folderParentGetter(file)), "docs/sub/");
  EXPECT_EQ(Where(folderParentGetter(FolderItemAt("/tmp"))), "/");
  EXPECT_EQ(Where(folderParentGetter(FolderItemAt("/"))), "Nil");
  EXPECT_EQ(Take(fileNameGetter(FolderItemAt("/"))), "/");
  EXPECT_EQ(Take(FileDisplayNameGetter(docs)), "docs");

  EXPECT_EQ(fileCountGetter(docs), 1);
  // Children count from 1. With "sub" as the only child, 1 finds it, and both 2 and 0 give Nil.
  EXPECT_EQ(Where(FolderItemItem(docs, 1)), "docs/sub/");
  EXPECT_EQ(Where(FolderItemItem(docs, 2)), "Nil");
  EXPECT_EQ(Where(FolderItemTrueItem(docs, 0)), "Nil");
  EXPECT_RAISED("OutOfBoundsException");

  // Whichever way a neighbour is reached, it takes the class of the item it was reached from, here
  // the subclass.
  for (RuntimeObject* neighbour : {FolderChild(docs, Str("x")), FolderItemItem(docs, 1),
                                   folderParentGetter(docs), folderFindFolder(docs, 1001)}) {
    EXPECT_TRUE(IsA(Own(neighbour), "Document"));
  }
}

TEST(FolderItem, FollowsALinkToWhatTheSystemWouldOpen) {
  NewFile("real/inner/file");
  NewFile("real/beside");
  NewLink("shortcut", "real/inner");
  const std::string longName(200, 'n');
  std::string longTarget = "real";
  // Each part has 200 characters, within the usual limit for one name, but the whole target has 4
  // + 7 * 201 = 1411, so a short fixed buffer would cut it.
  for (int i = 0; i < 7; ++i) longTarget += "/" + longName;
  std::string upToRoot = "..";
  // This makes 41 steps up. Steps beyond the root stay at the root, which is why the case ends at
  // "/".
  for (int i = 0; i < 40; ++i) upToRoot += "/..";

  // Just the last link is followed: "twice" stops at "absolute", which is itself a link. Links on
  // the way do count, so "shortcut/../beside" goes up from real/inner, where the shortcut leads,
  // and finds real/beside, not a "beside" next to the shortcut.
  const struct {
    const char* link;
    std::string target;
    std::string expected;
  } cases[] = {
      {"absolute", TemporaryPath("real"), "real/"},
      {"doubled", "real//inner", "real/inner/"},
      {"twice", "absolute", "absolute"},
      {"dangling", "gone", "gone"},
      {"long", longTarget, longTarget},
      {"shortcut/up", "../beside", "real/beside"},
      {"through", "shortcut/../beside", "real/beside"},
      {"parent", "real/inner/..", "real/"},
      {"root", upToRoot, "/"},
  };
  for (const auto& c : cases) {
    const Object link = NewLink(c.link, c.target);
    const String path = Str(TemporaryPath(c.link));
    EXPECT_TRUE(fileAliasGetter(link));
    EXPECT_FALSE(fileDirectoryGetter(link));
    // The size is that of the link itself, the length of its target, whatever the target holds.
    EXPECT_EQ(fileSizeGetter(link), std::ssize(c.target));
    // The same name is resolved by a path or by FolderChild but stays a link with FolderTrueChild.
    EXPECT_EQ(Where(RuntimeGetFolderItem(path, kVellPathNative)), c.expected);
    EXPECT_EQ(Where(FolderChild(Item(), Str(c.link))), c.expected);
    EXPECT_EQ(Where(FolderTrueChild(Item(), Str(c.link))), c.link);
  }
}

TEST(FolderItem, WalksItsChildren) {
  NewFile("docs/.hidden");
  NewFile("docs/sub/inner");
  NewLink("docs/link", "sub/inner");
  EXPECT_THAT(Children(Item("docs"), false),
              UnorderedElementsAre("docs/.hidden", "docs/sub/", "docs/link"));
  EXPECT_THAT(Children(Item("docs"), true),
              UnorderedElementsAre("docs/.hidden", "docs/sub/", "docs/sub/inner"));

  const Object iterator = Own(FolderItem_Children(Item("docs"), false));
  // There is no value before the first MoveNext.
  EXPECT_EQ(FolderItemIterator_Value(iterator), nullptr);
  // Once destroyed by hand the iterator must stay usable enough to say that nothing is left.
  FolderItemIterator_Destructor(iterator);
  EXPECT_FALSE(FolderItemIterator_MoveNext(iterator));

  EXPECT_EQ(FolderItem_Children(Item("missing"), false), nullptr);
  EXPECT_RAISED("IOException", "Folder must exist to iterate");
  EXPECT_EQ(FolderItem_Children(Item("docs/.hidden"), false), nullptr);
  EXPECT_RAISED("IOException", "Must be a folder to iterate");
}

TEST(FolderItem, SpellsItsPathForShellsAndAsAURL) {
  // The name holds quotes, blanks, wildcards, substitutions, a newline and a letter outside ASCII.
  // A real shell must read the escaped path as one word, and both spellings must lead back to the
  // same item.
  const Object item = NewFile("a b'\"\\()&$HOME`id`;|<>*?[x]{1,2}!#~\t\né", "contents");
  const std::string shellPath = Take(FileShellPathGetter(item));
  EXPECT_EQ(RunProgram({"sh", "-c", "cat " + shellPath}).output, "contents");
  EXPECT_EQ(PathOf(Own(RuntimeGetFolderItem(Str(shellPath), kVellPathShell))), PathOf(item));
  const String url = Own(FileURLGetter(item));
  EXPECT_EQ(PathOf(Own(RuntimeGetFolderItem(url, kVellPathURL))), PathOf(item));

  // A backslash before a newline makes a shell drop both, so the newline is put in quotes instead.
  EXPECT_EQ(Take(FileShellPathGetter(FolderItemAt("/a\nb"))), "/a'\n'b");
  EXPECT_EQ(Take(FileURLGetter(FolderItemAt("/tmp/a b/é"))), "file:///tmp/a%20b/%C3%A9");
  // An existing folder gets a final slash in its URL, and the root does not get a second one.
  EXPECT_EQ(Take(FileURLGetter(FolderItemAt("/tmp"))), "file:///tmp/");
  EXPECT_EQ(Take(FileURLGetter(FolderItemAt("/"))), "file:///");

  const Object nameless = Own(FolderItemGetRelative(Item(), Str("\0\xF1\xD1\x73\1\2"s)));
  EXPECT_EQ(Take(FileURLGetter(nameless)), "");
  EXPECT_EQ(RuntimeGetFolderItem(Own(FileURLGetter(nameless)), kVellPathURL), nullptr);
}

TEST(FolderItem, HasTheTypeThatFitsBest) {
  const auto add = [](const char* name, const char* extensions) {
    RuntimeRegisterFileType(Str(name), nullptr, nullptr, Str(extensions), nullptr);
  };
  const auto typeOf = [](const char* name) { return Take(fileTypeGetter(Item(name))); };
  EXPECT_EQ(typeOf("a.txt"), "");
  add("Any", "*");
  add("Text", ".text;TXT");
  add("Notes", ".txt");
  add("Text", ".log");
  EXPECT_EQ(typeOf("a.bin"), "Any");
  // "Any" was registered first but loses to a type that names the extension. Between "Text" and
  // "Notes", which both fit, the earlier one wins.
  EXPECT_EQ(typeOf("a.txt"), "Text");
  // An extension registered without a dot fits any name with that ending.
  EXPECT_EQ(typeOf("mytxt"), "Text");
  // This removes the first "Text" in spite of the different case, but not the second: "a.txt"
  // falls to "Notes", while "a.log" is still "Text". An unknown name is ignored.
  RuntimeDeregisterFileType(Str("TEXT"));
  RuntimeDeregisterFileType(Str("Unknown"));
  EXPECT_EQ(typeOf("a.txt"), "Notes");
  EXPECT_EQ(typeOf("a.log"), "Text");
}

}  // namespace
}  // namespace test
