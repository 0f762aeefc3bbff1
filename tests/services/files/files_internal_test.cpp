#include <glib.h>

#include <cstdlib>
#include <filesystem>

#include "services/files/file_types.h"
#include "services/files/folder_item_imp.h"
#include "services/files/folder_item_unix.h"
#include "services/files/folder_iterators.h"
#include "services/files/mount_points.h"
#include "services/files/special_folders.h"
#include "services/files/vell_folder_item.h"
#include "tests/services/files/files.h"
#include "vell/io.h"

namespace test {
namespace {

namespace fs = std::filesystem;
using vell::Aliases;
using vell::FolderItemImp;

vell::string Utf8(std::string_view text) { return {text, kUTF8}; }

vell::FolderItemImpPtr Imp(std::string_view name = {}) {
  return FolderItemImp::FromPath(Utf8(TemporaryPath(name)));
}

// A file that is not on disk, and so relies on the portable copy and move.
class ForeignFile final : public FolderItemImp {
 public:
  ForeignFile(std::string name, std::string contents)
      : mName(std::move(name)), mContents(std::move(contents)) {}

  vell::FolderItemImpPtr Clone() override { return nullptr; }
  bool Exists() override { return mExists; }
  // Succeeds once: the exchange returns the old value, so a second call reports failure.
  bool Delete() override { return std::exchange(mExists, false); }
  vell::string Name() override { return Utf8(mName); }

  // Each call opens a fresh copy of the contents, so reading starts at the first byte however
  // often the file is opened.
  vell::ByteStore OpenRandomAccess(vell::FileAccess) override {
    auto store = std::make_unique<vell::StringStorageMechanism>();
    store->SetString(Utf8(mContents));
    return store;
  }

 private:
  std::string mName;
  std::string mContents;
  bool mExists = true;
};

// A folder in which every new file resists a number of attempts to delete it.
class StubbornItem final : public FolderItemImp {
 public:
  // Shared by a folder, its clones and its children, so that a test can see what became of the
  // file after the items themselves are gone.
  struct State {
    int refusals = 0;
    bool fileExists = false;
  };

  StubbornItem(std::shared_ptr<State> state, bool isFolder)
      : mState(std::move(state)), mIsFolder(isFolder) {}

  vell::FolderItemImpPtr Clone() override {
    return std::make_unique<StubbornItem>(mState, mIsFolder);
  }
  vell::FolderItemImpPtr Child(vell::StringRef, Aliases) override {
    return std::make_unique<StubbornItem>(mState, false);
  }
  bool IsFolder() override { return mIsFolder; }
  bool Exists() override { return mIsFolder || mState->fileExists; }

  vell::ByteStore CreateFile() override {
    mState->fileExists = true;
    return vell::CreateTemporaryDataFile();
  }

  bool Delete() override {
    // The counter drops with each attempt. With refusals at 1, the first call finds 1 > 0, keeps
    // the file and returns false; the second finds 0 > 0 false, and the file goes.
    mState->fileExists = mState->refusals-- > 0;
    return !mState->fileExists;
  }

