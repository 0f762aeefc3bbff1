// The notebook's window, opened inside the test where its objects can be counted, and used with
// real clicks and keys. The sqlite3 program and Python read what it leaves on the disk.

#include "examples/notebook/main_window.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtk/gtk.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "standin/files.h"
#include "tests/support/desktop.h"
#include "tests/support/dialogs.h"
#include "tests/support/display.h"
#include "tests/support/file_dialog.h"
#include "tests/support/pixels.h"
#include "tests/support/process.h"
#include "tests/support/sanitizers.h"
#include "tests/support/x_client.h"
#include "vell/listbox.h"
#include "vell/picture.h"
#include "vell/styled_text.h"
#include "vell/text_field.h"
#include "vell/tray_item.h"
#include "vell/window.h"

#if VELL_ADDRESS_SANITIZER
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>
#endif

// Tray items are GtkStatusIcons.
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

namespace test {
namespace {

using testing::ElementsAreArray;

constexpr uint32_t kRed = 0xE03131;

// Bytes that the program holds on the heap.
size_t HeapInUse() {
#if VELL_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

class Notebook : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    StartTray();
  }

  void TearDown() override {
    if (mNotebook) Close();
    ApplicationTest::TearDown();
  }

  void Open() {
    mNotebook.emplace(mPath);
    mNotebook->Open();
    WaitUntilActive(Window());
  }

  void Close() {
    ClickCloseBox(Window());
    RunUntil([&] { return !Window(); });
    mNotebook.reset();
  }

  RuntimeObject* Window() const { return mNotebook->Window(); }
  RuntimeObject* List() const { return Member(Window(), "Notes"); }
  RuntimeObject* Editor() const { return Member(Window(), "Editor"); }

  // What the list shows in a column, a folder's row marked with "+".
  std::vector<std::string> Column(int64_t column = notebook::kTitleColumn) const {
    std::vector<std::string> cells;
    for (int64_t row = 0; row < listCountGetter(List(), 0); ++row) {
      const std::string cell = Take(listGetCell(List(), row, column));
      cells.push_back(listGetFolder(List(), row) ? "+" + cell : cell);
    }
    return cells;
  }

  Spot InRow(int64_t row, int x) const {
    const int64_t height = ListGetRowHeight(List(), 0);
    return At(List(), x,
              static_cast<int>(ListGetHeaderHeight(List(), 0) + row * height + height / 2));
  }

  int ColumnWidth(int64_t column) const {
    return static_cast<int>(
        listColWidthActualGetter(Own(listColumnGetter(List(), column, true)), 0));
  }

  void ClickRow(int64_t row) { Click(InRow(row, 60)); }
  void ClickHeading(int x) {
    Click(At(List(), x, static_cast<int>(ListGetHeaderHeight(List(), 0) / 2)));
  }

  void PressToolbarButton(int index) const {
    GtkToolbar* toolbar = GTK_TOOLBAR(Target(Member(Window(), "Toolbar")).Widget());
    Click(CenterOf(GTK_WIDGET(gtk_toolbar_get_nth_item(toolbar, index))));
  }

  void WriteNote(const std::string& title, const std::string& rest) {
    PressKeys("ctrl+n");
    TypeText(title);
    PressKeys("Return");
    TypeText(rest);
  }

  std::string Oracle(const std::string& sql) const {
    const Finished run = RunProgram({"sqlite3", "-batch", mPath}, sql);
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.output;
  }

