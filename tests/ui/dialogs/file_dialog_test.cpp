/*
 * Opens the real GTK file dialogs and answers them with keys, clicks and calls on the chooser,
 * then checks the paths they give. Showing a dialog blocks until it is answered, so each test
 * first sets up its answers with When, InTurn or ChooseInFileDialog, and these run from the
 * dialog's own event loop. An answer waits for a condition, often IsInFolder, so that it does not
 * act on a dialog that is still loading. The fixture registers the file types that the filters
 * name and gives each test a folder to work in.
 */
#include "tests/support/file_dialog.h"
#include "tests/support/dialogs.h"

#include <gtk/gtk.h>

#include <climits>
#include <filesystem>

#include "standin/files.h"
#include "standin/window_builder.h"
#include "vell/file_dialog.h"
#include "vell/folder_item.h"
#include "vell/streams.h"
#include "vell/virtual_volume.h"

namespace test {
namespace {

// Null while no file dialog is up, which IsInFolder relies on.
GtkFileChooser* Chooser() { return GTK_FILE_CHOOSER(ActiveFileDialog()); }

// Takes over a string that GLib allocated and frees it; null becomes an empty string.
std::string TakeGText(gchar* text) {
  const std::string copy = text ? text : "";
  g_free(text);
  return copy;
}

std::string Question() {
  gchar* text = nullptr;
  g_object_get(ActiveOverwriteQuestion(), "text", &text, nullptr);
  return TakeGText(text);
}

// Counts from 0 in the order shown. Only the list is freed: the filters belong to the chooser, so
// the pointer is good for as long as the chooser keeps the filter.
GtkFileFilter* FilterAt(int index) {
  GSList* filters = gtk_file_chooser_list_filters(Chooser());
  gpointer filter = g_slist_nth_data(filters, index);
  g_slist_free(filters);
  return static_cast<GtkFileFilter*>(filter);
}

// Asks the filter about a display name alone, so no such file has to exist.
bool Shows(GtkFileFilter* filter, const char* name) {
  const GtkFileFilterInfo file = {.contains = GTK_FILE_FILTER_DISPLAY_NAME, .display_name = name};
  return gtk_file_filter_filter(filter, &file);
}

// Both the list and the names in it are the caller's to free.
int SelectedCount() {
  GSList* names = gtk_file_chooser_get_filenames(Chooser());
  const int count = g_slist_length(names);
  g_slist_free_full(names, g_free);
  return count;
}

// Takes over the reference that the call gave, so that a test can compare the path without leaking
// the item.
std::string TakePath(RuntimeObject* item) { return PathOf(Own(item)); }

class FileDialog : public ApplicationTest {
 protected:
  void SetUp() override {
    ApplicationTest::SetUp();
    std::filesystem::create_directory(mFolder);
    // The lists are written in different ways on purpose: with and without a dot, with spaces,
    // split by semicolon or comma, as wildcards, and empty.
    const std::pair<const char*, const char*> types[] = {{"Text", ".txt;text"},
                                                         {"Page", " .htm , html"},
                                                         {"Any", "*"},
                                                         {"All", "*.*"},
                                                         {"Bare", ""}};
    for (const auto& [name, extensions] : types) {
      RuntimeRegisterFileType(Str(name), nullptr, nullptr, Str(extensions), nullptr);
    }
  }

  Object NewDialog(const char* type, const Settings& settings) const {
    Object dialog = New(type);
    Set(dialog, settings);
    // Set after the given settings, so the dialog starts in the test's folder.
    FolderItemDialogInitialDirectorySetter(dialog, FolderItemAt(mFolder));
    return dialog;
  }

  // GTK gives the folder without the closing slash that mFolder has, so one is added before
  // comparing. False while there is no dialog, so it can serve as a condition to wait for.
  bool IsInFolder() const {
    return Chooser() && TakeGText(gtk_file_chooser_get_current_folder(Chooser())) + '/' == mFolder;
  }

