// Changing the file system through FolderItems.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "tests/services/files/files.h"
#include "tests/support/process.h"
#include "tests/support/strings.h"
#include "vell/encoding.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Lists all that lies below the temporary folder as one line, for comparison with a literal. Paths
// are relative to that folder, the C locale sorts them by byte whatever the machine's language,
// and xargs joins them with single spaces and ends the line. A blank inside a name looks just like
// the gap between two names.
std::string Tree() {
  // With "sh -c" the argument after the script becomes $0, so the path reaches the shell as data
  // and needs no escaping.
  const std::string list =
      "cd \"$0\" && find . -mindepth 1 -printf '%P\\n' | LC_ALL=C sort | xargs";
  return RunProgram({"sh", "-c", list, TemporaryPath()}).output;
}

// Takes over the returned stream and releases it on return, so that the test can read the file
// straight afterwards. The encoding has to be set before the line is written, because it decides
// which bytes go out.
void WriteLineInUTF16(RuntimeObject* result, const char* line) {
  const Object stream = Own(result);
  TextOutputStreamEncodingSetter(stream, Own(GetEncodingObjectFromCode(kUTF16LE)));
  TextOutputStreamWriteLine(stream, Str(line));
}

TEST(FileOperations, KeepADocumentFromCreationToRemoval) {
  const Object folder = Item("project");
  FolderItemCreateAsFolder(folder);
  const Object notes = Own(FolderChild(folder, Str("notes")));
  WriteLineInUTF16(FolderItemCreateTextFile(notes), "Grüße");
  WriteLineInUTF16(FolderItemAppendTextFile(notes), "日本");
  // The second stream has added to the first one's line instead of starting the file again, and
  // the line ends are in UTF-16 too.
  EXPECT_EQ(Contents("project/notes"), In(kUTF16LE, "Grüße\n日本\n").bytes);

  const Object reader = Own(FolderItemOpenTextFile(notes));
  TextInputStreamEncodingSetter(reader, Own(GetEncodingObjectFromCode(kUTF16LE)));
  EXPECT_EQ(Take(TextInputStreamReadLineT(reader, nullptr)), "Grüße");
  EXPECT_EQ(Take(TextInputStreamReadLineT(reader, nullptr)), "日本");
  EXPECT_TRUE(TextInputStreamEOF(reader));

  // Setting the name renames the file on disk, and the item follows it to the new path.
  fileNameSetter(notes, Str("letter"));
  EXPECT_EQ(PathOf(notes), TemporaryPath("project/letter"));
  NewFile("outside/precious");
  NewLink("project/link", "../outside");
  // Nothing is called "backup" yet, so the copy takes that name. The link inside is copied as a
  // link: had it been followed, "backup/link/precious" would be in the list below.
  FolderItemCopyFileTo(folder, Item("backup"));
  // "outside" is a folder that exists, so the file goes into it under its own name. Unlike a
  // renamed item, a moved one goes on naming the old path.
  FolderItemMoveFileTo(notes, Item("outside"));
  EXPECT_EQ(PathOf(notes), TemporaryPath("project/letter"));
  EXPECT_EQ(Tree(),
            "backup backup/letter backup/link outside outside/letter outside/precious project "
            "project/link\n");
  EXPECT_EQ(Contents("backup/letter"), Contents("outside/letter"));

  const Object backup = Item("backup");
  // A plain delete takes only an empty folder. The error is kept in the item that was acted on.
  FolderItemDelete(backup);
  EXPECT_EQ(FolderItemGetLastError(backup), ENOTEMPTY);
  EXPECT_EQ(Take(FolderItemGetLastErrorMessage(backup)), "The directory is not empty");
  // The backup lands in "project/backup", so the removal that follows has a nested folder and two
  // links to outside to deal with. It must remove the links and leave what they lead to.
  FolderItemMoveFileTo(backup, folder);
  FolderItem_RemoveFolderAndContents(folder);
  EXPECT_EQ(FolderItemGetLastError(folder), 0);
  // Removal with contents wants a real folder. A link to a folder is refused just as a plain file
  // is, and both are still in the final list.
  for (const Object& notAFolder : {NewLink("link", "outside"), Item("outside/letter")}) {
    FolderItem_RemoveFolderAndContents(notAFolder);
    EXPECT_EQ(FolderItemGetLastError(notAFolder), ENOTDIR);
  }
  EXPECT_EQ(Tree(), "link outside outside/letter outside/precious\n");
}