  const std::string mPath = TemporaryPath("notes.sqlite");
  std::optional<notebook::MainWindow> mNotebook;
};

// As the user starts it: a program with only the classes that it uses.
TEST_F(Notebook, StartsAsAProgramWithoutAReportAndQuits) {
  const std::string errors = TemporaryPath("notebook errors");
  const int errorFile = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(errorFile, 0);
  ChildProcess program(OurProgram("notebook", {mPath}), errorFile);
  close(errorFile);
  const std::string title = "notes.sqlite – Notebook";
  const bool opened = RunUntil([&] { return x::TitleOf(x::ActiveWindow()) == title; });
  SaveScreenshot("notebook_program");
  ASSERT_TRUE(opened) << ReadFile(errors);
  x::WaitForOwner(x::ActiveWindow());
  PressKeys("ctrl+q");
  EXPECT_EQ(program.Wait(), 0);
  EXPECT_EQ(ReadFile(errors), "");
}

TEST_F(Notebook, KeepsStyledNotesInFoldersInTheDatabase) {
  Open();
  SaveScreenshot("notebook_empty");
  PressToolbarButton(0);  // New
  TypeText("Shopping");
  PressKeys("Return");
  TypeText("Milk and eggs");
  WriteNote("Recipes", "Bake bread");
  PressKeys("shift+Home");
  PressKeys("ctrl+b");
  PressKeys("End");
  TypeText(" tonight");
  EXPECT_THAT(Column(), ElementsAre("+Notes", "Shopping", "Recipes"));

  ClickHeading(40);
  EXPECT_THAT(Column(), ElementsAre("+Notes", "Recipes", "Shopping"));
  Click(CenterOf(Member(Window(), "Search")));
  TypeText("MILK");
  EXPECT_THAT(Column(), ElementsAre("+Notes", "Shopping"));
  PressKeys("ctrl+a BackSpace");
  EXPECT_THAT(Column(), ElementsAre("+Notes", "Recipes", "Shopping"));

  PressKeys("shift+ctrl+n");
  WaitUntilOnScreen(Own(listActiveCellGetter(List(), 0)));
  PressKeys("ctrl+a");
  TypeText("Work");
  PressKeys("Return");
  ClickRow(3);
  WriteNote("Plan", "Ship it");
  EXPECT_THAT(Column(), ElementsAre("+Notes", "Recipes", "Shopping", "+Work", "Plan"));
  SaveScreenshot("notebook_written");
  Close();

  EXPECT_EQ(Oracle("SELECT id, name FROM folders;"), "1|Notes\n2|Work\n");
  EXPECT_EQ(Oracle("SELECT folder, title, quote(body), styles FROM notes ORDER BY id;"),
            "1|Shopping|'Shopping\nMilk and eggs'|[]\n"
            "1|Recipes|'Recipes\nBake bread tonight'|[[8,10,1]]\n"
            "2|Plan|'Plan\nShip it'|[]\n");

  // Again, and the styles come back.
  Open();
  EXPECT_THAT(Column(), ElementsAre("+Notes", "Shopping", "Recipes", "+Work", "Plan"));
  ClickRow(2);
  const Object styled = Own(StyledTextObjectGetter(Editor(), 0));
  EXPECT_EQ(Take(editTextGetter(Editor(), 0)), "Recipes\nBake bread tonight");
  EXPECT_TRUE(StyledTextGetBold(styled, 8, 10));
  EXPECT_FALSE(StyledTextGetBold(styled, 0, 8));
  EXPECT_FALSE(StyledTextGetBold(styled, 18, 8));
}

TEST_F(Notebook, ShowsAttachedPicturesAndExportsANoteAndTheList) {
  Oracle("");  // makes the file, and the notebook its tables
  Open();
  Close();
  Oracle(
      "INSERT INTO folders (name) VALUES ('Trips');"
      "INSERT INTO notes (folder, title, body, modified) VALUES "
      "(1, 'Beans', 'Beans\nSoak overnight', '2026-03-01 08:00:00'),"
      "(2, 'Alps', 'Alps\nBring a \"warm\" coat', '2026-01-05 10:30:00'),"
      "(1, 'Apples', 'Apples\nCrisp', '2026-02-11 17:45:00');");
  const Object red = SolidPicture(40, 30, kRed);
  FolderItemSaveAsPicture(FolderItemAt(HomePath("red.png")), red, kPictureFormatPNG, -1);
  WriteFile(HomePath("nothing.png"), "not a picture");

  Open();
  ASSERT_THAT(Column(), ElementsAre("+Notes", "Beans", "Apples", "+Trips", "Alps"));
  ClickRow(4);
  ChooseInFileDialog(HomePath("nothing.png"));
  WhenDialogShows([](GtkWidget* dialog) {
    EXPECT_EQ(ReadDialog(dialog).message, "“nothing.png” is no picture.");
    SaveScreenshot("notebook_not_a_picture");
    ClickDialogButton(dialog, "_Close");
  });
  PressKeys("shift+ctrl+p");
  ChooseInFileDialog(HomePath("red.png"));
  PressToolbarButton(2);  // Picture
  const int pictureLeft =
      ColumnWidth(notebook::kTitleColumn) + ColumnWidth(notebook::kModifiedColumn);
  const bool shown = RunUntil([&] { return PixelAt(InRow(4, pictureLeft + 12)) == kRed; });
  SaveScreenshot("notebook_picture");
  ASSERT_TRUE(shown);
  EXPECT_NE(PixelAt(InRow(2, pictureLeft + 12)), kRed);
  SaveScreenshot("notebook_picture");

  ChooseInFileDialog(HomePath("Alps.txt"));
  PressKeys("ctrl+e");
  EXPECT_EQ(ReadFile(HomePath("Alps.txt")), "Alps\nBring a \"warm\" coat");

  // The list goes out as it is shown: by the time of the last change, with a closed folder's notes
  // after it all the same.
  ClickHeading(200);
  Click(InRow(0, 10));  // the triangle of "Notes"
  ASSERT_THAT(Column(), ElementsAre("+Notes", "+Trips", "Alps"));
  ChooseInFileDialog(HomePath("Notes.json"));
  PressKeys("shift+ctrl+e");
  const std::string summary =
      "import json, sys\n"
      "for note in json.load(open(sys.argv[1])):\n"
      "  print(note['folder'], note['title'], note['modified'],"
      " note['picture'], sep='|')\n";
  const Finished python = RunProgram({"python3", "-c", summary, HomePath("Notes.json")});
  EXPECT_EQ(python.status, 0) << python.errors;
  EXPECT_EQ(python.output,
            "Notes|Beans|2026-03-01 08:00:00|False\n"
            "Notes|Apples|2026-02-11 17:45:00|False\n"
            "Trips|Alps|" +
                Take(listGetCell(List(), 2, notebook::kModifiedColumn)) + "|True\n");
  Close();
  EXPECT_EQ(Oracle("SELECT title, hex(substr(picture, 1, 8)) FROM notes WHERE picture NOT NULL;"),
            "Alps|89504E470D0A1A0A\n");
}

// A note without a title line begins with a paragraph, too long for a file's name.
TEST_F(Notebook, SuggestsAFileNameThatTheSystemTakesForANoteWithALongFirstLine) {
  Oracle("");
  Open();
  Close();
  std::string line;
  for (int i = 0; i < 300; ++i) line += "é";
  Oracle("INSERT INTO notes (folder, title, body) VALUES (1, '" + line + "', '" + line +
         "\nend');");
  Open();
  ClickRow(1);
  std::string suggested;
  When([] { return ActiveFileDialog() != nullptr; },
       [&] {
         char* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(ActiveFileDialog()));
         suggested = name;
         g_free(name);
       });
  const std::string expected = line.substr(0, 250) + ".txt";  // 125 of the two-byte letters
  ChooseInFileDialog(HomePath(expected));
  PressKeys("ctrl+e");  // Export
  EXPECT_EQ(suggested, expected);
  EXPECT_EQ(ReadFile(HomePath(expected)), line + "\nend");
}