  // The dot in its name must not be taken for the start of an extension.
  const std::string mFolder = HomePath("x.y/");
};

TEST(FileDialogObject, KeepsItsProperties) {
  const Object dialog = New("SaveAsDialog");
  // A new dialog has -1 for a place that was not set.
  EXPECT_EQ(FolderItemDialogTopGetter(dialog, 0), -1);
  EXPECT_EQ(FolderItemDialogLeftGetter(dialog, 0), -1);
  EXPECT_EQ(FolderItemDialogResultGetter(dialog), nullptr);

  Set(dialog,
      {{"Top", 1}, {"Left", 2}, {"Title", "a"}, {"Filter", "b"}, {"SuggestedFileName", "c"}});
  Set(dialog, {{"ActionButtonCaption", "d"}, {"CancelButtonCaption", "e"}, {"PromptText", "f"}});
  FolderItemDialogInitialDirectorySetter(dialog, FolderItemAt("/tmp"));
  // Run once more after the properties are set, to show that it does not put them back to their
  // defaults.
  FolderItemDialogInitializer(dialog);
  EXPECT_EQ(FolderItemDialogTopGetter(dialog, 0), 1);
  EXPECT_EQ(FolderItemDialogLeftGetter(dialog, 0), 2);
  EXPECT_EQ(TakePath(FolderItemDialogInitialDirectoryGetter(dialog)), "/tmp/");
  // Each property holds a letter of its own, so "abcdef" shows that no getter reads another one's
  // text.
  std::string texts;
  for (const auto getter :
       {FolderItemDialogTitleGetter, FolderItemDialogFilterGetter,
        FolderItemDialogSuggestedFileNameGetter, FolderItemDialogActionButtonCaptionGetter,
        FolderItemDialogCancelButtonCaptionGetter, FolderItemDialogPromptTextGetter}) {
    texts += Take(getter(dialog));
  }
  EXPECT_EQ(texts, "abcdef");
}

// Showing it gives nil and fails a check, which is taken here.
TEST(FileDialogObject, TheBaseClassCannotBeShown) {
  EXPECT_EQ(FolderItemDialogShowModal(New("FolderItemDialog")), nullptr);
  EXPECT_THAT(TakeFailedChecks(), ElementsAre("0"));
}

TEST_F(FileDialog, AsksBeforeOverwritingTheFileThatTheExtensionLeadsTo) {
  WriteFile(mFolder + "report.txt", "precious");
  const Object dialog = NewDialog(
      "SaveAsDialog", {{"Title", "Save it"}, {"Filter", "Text"}, {"SuggestedFileName", "x"}});
  std::vector<std::string> questions;
  const auto answer = [&](const char* keys) {
    questions.push_back(Question());
    SaveScreenshot("file_dialog_overwrite");
    PressKeys(keys);
  };
  // Types a name without an extension. The filter makes it report.txt, which exists, so the
  // question must be about that file and not about "report".
  const auto typeName = [] {
    EXPECT_EQ(ActiveFileDialog(), FindWindowTitled("Save it"));
    TypeText("report");
    PressKeys("Delete Return");  // Delete takes back what GTK may have completed.
  };
  // Refusing leads back to the file dialog, where saving again must bring the same question a
  // second time; only then is it accepted.
  InTurn({{[&] { return IsInFolder(); }, typeName},
          {ActiveOverwriteQuestion, [&] { answer("alt+n"); }},
          {ActiveFileDialog, [] { PressKeys("alt+s"); }},
          {ActiveOverwriteQuestion, [&] { answer("alt+y"); }}});

  EXPECT_EQ(TakePath(FolderItemDialogShowModal(dialog)), mFolder + "report.txt");
  const std::string question = "'" + mFolder + "report.txt' already exists.\nOverwrite it?";
  EXPECT_THAT(questions, ElementsAre(question, question));
  // The dialog gives a path and no more: the file keeps its contents even after the user agrees to
  // overwrite it.
  EXPECT_EQ(ReadFile(mFolder + "report.txt"), "precious");
}

TEST_F(FileDialog, AsksBeforeSavingOverALinkThatLeadsNowhere) {
  // The link's target does not exist, so a check that followed the link would find nothing there
  // and never ask.
  std::filesystem::create_symlink(HomePath("elsewhere"), mFolder + "report.txt");
  std::vector<std::string> questions;
  ChooseInFileDialog(mFolder + "report");
  When(ActiveOverwriteQuestion, [&] {
    questions.push_back(Question());
    PressKeys("alt+y");
  });
  // The question names the link, but the item that comes back is what the link points to.
  EXPECT_EQ(TakePath(RuntimeGetSaveFolderItem(Str("Text"), nullptr)), HomePath("elsewhere"));
  EXPECT_THAT(questions, ElementsAre("'" + mFolder + "report.txt' already exists.\nOverwrite it?"));
}

TEST_F(FileDialog, OffersNoOverwritingOfAFolderThatTheExtensionLeadsTo) {
  std::filesystem::create_directory(mFolder + "report.txt");
  const Object dialog =
      NewDialog("SaveAsDialog", {{"Filter", "Text"}, {"SuggestedFileName", "report"}});
  bool asked = false;
  // A way out in case the question does come: it closes both dialogs, so that the test fails on
  // `asked` and does not hang.
  When(ActiveOverwriteQuestion, [&] {
    asked = true;
    PressKeys("Escape");
    When(ActiveFileDialog, [] { PressKeys("alt+c"); });
  });
  // A click answers at once, where the button's mnemonic would wait to show it pressed.
  InTurn({{[&] { return IsInFolder(); }, [] { ClickDialogButton(ActiveFileDialog(), "gtk-save"); }},
          {[&] { return IsInFolder(); },
           [] {
             // The dialog must still be in its folder after the click on Save, since a folder
             // cannot be overwritten; cancelling ends the test.
             SaveScreenshot("file_dialog_save_over_folder");
             PressKeys("alt+c");
           }}});
  EXPECT_EQ(FolderItemDialogShowModal(dialog), nullptr);
  EXPECT_FALSE(asked);
  EXPECT_TRUE(std::filesystem::is_directory(mFolder + "report.txt"));
}

TEST_F(FileDialog, SavesUnderTheExtensionOfTheType) {
  // "Text" turns "new" into "new.txt", "Any" leaves "new.txt" alone, and with no filter "new"
  // stays as typed. The typed name replaces the suggested "old.doc" each time.
  const struct {
    const char *filter, *typed, *saved;
  } cases[] = {{"Text", "new", "new.txt"}, {"Any", "new.txt", "new.txt"}, {"", "new", "new"}};
  for (const auto& [filter, typed, saved] : cases) {
    ChooseInFileDialog(mFolder + typed);
    EXPECT_EQ(TakePath(RuntimeGetSaveFolderItem(Str(filter), Str("old.doc"))), mFolder + saved);
  }

  // With new.txt already there, typing just "new" must lead to the question too.
  WriteFile(mFolder + "new.txt", "");
  ChooseInFileDialog(mFolder + "new");
  AnswerOverwriteQuestion(true);
  EXPECT_EQ(TakePath(RuntimeGetSaveFolderItem(Str("Text"), nullptr)), mFolder + "new.txt");
}

TEST_F(FileDialog, CutsANameThatTheExtensionWouldMakeTooLongForTheDisk) {
  // With NAME_MAX at 255, the typed name has 253 letters, and ".txt" would make it 257. Cut to 251
  // letters it comes to 255 with the extension, the longest the disk takes.
  const std::string typed(NAME_MAX - 2, 'n');
  const std::string saved = std::string(NAME_MAX - 4, 'n') + ".txt";
  const Object dialog =
      NewDialog("SaveAsDialog", {{"Filter", "Text"}, {"SuggestedFileName", typed}});
  When([&] { return IsInFolder(); }, [] { PressKeys("alt+s"); });
  const Object file = Own(FolderItemDialogShowModal(dialog));
  EXPECT_EQ(PathOf(file), mFolder + saved);
  // Creating the file proves that the name really fits.
  EXPECT_TRUE(Own(FolderItemCreateBinaryFile(file, nullptr)));

  // GTK would refuse a name that has grown too long.
  std::string renamed;
  // Starts with Page, so that switching to Text changes the extension while the dialog is up; that
  // way must cut the name as well.
  Set(dialog, {{"Filter", "Page;Text"}});
  When([&] { return IsInFolder(); },
       [&] {
         gtk_file_chooser_set_filter(Chooser(), FilterAt(1));
         renamed = TakeGText(gtk_file_chooser_get_current_name(Chooser()));
         PressKeys("alt+c");
       });
  EXPECT_EQ(FolderItemDialogShowModal(dialog), nullptr);
  EXPECT_EQ(renamed, saved);
}

TEST_F(FileDialog, TheNameFollowsTheFilterEvenOfATypeThatIsGone) {
  // "Unknown" is not registered and gets no filter, so Text, Page, Any, All and Bare stand at 0 to
  // 4.
  Object dialog = NewDialog("SaveAsDialog", {{"Filter", "Text;Unknown;Page;Any;All;Bare"},
                                             {"SuggestedFileName", "report.doc"}});
  std::vector<std::string> names;
  When([&] { return IsInFolder(); },
       [&] {
         // Lets go of the dialog and the type while both are in use. The filter must still know
         // its extension when it is chosen again at the end.
         dialog = nullptr;
         RuntimeDeregisterFileType(Str("Text"));
         // Page turns .doc into .htm, the first of its extensions without the spaces around it.
         // Any, All and Bare name no extension and leave .htm alone, and Text gives .txt.
         for (const int index : {1, 2, 3, 4, 0}) {
           gtk_file_chooser_set_filter(Chooser(), FilterAt(index));
           names.push_back(TakeGText(gtk_file_chooser_get_current_name(Chooser())));
         }
         PressKeys("alt+s");
       });
  EXPECT_EQ(TakePath(FolderItemDialogShowWithin(dialog, nullptr)), mFolder + "report.txt");
  EXPECT_THAT(names,
              ElementsAre("report.htm", "report.htm", "report.htm", "report.htm", "report.txt"));
}

TEST_F(FileDialog, TheNameKeepsTheFolderThatItWasTypedWithWhenTheFilterChanges) {
  std::filesystem::create_directory(mFolder + "sub");
  const Object dialog =
      NewDialog("SaveAsDialog", {{"Filter", "Page;Text"}, {"SuggestedFileName", "sub/report"}});
  std::string renamed;
  When([&] { return IsInFolder(); },
       [&] {
         // Only the last part of "sub/report" may change: losing "sub/" would save the file in the
         // wrong folder.
         gtk_file_chooser_set_filter(Chooser(), FilterAt(1));
         renamed = TakeGText(gtk_file_chooser_get_current_name(Chooser()));
         PressKeys("alt+s");
       });
  EXPECT_EQ(TakePath(FolderItemDialogShowModal(dialog)), mFolder + "sub/report.txt");
  EXPECT_EQ(renamed, "sub/report.txt");
}

TEST_F(FileDialog, OpensSeveralFilesAndForgetsThemWhenCancelled) {
  for (const char* name : {"a.txt", "b.text", "c.txt", "d.png"}) WriteFile(mFolder + name, "");
  const Object dialog =
      NewDialog("OpenDialog", {{"Filter", "Text;Any;Bare"}, {"MultiSelect", true}});
  // Waits for a selected file as well as the folder, because ctrl+a would find nothing in a list
  // that is still empty.
  const auto isListed = [&] { return IsInFolder() && SelectedCount() > 0; };
  const auto accept = [] {
    // "*" shows names that have an extension, so README is left out, while the type with no
    // extensions shows it.
    EXPECT_TRUE(Shows(FilterAt(1), "d.png"));
    EXPECT_FALSE(Shows(FilterAt(1), "README"));
    EXPECT_TRUE(Shows(FilterAt(2), "README"));
    SaveScreenshot("file_dialog_open");
    PressKeys("alt+o");
  };
  InTurn({{isListed, [] { PressKeys("ctrl+a"); }}, {[] { return SelectedCount() > 1; }, accept}});

  EXPECT_EQ(TakePath(FolderItemDialogShowModal(dialog)), mFolder + "a.txt");
  // Text is the filter in force, so d.png is not listed and selecting everything gives three
  // files.
  ASSERT_EQ(OpenDialogCount(dialog), 3);
  EXPECT_EQ(TakePath(OpenDialogItem(dialog, 1, true)), mFolder + "b.text");
  EXPECT_EQ(TakePath(OpenDialogItem(dialog, 2, false)), mFolder + "c.txt");
  // Just outside the valid 0 to 2, at either end.
  for (const int64_t index : {-1, 3}) {
    EXPECT_EQ(OpenDialogItem(dialog, index, false), nullptr);
    EXPECT_RAISED("OutOfBoundsException");
  }

  CancelFileDialog();
  // Cancelling must also clear the files of the showing before, or a caller would read stale ones.
  EXPECT_EQ(FolderItemDialogShowModal(dialog), nullptr);
  EXPECT_EQ(OpenDialogCount(dialog), 0);
  EXPECT_EQ(FolderItemDialogResultGetter(dialog), nullptr);
}

TEST_F(FileDialog, ShowsTheFolderOfAFileThatIsGivenAsTheFolderToShow) {
  WriteFile(mFolder + "report.txt", "");
  const Object dialog = New("OpenDialog");
  // A file is given where a folder is expected; the dialog must open in the folder that holds it.
  FolderItemDialogInitialDirectorySetter(dialog, FolderItemAt(mFolder + "report.txt"));
  bool wasInFolder = false;
  When(ActiveFileDialog, [&] {
    // Lets the dialog finish loading before its folder is read.
    Settle();
    wasInFolder = IsInFolder();
    SaveScreenshot("file_dialog_folder_of_a_file");
    PressKeys("alt+c");
  });
  EXPECT_EQ(FolderItemDialogShowModal(dialog), nullptr);
  EXPECT_TRUE(wasInFolder);
}

TEST_F(FileDialog, ShowsNoFolderOfTheDiskForOneInsideAVirtualVolume) {
  const Object volume = Own(FolderItemCreateVirtualVolume(FolderItemAt(mFolder + "volume")));
  const Object dialog = New("OpenDialog");
  // The root of a virtual volume has no place on the disk, and its path must not be mistaken for
  // the disk's own root.
  FolderItemDialogInitialDirectorySetter(dialog, Own(VirtVolRootGetter(volume)));
  std::string shown;
  When(ActiveFileDialog, [&] {
    Settle();
    shown = TakeGText(gtk_file_chooser_get_current_folder(Chooser()));
    PressKeys("alt+c");
  });
  EXPECT_EQ(FolderItemDialogShowModal(dialog), nullptr);
  EXPECT_NE(shown, "/");
}

TEST_F(FileDialog, OpensAFileWhoseNameIsNotUTF8) {
  // The byte E9 on its own is not valid UTF-8. It must come back unchanged, or the path would lead
  // to no file.
  WriteFile(mFolder + "caf\xE9", "");
  When([&] { return IsInFolder() && SelectedCount() > 0; }, [] { PressKeys("alt+o"); });
  EXPECT_EQ(TakePath(FolderItemDialogShowModal(NewDialog("OpenDialog", {}))), mFolder + "caf\xE9");
}

TEST_F(FileDialog, TheResultOfALinkIsItsTarget) {
  WriteFile(mFolder + "target", "");
  std::filesystem::create_symlink(mFolder + "target", mFolder + "link");
  const Object dialog = New("OpenDialog");
  ChooseInFileDialog(mFolder + "link");
  const Object result = Own(FolderItemDialogShowModal(dialog));
  // The result is the link's target, but the dialog's list of items, read below, keeps the path of
  // the link itself.
  EXPECT_EQ(PathOf(result), mFolder + "target");
  // The getter gives an object of its own, not the one that showing the dialog returned.
  EXPECT_NE(Own(FolderItemDialogResultGetter(dialog)).Get(), result.Get());
  EXPECT_EQ(TakePath(OpenDialogItem(dialog, 0, false)), mFolder + "link");
}

TEST_F(FileDialog, TheGlobalFunctionsOpenSelectAndCancel) {
  WriteFile(mFolder + "é.txt", "");
  ChooseInFileDialog(mFolder + "é.txt");
  EXPECT_EQ(TakePath(RuntimeGetOpenFolderItem(Str("Text"))), mFolder + "é.txt");

  ChooseInFileDialog(mFolder);
  // The path of a chosen folder ends in a slash, as mFolder does.
  EXPECT_EQ(TakePath(RuntimeSelectFolder()), mFolder);

  // The close box counts as cancelling and gives nil.
  When(ActiveFileDialog, [] { ClickCloseBox(ActiveFileDialog()); });
  EXPECT_EQ(RuntimeGetSaveFolderItem(Str("Text"), Str("name")), nullptr);
}

}  // namespace
}  // namespace test