TEST(FileOperations, RenamingReplacesNothing) {
  const Object item = NewFile("a", "first");
  NewFile("b", "second");
  const Object dangling = NewLink("dangling", "gone");
  // A link whose target is missing takes up its name too, although a check that follows links
  // would find nothing there. The item's own name and the empty name are refused as well. The item
  // remains "a" after each refusal, so every turn starts alike.
  for (const char* taken : {"b", "dangling", "a", ""}) {
    fileNameSetter(item, Str(taken));
    EXPECT_EQ(FolderItemGetLastError(item), kVellFileNameTaken) << taken;
  }
  // Cut off at the zero byte, this name would be "c", which is free, and the file would get a name
  // nobody asked for.
  fileNameSetter(item, Str("c\0d"s));
  EXPECT_EQ(FolderItemGetLastError(item), EINVAL);
  EXPECT_EQ(Contents("b"), "second");

  // Renaming acts on the link itself, so it works without a target.
  fileNameSetter(dangling, Str("link"));
  // Hiding a file is renaming it with a dot in front: "a" becomes ".a", and showing it takes the
  // dot away again.
  fileVisibleSetter(item, false);
  EXPECT_FALSE(fileVisibleGetter(item));
  EXPECT_EQ(Tree(), ".a b link\n");
  fileVisibleSetter(item, true);
  EXPECT_EQ(Contents("a"), "first");

  // An item with nothing on disk can be renamed as well; its path changes all the same.
  const Object missing = Item("missing");
  fileNameSetter(missing, Str("planned"));
  EXPECT_EQ(PathOf(missing), TemporaryPath("planned"));
}