TEST_F(Notebook, DeletesANoteOnlyWhenTheUserAgrees) {
  Open();
  WriteNote("Keep", "this");
  WriteNote("Drop", "that");
  for (const char* answer : {"_Cancel", "_Delete"}) {
    WhenDialogShows([answer](GtkWidget* dialog) {
      EXPECT_EQ(ReadDialog(dialog).message, "Delete “Drop”?");
      SaveScreenshot("notebook_delete");
      ClickDialogButton(dialog, answer);
    });
    PressToolbarButton(4);  // Delete
  }
  EXPECT_THAT(Column(), ElementsAre("+Notes", "Keep"));
  Close();
  EXPECT_EQ(Oracle("SELECT title FROM notes;"), "Keep\n");
}

TEST_F(Notebook, ShowsANewFolderToNameWhileASearchHidesTheOthers) {
  Open();
  WriteNote("Plan", "Ship it");
  Click(CenterOf(Member(Window(), "Search")));
  TypeText("ship");
  PressKeys("shift+ctrl+n");
  EXPECT_EQ(Take(editTextGetter(Member(Window(), "Search"), 0)), "");
  ASSERT_THAT(Column(), ElementsAre("+Notes", "Plan", "+New Folder"));
  const Object nameField = Own(listActiveCellGetter(List(), 0));
  ASSERT_TRUE(nameField);
  WaitUntilOnScreen(nameField);
  PressKeys("ctrl+a");
  TypeText("Work");
  PressKeys("Return");
  EXPECT_THAT(Column(), ElementsAre("+Notes", "Plan", "+Work"));
  Close();
  EXPECT_EQ(Oracle("SELECT id, name FROM folders;"), "1|Notes\n2|Work\n");
}