 private:
  std::shared_ptr<State> mState;
  bool mIsFolder;
};

// Once its probe is gone the name may be someone else's, so nothing tries to delete it later.
TEST(WriteTest, DeletesItsProbeOnceAndLeavesNothingToTryAgain) {
  const auto state = std::make_shared<StubbornItem::State>();
  state->refusals = 1;
  EXPECT_TRUE(StubbornItem(state, true).IsWriteable());
  // One refusal was allowed for, so a second attempt would have removed the file. That it still
  // exists shows that there was just one.
  EXPECT_TRUE(state->fileExists);
  // An item kept for a later attempt would hold a second reference to the state.
  EXPECT_EQ(state.use_count(), 1);
}

// No entry point gives an item a relative path, but the programs that copy and change modes must
// still never take one for an option.
TEST(DiskItem, APathThatLooksLikeAnOptionIsStillAPath) {
  NewFile("-v", "contents");
  // Both the item and access() below resolve "-v" against the working folder, which must therefore
  // be the test's own.
  fs::current_path(TemporaryPath());
  vell::FolderItemImpUnix item("-v");
  EXPECT_TRUE(item.CopyTo(*Imp("copy")));
  item.MakeFileExecutable();
  EXPECT_EQ(Contents("copy"), "contents");
  EXPECT_EQ(access("-v", X_OK), 0);
}

TEST(MountTable, IsReadWithItsEscapesAndTheRootFirst) {
  // The octal escapes stand for a space, a tab, a backslash and a newline. The table also has a
  // blank line, a line of over 100,000 characters that no modest fixed buffer holds, and a last
  // line without a newline. The root comes third in it but must come first in the result.
  NewFile("mtab",
          "/dev/sdb1 /media/My\\040Disk\\011\\134\\012 vfat rw 0 0\n\n"
          "overlay /long overlay " +
              std::string(100'000, 'x') +
              " 0 0\n"
              "/dev/sda1 / ext4 rw 0 0\n"
              "proc /proc proc rw 0 0");
  EXPECT_THAT(vell::ReadMountPoints(TemporaryPath("mtab").c_str()),
              testing::ElementsAre("/", "/media/My Disk\t\\\n", "/long", "/proc"));
  // A table that cannot be read still yields the root.
  EXPECT_THAT(vell::ReadMountPoints(TemporaryPath("missing").c_str()), testing::ElementsAre("/"));
}

TEST(PortableCopy, MovesEveryByteIntoAFolder) {
  for (const size_t size : {0, 4096, 10'000}) {
    ForeignFile file("a", std::string(size, 'x'));
    // Moving a file onto itself must succeed without the usual deletion of the source, which would
    // lose the only copy.
    EXPECT_TRUE(file.MoveTo(file));
    EXPECT_TRUE(file.Exists());
    EXPECT_TRUE(file.MoveTo(*Imp()));
    EXPECT_FALSE(file.Exists());
    EXPECT_EQ(Contents("a"), std::string(size, 'x'));
  }
}

TEST(PortableCopy, RefusesANameThatLeadsOutOfTheFolder) {
  NewFile("victim", "contents");
  fs::create_directory(TemporaryPath("inbox"));
  // From inbox, "../victim" would overwrite the file beside it, and the other three name a folder
  // instead of a new file in it. The source must survive each refusal.
  for (const char* name : {"../victim", "..", ".", ""}) {
    ForeignFile file(name, "evil");
    EXPECT_FALSE(file.MoveTo(*Imp("inbox"))) << name;
    EXPECT_TRUE(file.Exists());
  }
  EXPECT_EQ(Contents("victim"), "contents");
  EXPECT_TRUE(fs::is_directory(TemporaryPath("inbox")));
}

TEST(FrameworkFolderItem, NamesWhatAClassicOneLeadsTo) {
  NewFile("target");
  const vell::ObjectHandle item = vell::FrameworkFolderItemFromClassic(NewLink("link", "target"));
  EXPECT_EQ(Take(FolderItem_Path(item.Get())), TemporaryPath("target"));
  EXPECT_FALSE(vell::FrameworkFolderItemFromClassic(nullptr));
}

TEST(PortableCopy, KeepsTheSourceWhenTheLastBytesDoNotFit) {
  ForeignFile file("a", "more than fits");
  // The lambda ends the limit before the expectations run, since it applies to every file this
  // process writes. Of the 14 bytes 4 fit; the write then fails with EFBIG instead of killing the
  // process, because FullDisk ignores SIGXFSZ.
  const bool moved = [&] {
    const FullDisk full(4);
    return file.MoveTo(*Imp());
  }();
  EXPECT_FALSE(moved);
  EXPECT_EQ(file.LastError(), EFBIG);
  EXPECT_TRUE(file.Exists());
}

TEST(FolderItemIterator, ResolvesLinksLateAndSkipsWhatHasGone) {
  NewFile("elsewhere");
  NewFile("docs/doomed");
  NewFile("docs/kept");
  NewLink("docs/link", "../elsewhere");
  const auto iterator = Imp("docs")->NewItemIterator(Aliases::kResolve);
  // The iterator already exists here. The names are those found when it was made, so "later" does
  // not appear, but each item is made only when its turn comes, so "doomed" is passed over without
  // ending the walk.
  fs::remove(TemporaryPath("docs/doomed"));
  NewFile("docs/later");

  std::vector<std::string> names;
  while (iterator->MoveNext()) names.push_back(iterator->Current()->Name().ToStdString());
  EXPECT_THAT(names, testing::UnorderedElementsAre("kept", "elsewhere"));
  EXPECT_FALSE(iterator->MoveNext());
  // A plain file has no iterator at all, as opposed to an empty one.
  EXPECT_EQ(Imp("elsewhere")->NewItemIterator(Aliases::kKeep), nullptr);
}

TEST(DataFile, CanBeAnonymous) {
  const vell::ByteStore store = vell::CreateTemporaryDataFile();
  ASSERT_TRUE(store && store->Write("abcd", 4) && store->SetPosition(1));
  char bytes[10];
  uint32_t count = 0;
  // Ten bytes are asked for and three are left after position 1: a short read still succeeds.
  EXPECT_TRUE(store->Read(bytes, sizeof bytes, &count));
  EXPECT_EQ(std::string(bytes, count), "bcd");
  // At the end a read fails but leaves no error, which is how a caller tells the end from a fault.
  EXPECT_FALSE(store->Read(bytes, sizeof bytes, &count));
  EXPECT_EQ(store->LastError(), 0);
}

TEST(GlobalFolders, FallBackOnTheHomeFolder) {
  // Desktop is a plain file here and Documents does not exist, so both fall back on the home
  // folder. The trash has no such fallback, since deleting into the home folder would be no trash
  // at all.
  NewFile("home/Desktop");
  setenv("HOME", TemporaryPath("home").c_str(), true);
  EXPECT_EQ(Where(vell::DesktopFolder().Release()), "home/");
  EXPECT_EQ(Where(vell::DocumentsFolder().Release()), "home/");
  EXPECT_EQ(Where(vell::TrashFolder().Release()), "Nil");

  NewFile("home/.gnome-desktop/a");
  NewFile("home/.Trash/a");
  NewFile("papers/a");
  // Documents is now a link, and the folder it leads to is reported, not the link.
  NewLink("home/Documents", "../papers");
  EXPECT_EQ(Where(vell::DesktopFolder().Release()), "home/.gnome-desktop/");
  EXPECT_EQ(Where(vell::DocumentsFolder().Release()), "papers/");
  EXPECT_EQ(Where(vell::TrashFolder().Release()), "home/.Trash/");

  unsetenv("HOME");
  EXPECT_FALSE(vell::DesktopFolder() || vell::PreferencesFolder());
}

TEST(GlobalFolders, StartARelativeHomeAtTheWorkingFolder) {
  NewFile("home/Desktop/a");
  std::filesystem::current_path(TemporaryPath());
  // However the relative home is spelled, the path comes out the same, without "." parts or
  // doubled slashes.
  for (const char* home : {"home", "home/.", "./home/"}) {
    setenv("HOME", home, true);
    EXPECT_EQ(Where(vell::PreferencesFolder().Release()), "home/") << home;
    EXPECT_EQ(Where(vell::DesktopFolder().Release()), "home/Desktop/") << home;
    EXPECT_EQ(Where(GetSpecialFolder(nullptr, 1041)), "home/") << home;
  }
}

// A home that was moved elsewhere and left a link behind is the same folder, with its children.
TEST(GlobalFolders, AreFoundInAHomeThatIsALink) {
  NewFile("moved/Desktop/a");
  NewFile("moved/Documents/a");
  NewFile("moved/.Trash/a");
  NewLink("home", "moved");
  setenv("HOME", TemporaryPath("home").c_str(), true);
  // The link at home stays in the path: the answers begin with "home/", not with "moved/".
  EXPECT_EQ(Where(vell::DesktopFolder().Release()), "home/Desktop/");
  EXPECT_EQ(Where(vell::DocumentsFolder().Release()), "home/Documents/");
  EXPECT_EQ(Where(vell::TrashFolder().Release()), "home/.Trash/");
  const Object preferences = Own(vell::PreferencesFolder().Release());
  EXPECT_EQ(PathOf(preferences), TemporaryPath("home/"));
  EXPECT_EQ(Where(FolderChild(preferences, Str("settings"))), "home/settings");
  EXPECT_EQ(Where(GetSpecialFolder(nullptr, 1041)), "home/");
}

TEST(FileTypes, AreListedAndAcceptedByName) {
  RuntimeRegisterFileType(Str("Notes"), nullptr, nullptr, Str(".txt"), nullptr);
  RuntimeRegisterFileType(Str("notes"), nullptr, nullptr, Str(".log"), nullptr);
  // Both registrations come out, once each, although the filter names them twice in different
  // case. "Other" is not registered and adds nothing.
  const auto types = vell::FileTypeListFromFilter(Utf8("Notes;Other;NOTES;"));
  ASSERT_EQ(types.size(), 2u);
  EXPECT_EQ(types[1].extensions.View(), ".txt");

  const auto accepts = [](const char* names, const char* file, uint32_t typeCode = 0) {
    return vell::FileTypeListAcceptsFile(Utf8(names), Utf8(file), typeCode);
  };
  EXPECT_TRUE(accepts("Other;Notes", "a.LOG"));
  EXPECT_FALSE(accepts("Notes;TEXT", "a.png"));
  EXPECT_TRUE(accepts("Notes;TEXT", "a.png", 0x54455854));
  EXPECT_TRUE(accepts("????", "a.png"));
  EXPECT_FALSE(accepts("", "a.txt"));
}

TEST(FileTypes, GiveANameTheirExtension) {
  const struct {
    const char* name;
    const char* expected;
    uint64_t maxLength = 1024;
  } cases[] = {
      {"report", "report.txt"},
      {"report.doc", "report.txt"},
      {"report.TXT", "report.TXT"},
      {"report.text", "report.text"},
      {".profile", ".profile.txt"},
      {"a.b.c", "a.b.txt"},
      {"abcdefghij", "abcdef.txt", 10},
      {"abc", "abc.txt", 3},
      // A character is kept whole or left out.
      {"abcde\u00e9f", "abcde.txt", 10},
      {"abcd\u20acf", "abcd.txt", 10},
  };
  for (const auto& c : cases) {
    vell::string name = Utf8(c.name);
    // An extension in the list is kept in whatever case it has; another one is replaced by "txt".
    // The empty entry in the list does not make a name without an extension acceptable.
    const bool changed = ApplyFileExtension(name, Utf8("text;;txt"), Utf8("txt"), c.maxLength);
    EXPECT_EQ(name.View(), c.expected);
    EXPECT_EQ(changed, name.View() != c.name);
  }
}

}  // namespace
}  // namespace test