TEST(FileOperations, AFailedCopyOrMoveSaysWhyAndKeepsTheSource) {
  const Object item = NewFile("a", "contents");
  const Object missing = Item("missing");
  // The error goes to the source, the item the call was made on, and not to the destination.
  FolderItemCopyFileTo(missing, item);
  EXPECT_EQ(FolderItemGetLastError(missing), ENOENT);
  // The first has no folder to go into and the second is the source itself. The empty one is the
  // temporary folder, where the copy would be called "a" and so meet the source again.
  for (const char* destination : {"none/copy", "a", ""}) {
    FolderItemCopyFileTo(item, Item(destination));
    EXPECT_EQ(FolderItemGetLastError(item), EIO) << destination;
  }
  // A rename cannot cross from one file system to another. The move reports that and does not fall
  // back on copying and deleting.
  FolderItemMoveFileTo(item, FolderItemAt("/dev"));
  EXPECT_EQ(FolderItemGetLastError(item), EXDEV);
  FolderItemMoveFileTo(item, nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(Contents("a"), "contents");

  // Unlike a rename, a move onto an existing file replaces it. The zero also shows that success
  // clears the error left by an earlier failure.
  FolderItemMoveFileTo(item, NewFile("b", "old"));
  EXPECT_EQ(FolderItemGetLastError(item), 0);
  EXPECT_EQ(Contents("b"), "contents");
}

TEST(FileOperations, AFolderIsNeverCopiedIntoItself) {
  NewFile("docs/a", "contents");
  fs::create_directory(TemporaryPath("docs/sub"));
  NewLink("shortcut", "docs/sub");
  const Object folder = Item("docs");
  // The folder itself, a folder inside it, a link that leads inside, and a name inside that does
  // not exist yet. Comparing the paths as text would miss the link. The tree is compared after
  // each attempt, since a refusal must come before anything is created.
  for (const char* destination : {"docs", "docs/sub", "shortcut", "docs/sub/copy"}) {
    FolderItemCopyFileTo(folder, Item(destination));
    EXPECT_EQ(FolderItemGetLastError(folder), EINVAL) << destination;
    EXPECT_EQ(Tree(), "docs docs/a docs/sub shortcut\n") << destination;
  }
  // The opposite direction is allowed: a folder may be copied into one that already contains it,
  // here as "sub" at the top.
  const Object sub = Item("docs/sub");
  FolderItemCopyFileTo(sub, Item());
  EXPECT_EQ(FolderItemGetLastError(sub), 0);
  EXPECT_EQ(Tree(), "docs docs/a docs/sub shortcut sub\n");
}

TEST(FileOperations, AMovedLinkNeverTakesThePlaceOfTheFileItLeadsTo) {
  NewFile("docs/report", "precious");
  fs::create_directory(TemporaryPath("links"));
  // From "links" and from "docs" alike, both targets lead to docs/report. If the link took that
  // place it would point at itself, and the contents would be lost.
  for (const std::string& target : {TemporaryPath("docs/report"), "../docs/report"s}) {
    const Object link = NewLink("links/report", target);
    // The folder and the full name come to the same place, because a move into a folder keeps the
    // name "report".
    for (const char* destination : {"docs", "docs/report"}) {
      FolderItemMoveFileTo(link, Item(destination));
      EXPECT_EQ(FolderItemGetLastError(link), EINVAL) << target << " " << destination;
    }
    EXPECT_EQ(Contents("links/report") + Contents("docs/report"), "preciousprecious");
    // Frees the name for the next turn. Deleting the link leaves its target, which the next turn
    // reads again.
    FolderItemDelete(link);
  }
}

// As "mv" and a copy do.
TEST(FileOperations, AnItemMovedOntoALinkToAFolderGoesIntoTheFolder) {
  NewFile("docs/kept");
  NewLink("shortcut", "docs");
  const Object item = NewFile("a", "contents");
  FolderItemMoveFileTo(item, Item("shortcut"));
  EXPECT_EQ(FolderItemGetLastError(item), 0);
  // The link is still there: the item went through it and did not replace it.
  EXPECT_TRUE(fileAliasGetter(Item("shortcut")));
  EXPECT_EQ(Contents("docs/a"), "contents");
  EXPECT_EQ(Tree(), "docs docs/a docs/kept shortcut\n");
}

TEST(FileOperations, ACopyThatFillsTheDiskLeavesTheFileItWasToReplace) {
  const Object large = NewFile("a", std::string(100'000, 'x'));
  NewFile("docs/a", "precious");
  NewLink("link", "docs/a");
  // Three ways to reach the same file: by its name, through its folder and through a link.
  for (const char* destination : {"docs/a", "docs", "link"}) {
    {
      // The source has 100,000 bytes and only 50,000 fit, so the copy fails after it has begun.
      // The block ends the shortage before the results are checked.
      const FullDisk full(50'000);
      FolderItemCopyFileTo(large, Item(destination));
    }
    EXPECT_EQ(FolderItemGetLastError(large), EIO) << destination;
    EXPECT_TRUE(Contents("docs/a") == "precious") << destination;
  }
  // No partial copy is left under another name, and the link is still in its place.
  EXPECT_EQ(Tree(), "a docs docs/a link\n");
}

TEST(FileOperations, ACopyChangesOnlyTheBytesOfTheFileItReplaces) {
  const Object source = NewFile("source", "new");
  const Object old = NewFile("old", "the old contents");
  FolderItemSetPermissionsInteger(old, 0640);
  FolderItemOwnerSetter(old, Str("daemon"));
  // Giving a file away takes privileges, so the owner is read back instead of taken to be
  // "daemon". The comparison below then holds whether or not the change was allowed.
  const std::string owner = Take(FolderItemOwnerGetter(old));
  FolderItemCopyFileTo(source, NewLink("link", "old"));
  EXPECT_EQ(FolderItemGetLastError(source), 0);
  // The new contents are shorter than the old, so this also shows that no tail of the old ones is
  // left.
  EXPECT_EQ(Contents("old"), "new");
  EXPECT_EQ(FolderItemGetPermissions(old), 0640);
  EXPECT_EQ(Take(FolderItemOwnerGetter(old)), owner);
  EXPECT_TRUE(fileAliasGetter(Item("link")));
  EXPECT_EQ(Tree(), "link old source\n");
}

TEST(FileOperations, AskingAboutWritingLeavesNoTrace) {
  NewFile("docs/taken", "contents");
  const Object dangling = NewLink("docs/dangling", "gone");
  // Creating or removing an entry changes its folder's modification time. With a known time set
  // first, even a trial file that was removed at once would show.
  RunProgram({"touch", "--date=@1000000000", TemporaryPath("docs")});

  EXPECT_FALSE(fileLockedGetter(dangling));
  // For an item that does not exist the question is whether it could be created, so one in a
  // missing folder counts as locked.
  EXPECT_TRUE(FolderItemIsCurrentlyWriteable(Item("docs/new")));
  EXPECT_TRUE(fileLockedGetter(Item("none/new")));
  EXPECT_EQ(Tree(), "docs docs/dangling docs/taken\n");
  EXPECT_EQ(RunProgram({"stat", "--printf=%Y", TemporaryPath("docs")}).output, "1000000000");
}

// Another process takes the name between whatever was checked and the act itself: its file must
// survive whole, and the act must not pretend that it has done what it did not.
TEST(FileOperations, LeaveARivalsFileAlone) {
  const std::string rivals = "the rival's\n";
  struct Case {
    const char* command;
    const char* item;
    // Left off the command line when empty.
    const char* argument;
    // Where the rival's file appears: the new name for "rename", the item's own path for the other
    // two.
    const char* rivalsName;
    std::string printed;
    // For "append" our text must follow the rival's line, so neither writer loses anything.
    std::string rivalsFileAfter;
    std::string tree;
  } const cases[] = {
      {"rename", "ours", "taken", "taken", "102\n", rivals, "ours taken\n"},
      {"writeable", "new", "", "new", "1\n", rivals, "new\n"},
      {"append", "log", "ours", "log", "0\n", rivals + "ours", "log\n"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.command);
    fs::remove_all(TemporaryPath());
    fs::create_directory(TemporaryPath());
    // Only a rename needs our file to exist beforehand. In the other cases the item must be absent
    // until the rival creates it.
    if (test.command == "rename"s) NewFile(test.item, "ours");
    // The variables are set through env, so the preloaded library gets into the launched program
    // and not into the test itself.
    Command command = {"env", "VELL_RIVAL_PATH=" + TemporaryPath(test.rivalsName),
                       "LD_PRELOAD=" + OurProgramPath("rival.so")};
    Command arguments = {test.command, TemporaryPath(test.item)};
    if (*test.argument) arguments.push_back(test.argument);
    const Command program = OurProgram("file_rival", arguments);
    command.insert(command.end(), program.begin(), program.end());

    EXPECT_EQ(RunProgram(command).output, test.printed);
    EXPECT_EQ(Contents(test.rivalsName), test.rivalsFileAfter);
    EXPECT_EQ(Tree(), test.tree);
    if (test.command == "rename"s) {
      EXPECT_EQ(Contents(test.item), "ours");
    }
  }
}

// Someone who may write inside a tree swaps one of its folders for a link to another place just
// before the removal lists it: the removal does not follow the link there.
TEST(FileOperations, RemoveATreeWithoutFollowingAFolderSwappedForALink) {
  fs::remove_all(TemporaryPath());
  NewFile("tree/sub/ours", "ours");
  NewFile("outside/precious", "theirs");
  Command command = {"env", "VELL_RIVAL_FOLDER=" + TemporaryPath("tree/sub"),
                     "VELL_RIVAL_LINK=" + TemporaryPath("outside"),
                     "LD_PRELOAD=" + OurProgramPath("rival.so")};
  const Command program = OurProgram("file_rival", {"removetree", TemporaryPath("tree")});
  command.insert(command.end(), program.begin(), program.end());
  // The outcome is judged by what is left on disk, not by what the program prints.
  RunProgram(command);
  EXPECT_EQ(Contents("outside/precious"), "theirs");
  // "tree/sub moved" is one name, the folder that was swapped out, with our file still in it.
  // "tree/sub" is now the link, and nothing behind it was removed.
  EXPECT_EQ(Tree(), "outside outside/precious tree tree/sub tree/sub moved tree/sub moved/ours\n");
}

TEST(FileOperations, ReportRefusedPermissions) {
  const Object file = NewFile("docs/secret", "contents");
  const Object docs = Item("docs");
  FolderItemSetPermissionsInteger(file, 0);
  FolderItemSetPermissionsInteger(docs, 0555);
  {
    // Permission bits do not hold root back, so the refusals can be seen only while the privileges
    // are dropped. They last as long as this object.
    const Unprivileged user;
    EXPECT_FALSE(FolderItemIsCurrentlyReadable(file));
    // An item that does not exist counts as readable.
    EXPECT_TRUE(FolderItemIsCurrentlyReadable(Item("missing")));
    EXPECT_TRUE(fileLockedGetter(docs));
    // One file exists but grants nothing, the other would be new in a folder that may not be
    // written.
    for (const Object& item : {file, Item("docs/new")}) {
      EXPECT_EQ(FolderItemCreateTextFile(item), nullptr);
      EXPECT_EQ(FolderItemGetLastError(item), EACCES);
    }
    FolderItem_RemoveFolderAndContents(docs);
    EXPECT_EQ(FolderItemGetLastError(docs), EACCES);
    FolderItemOwnerSetter(file, Str("daemon"));
    EXPECT_EQ(FolderItemGetLastError(file), EPERM);
  }
  // The folder had only lost its write permission, the file all of them. Both get usual modes back
  // before the contents are read.
  FolderItemSetPermissionsInteger(docs, 0755);
  FolderItemSetPermissionsInteger(file, 0644);
  EXPECT_EQ(Contents("docs/secret"), "contents");
}

TEST(FileOperations, SetPermissionsAndOwners) {
  const Object file = NewFile("a");
  const Object permissions = New("Permissions");
  PermissionsCtor(permissions, 0644);
  // From 0644, adding 0100 and 01000 gives 01744, and taking away 04 leaves 01740.
  PermissionsSetter(permissions, S_IXUSR | S_ISVTX, true);
  PermissionsSetter(permissions, S_IROTH, false);
  // The getter wants every bit of the mask: the owner has all of 0700, the group just 040 of 070.
  EXPECT_TRUE(PermissionsGetter(permissions, S_IRWXU));
  EXPECT_FALSE(PermissionsGetter(permissions, S_IRWXG));
  FolderItemSetPermissionsClass(file, permissions);
  FolderItemSetPermissionsClass(file, nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_EQ(FolderItemGetPermissions(file), 01740);

  const String owner = Own(FolderItemOwnerGetter(file));
  const String group = Own(FolderItemGroupGetter(file));
  EXPECT_EQ(RunProgram({"stat", "--printf=%a %U %G", PathOf(file)}).output,
            "1740 " + Bytes(owner) + " " + Bytes(group));
  FolderItemGroupSetter(file, Str("no such group"));
  EXPECT_EQ(FolderItemGetLastError(file), EINVAL);
  // Setting the owner that the file already has succeeds, and it clears the error from the unknown
  // group.
  FolderItemOwnerSetter(file, owner);
  EXPECT_EQ(FolderItemGetLastError(file), 0);
}

// The launched script writes into a named pipe, which is what the test waits on.
TEST(FileOperations, LaunchAProgramOrHandADocumentToTheDesktop) {
  const std::string pipe = TemporaryPath("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  // Each argument is printed with a bar after it, so "one two|" proves that the parameters arrived
  // as one argument and were not split at the blank.
  const Object script = NewFile("script", "#!/bin/sh\nprintf '%s|' \"$@\" > " + pipe + "\n");
  FolderItemImpMakeFileExecutable(script);
  // Documents are opened with the program that BROWSER names, here the script.
  setenv("BROWSER", PathOf(script).c_str(), true);

  FolderItemLaunchWithParameters(script, Str("one two"), true);
  // Opening the pipe waits until the script opens its end, and reading ends when the script closes
  // it, so no delay is needed.
  EXPECT_EQ(ReadFile(pipe), "one two|");
  const Object document = NewFile("a.txt");
  // The document cannot be run, so it goes to the handler with its own path in front of the
  // parameters.
  FolderItemLaunchWithParameters(document, Str("one two"), true);
  EXPECT_EQ(ReadFile(pipe), PathOf(document) + "|one two|");

  // Without the script there is no handler left for the document, and the script's own item names
  // a missing file.
  FolderItemDelete(script);
  FolderItemLaunch(document, true);
  EXPECT_NE(FolderItemGetLastError(document), 0);
  FolderItemLaunch(script, true);
  EXPECT_EQ(FolderItemGetLastError(script), ENOENT);
}

}  // namespace
}  // namespace test