// A folder without a name would be an empty row that says nothing of what is in it.
TEST_F(Notebook, KeepsAFolderNameThatIsErased) {
  Open();
  PressKeys("shift+ctrl+n");
  const Object nameField = Own(listActiveCellGetter(List(), 0));
  ASSERT_TRUE(nameField);
  WaitUntilOnScreen(nameField);
  PressKeys("ctrl+a BackSpace Return");
  EXPECT_THAT(Column(), ElementsAre("+Notes", "+New Folder"));
  Close();
  EXPECT_EQ(Oracle("SELECT id, name FROM folders;"), "1|Notes\n2|New Folder\n");
}

TEST_F(Notebook, KeepsTheCaretWhereTheUserTypesAsTheTitleMovesTheNote) {
  Open();
  WriteNote("Banana", "one");
  WriteNote("Cherry", "two");
  ClickHeading(40);
  ASSERT_THAT(Column(), ElementsAre("+Notes", "Banana", "Cherry"));
  PressKeys("ctrl+Home");
  TypeText("An ");
  EXPECT_THAT(Column(), ElementsAre("+Notes", "An Cherry", "Banana"));
  EXPECT_EQ(Take(editTextGetter(Editor(), 0)), "An Cherry\ntwo");
  Close();
  EXPECT_EQ(Oracle("SELECT quote(body) FROM notes ORDER BY id;"),
            "'Banana\none'\n'An Cherry\ntwo'\n");
}

// Another program may change the file meanwhile.
TEST_F(Notebook, MakesAFolderAgainWhenAnotherProgramRemovedThemAll) {
  Open();
  Oracle("DELETE FROM folders;");
  PressKeys("ctrl+n");
  TypeText("Plan");
  EXPECT_THAT(Column(), ElementsAre("+Notes", "Plan"));
  Close();
  EXPECT_EQ(Oracle("SELECT folders.name, title FROM notes JOIN folders ON folder = folders.id;"),
            "Notes|Plan\n");
}

TEST_F(Notebook, SaysSoWhenTheNoteBeingWrittenWasRemovedByAnotherProgram) {
  Open();
  WriteNote("Plan", "Ship it");
  Oracle("DELETE FROM notes;");
  std::vector<std::string> explanations;
  const auto readAndClose = [&](GtkWidget* dialog) {
    explanations.push_back(ReadDialog(dialog).explanation);
    ClickDialogButton(dialog, "_Close");
  };
  WhenDialogShows(readAndClose);
  TypeText(".");
  WhenDialogShows(readAndClose);
  CancelFileDialog();   // Only a note that is there is asked where to go.
  PressKeys("ctrl+e");  // Export
  EXPECT_THAT(explanations, ElementsAre("The note is no longer in the notebook.",
                                        "The note is no longer in the notebook."));
}

TEST_F(Notebook, ComesForwardFromItsTrayIcon) {
  Open();
  auto* icon = static_cast<GtkStatusIcon*>(TrayItemHandle(mNotebook->TrayItem(), 0));
  ASSERT_TRUE(RunUntil([icon] { return gtk_status_icon_is_embedded(icon); }));
  WindowMinimize(Window());
  ASSERT_TRUE(RunUntil([&] { return !IsOnScreen(Window()); }));
  GdkRectangle area{};
  gtk_status_icon_get_geometry(icon, nullptr, &area, nullptr);
  Click({area.x + area.width / 2, area.y + area.height / 2});
  WaitUntilActive(Window());
}

TEST_F(Notebook, SortsTheNotesOfAFolderThatIsOpenedAgain) {
  Oracle("");
  Open();
  Close();
  Oracle(
      "INSERT INTO notes (folder, title, body) VALUES (1, 'Banana', 'Banana'), "
      "(1, 'Cherry', 'Cherry'), (1, 'Apple', 'Apple');");
  Open();
  ClickHeading(40);
  ClickHeading(40);
  ASSERT_THAT(Column(), ElementsAre("+Notes", "Cherry", "Banana", "Apple"));
  Click(InRow(0, 10));  // the triangle of "Notes"
  ASSERT_THAT(Column(), ElementsAre("+Notes"));
  listSetExpanded(List(), 0, true);
  EXPECT_THAT(Column(), ElementsAre("+Notes", "Cherry", "Banana", "Apple"));
}

// GTK keeps part of every status icon that a tray has taken in: copies of the colours the tray
// states, and the window the tray put around it. So the notebook's heap is measured against bare
// status icons made and docked the same way in the same process, and only what it keeps beyond
// theirs counts.
GtkStatusIcon* NewStatusIcon() {
#if VELL_ADDRESS_SANITIZER
  // A new icon loses three copies of colours inside the call, as the run time's tray items do.
  const __lsan::ScopedDisabler gtkLosesColours;
#endif
  return gtk_status_icon_new();
}

// Enchant, under gspell, loads its providers for every spell checker and unloads them with it. Each
// destructor that a library registers as it loads takes a slot in the C library's list of exit
// handlers, which the unloading frees for the next; under the address sanitizer each also adds one
// of its own, kept to the end, above which the freed slot is never taken again. That is 57 pairs of
// slots for every window that checks its spelling, 365 bytes a round here. A broker of the test's
// own keeps the providers loaded, so that no round loads them, in any build.
class SpellProvidersHeld {
 public:
  SpellProvidersHeld() {
    mEnchant = dlopen("libenchant-2.so.2", RTLD_NOW);
    if (!mEnchant) return;
    mFree = reinterpret_cast<void (*)(void*)>(dlsym(mEnchant, "enchant_broker_free"));
    const auto init = reinterpret_cast<void* (*)()>(dlsym(mEnchant, "enchant_broker_init"));
    if (init && mFree) mBroker = init();
  }
  ~SpellProvidersHeld() {
    if (mBroker) mFree(mBroker);
    if (mEnchant) dlclose(mEnchant);
  }
  SpellProvidersHeld(const SpellProvidersHeld&) = delete;
  SpellProvidersHeld& operator=(const SpellProvidersHeld&) = delete;

 private:
  void* mEnchant = nullptr;
  void (*mFree)(void*) = nullptr;
  void* mBroker = nullptr;
};

class HeapGrowth {
 public:
  // Call once a round; every tenth reads the heap.
  void Round(int round) {
    if (round % 10 == 0) mReadings.push_back({round, static_cast<int64_t>(HeapInUse())});
  }

  // Bytes a round: the median of the slopes between every two readings. A cache that the toolkit
  // empties once (its icon themes are read again when a few seconds have passed) moves only the
  // slopes across it, and the heap's swings over a few rounds shrink with the distance between
  // the readings, so neither hides a steady growth nor passes for one.
  double PerRound() const {
    std::vector<double> slopes;
    for (size_t i = 0; i < mReadings.size(); ++i) {
      for (size_t j = i + 1; j < mReadings.size(); ++j) {
        slopes.push_back(static_cast<double>(mReadings[j].bytes - mReadings[i].bytes) /
                         (mReadings[j].round - mReadings[i].round));
      }
    }
    if (slopes.empty()) return 0;
    std::nth_element(slopes.begin(), slopes.begin() + slopes.size() / 2, slopes.end());
    return slopes[slopes.size() / 2];
  }

 private:
  struct Reading {
    int round;
    int64_t bytes;
  };
  std::vector<Reading> mReadings;
};

TEST_F(Notebook, OpensAndClosesAThousandTimesWithTheHeapFlat) {
  // Emulated, a round takes about a hundred times as long; fewer are enough for the median.
  const int rounds = RunsEmulated() ? 300 : 1000;
  constexpr int kWarmUp = 50;
  // GLib's slices come from malloc in this test's environment, so that each one shows at once.
  ASSERT_STREQ(std::getenv("G_SLICE"), "always-malloc");
  const SpellProvidersHeld spellProviders;
  Oracle(
      "CREATE TABLE folders (id INTEGER PRIMARY KEY, name TEXT NOT NULL);"
      "INSERT INTO folders (name) VALUES ('Notes');"
      "CREATE TABLE notes (id INTEGER PRIMARY KEY, folder INTEGER NOT NULL, title TEXT NOT NULL,"
      " body TEXT NOT NULL, styles TEXT NOT NULL, modified TIMESTAMP NOT NULL, picture BLOB);"
      "INSERT INTO notes VALUES (1, 1, 'Spelling', 'Spelling\nA mispelt word', '[[0,8,1]]',"
      " '2026-01-01 00:00:00', NULL);");
  const int64_t objectsBefore = RuntimeDebugObjectCount();
  HeapGrowth notebook;
  for (int round = 0; round < rounds; ++round) {
    mNotebook.emplace(mPath);
    mNotebook->Open();
    // Every tenth reaches the screen with its note, whose spelling it checks; the others close
    // before they do.
    if (round % 10 == 0) {
      listSelectionSetter(List(), 0, 1);
      WaitUntilActive(Window());
      ASSERT_TRUE(EditSpellCheckGetter(Editor(), 0));
    }
    RuntimeCloseWindow(Window());
    mNotebook.reset();
    RunPendingEvents();
    ASSERT_EQ(RuntimeDebugObjectCount(), objectsBefore) << "in round " << round;
    if (round >= kWarmUp) notebook.Round(round);
  }

  // Half as many rounds of bare icons tell their slope well enough; waiting for the tray to dock
  // every tenth takes most of the test's time.
  HeapGrowth statusIcons;
  GdkPixbuf* picture = gdk_pixbuf_new(GDK_COLORSPACE_RGB, true, 8, 32, 32);
  for (int round = 0; round < kWarmUp + rounds / 2; ++round) {
    GtkStatusIcon* icon = NewStatusIcon();
    gtk_status_icon_set_from_pixbuf(icon, picture);
    gtk_status_icon_set_tooltip_text(icon, "Notebook");
    if (round % 10 == 0) {
      ASSERT_TRUE(RunUntil([icon] { return gtk_status_icon_is_embedded(icon); }))
          << "in round " << round << (IsTrayRunning() ? "" : ", after the tray had gone");
    }
    g_object_unref(icon);
    RunPendingEvents();
    if (round >= kWarmUp) statusIcons.Round(round);
  }
  g_object_unref(picture);
  RecordProperty("bytes a round", std::to_string(notebook.PerRound()));
  RecordProperty("bytes a round of a status icon", std::to_string(statusIcons.PerRound()));
  // In quiet runs the notebook's figure comes out up to 7 bytes a round above the icons', so the
  // margin is twice that; 28 bytes left behind every round show as 40 and still exceed it.
  EXPECT_LE(notebook.PerRound(), statusIcons.PerRound() + 16)
      << "a status icon keeps " << statusIcons.PerRound() << " bytes a round";
}

}  // namespace
}  // namespace test
