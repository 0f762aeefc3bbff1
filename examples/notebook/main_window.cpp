/*
 * Runs a notebook window: it builds the window class, menus, toolbar and tray icon, and carries
 * out their commands on the note being shown. Event handlers hold no state, so each asks Of for
 * the MainWindow of its object, which is found in the list of open windows. Menu items and toolbar
 * buttons come from one table of actions and meet in Do. Edits go straight from the editor to the
 * store, and the list then refreshes its row. Open has to run before any command, and Closed
 * undoes it.
 */
#include "examples/notebook/main_window.h"

#include <algorithm>
#include <span>
#include <vector>

#include "examples/notebook/dialogs.h"
#include "examples/notebook/styles.h"
#include "examples/notebook/text_file.h"
#include "standin/application.h"
#include "standin/files.h"
#include "standin/menu_builder.h"
#include "standin/pictures.h"
#include "vell/control.h"
#include "vell/folder_item.h"
#include "vell/picture.h"
#include "vell/styled_text.h"
#include "vell/text_field.h"
#include "vell/toolbar.h"
#include "vell/tray_item.h"
#include "vell/window.h"

using namespace standin;

namespace notebook {
namespace {

constexpr int kWidth = 900;
constexpr int kHeight = 600;
constexpr int kMargin = 12;
constexpr int kListWidth = 340;
constexpr int kSearchHeight = 34;  // the field's natural height in the default theme

// Handlers are functions that the compiler makes once for every window of the class, so each finds
// the MainWindow of the object that it is given.
template <Command kCommand>
bool OnMenuItem(RuntimeObject* window, int64_t /*index*/) {
  if (MainWindow* self = MainWindow::Of(window)) self->Do(kCommand);
  return true;
}

// The name ties the parts together: AddMenus attaches the menu handler by it and ToolbarPressed
// looks the command up by it. It has to be unique across both groups.
struct Action {
  Command command;
  const char* name;  // of the menu item and the toolbar button
  const char* menuText;
  const char* key;                // A key that stands alone goes with Control.
  const char* caption = nullptr;  // Only the menus offer an action without one.
  bool (*onMenuItem)(RuntimeObject*, int64_t) = nullptr;
};

// The command is a template argument, so each action gets a handler function of its own that needs
// no captured data.
template <Command kCommand>
constexpr Action Offer(const char* name, const char* menuText, const char* key,
                       const char* caption = nullptr) {
  return {kCommand, name, menuText, key, caption, OnMenuItem<kCommand>};
}

// The File menu, then the Edit menu. The toolbar has a separator after each group.
constexpr Action kFileActions[] = {
    Offer<Command::kNewNote>("NewNote", "&New Note", "N", "New"),
    Offer<Command::kNewFolder>("NewFolder", "New &Folder", "Shift-Ctrl-N", "Folder"),
    Offer<Command::kAttachPicture>("AttachPicture", "Attach &Picture…", "Shift-Ctrl-P", "Picture"),
    Offer<Command::kExportNote>("ExportNote", "&Export Note…", "E", "Export"),
    Offer<Command::kExportList>("ExportList", "Export &List as JSON…", "Shift-Ctrl-E"),
    Offer<Command::kDeleteNote>("DeleteNote", "&Delete Note…", "Shift-Ctrl-D", "Delete"),
};
constexpr Action kEditActions[] = {
    Offer<Command::kBold>("Bold", "&Bold", "B", "Bold"),
    Offer<Command::kItalic>("Italic", "&Italic", "I", "Italic"),
    Offer<Command::kFind>("Find", "&Find", "F"),
};
constexpr std::span<const Action> kActionGroups[] = {kFileActions, kEditActions};

std::vector<MenuDesign> MenuItems(std::span<const Action> actions) {
  std::vector<MenuDesign> items;
  for (const Action& action : actions) {
    items.push_back({.name = action.name, .text = action.menuText, .key = action.key});
  }
  return items;
}

// Actions without a caption are passed over, which leaves five buttons, a separator, two buttons
// and a separator.
void FillToolbar(RuntimeObject* toolbar) {
  for (const std::span<const Action> actions : kActionGroups) {
    for (const Action& action : actions) {
      if (!action.caption) continue;
      const Object button = New("DesktopToolbarButton");
      ToolItemCaptionSetter(button, Str(action.caption));
      ToolItemNameSetter(button, Str(action.name));
      ToolbarAppendItem(toolbar, button);
    }
    const Object separator = New("DesktopToolbarButton");
    ToolButtonStyleSetter(separator, kVellToolSeparator);
    ToolbarAppendItem(toolbar, separator);
  }
}

// The search compares the text of the names, not pointers. A name is in one group at most, so one
// press runs one command.
void ToolbarPressed(RuntimeObject* toolbar, RuntimeObject* item) {
  MainWindow* self = MainWindow::Of(toolbar);
  const std::string name = Take(ToolItemNameGetter(item));
  for (const std::span<const Action> actions : kActionGroups) {
    const auto action = std::ranges::find(actions, name, &Action::name);
    if (self && action != actions.end()) self->Do(action->command);
  }
}

// A page with lines, for the tray.
Object NewIcon() {
  // The page covers 3 to 19 across and 1 to 21 down. The lines are 10 wide, at heights 6, 10, 14
  // and 18.
  constexpr int kSide = 22;
  Object icon = NewAlphaPicture(kSide, kSide);
  const Object g = PictureGraphics(icon);
  graphicsForeColorSetter(g, 0xFCC419);
  RuntimeGraphicsFillRoundRect(g, 3, 1, kSide - 6, kSide - 2, 4, 4);
  graphicsForeColorSetter(g, 0x5C4813);
  for (int line = 6; line < kSide - 3; line += 4)
    RuntimeGraphicsFillRect(g, 6, line, kSide - 12, 1);
  return icon;
}

// The file name, without what a file name cannot hold.
std::string FileNameFor(std::string title, const std::string& extension) {
  // The limit includes the extension, so ".txt" leaves 251 bytes for the title. "a/b" gives
  // "a-b.txt", an empty title "Note.txt" and ".plan" "Note.plan.txt". "Note" goes in before the
  // cut, so that it counts too.
  constexpr size_t kLongestName = 255;  // bytes, on the usual file systems
  std::ranges::replace(title, '/', '-');
  if (title.empty() || title.starts_with('.')) title.insert(0, "Note");
  // A long first line is cut between two characters.
  size_t end = std::min(title.size(), kLongestName - extension.size());
  while (end < title.size() && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) --end;
  // In UTF-8 the later bytes of a character have the form 10xxxxxx. If the cut falls before such a
  // byte, `end` has moved back to the character's first byte, and the whole character goes.
  title.resize(end);
  return title + extension;
}

// The windows between Open and Closed, not owned here. A MainWindow must not move in memory while
// it is listed; main keeps them in a std::list, whose elements stay where they are.
std::vector<MainWindow*> sOpen;

}  // namespace

// The class is defined at the first call and shared by all later windows. With these sizes the
// list starts at 58 and is 530 high, and the editor starts at 364 and is 524 wide.
RuntimeClass* MainWindow::WindowClass() {
  const auto searched = [](RuntimeObject* field) {
    MainWindow* self = Of(field);
    const std::string search = Take(editTextGetter(field, 0));
    if (self) Attempt("The notes cannot be searched.", [&] { self->mList.Show(search); });
  };
  const auto edited = [](RuntimeObject* editor) {
    MainWindow* self = Of(editor);
    // ShowNote sets the editor's text too, which is no edit by the user. The flag keeps that from
    // being saved as one.
    if (self && !self->mIsLoading) Attempt("The note cannot be saved.", [&] { self->SaveNote(); });
  };
  const auto closing = [](RuntimeObject* window) {
    if (MainWindow* self = Of(window)) self->Closed();
  };
  const int listTop = 2 * kMargin + kSearchHeight;
  const int editorLeft = 2 * kMargin + kListWidth;
  static RuntimeClass* const sClass = DefineWindow({
      .name = "NotebookWindow",
      .bounds = {120, 120, kWidth, kHeight},
      .handlers = {{"Closing", closing}},
      .controls = {{.type = "DesktopToolbar",
                    .name = "Toolbar",
                    .bounds = {{0, 0, kWidth, 30}},
                    .handlers = {{"Opening", FillToolbar}, {"Pressed", ToolbarPressed}}},
                   {.type = "DesktopTextField",
                    .name = "Search",
                    .bounds = {{kMargin, kMargin, kListWidth, kSearchHeight}},
                    .properties = {{"Hint", "Search"}},
                    .handlers = {{"TextChanged", searched}}},
                   NotesList::Design({kMargin, listTop, kListWidth, kHeight - listTop - kMargin}),
                   // A control's font takes whole points: size 16 is 12 points, where 14 would
                   // be 10.5 and show as the theme's 10.
                   {.type = "DesktopTextArea",
                    .name = "Editor",
                    .bounds = {{editorLeft, kMargin, kWidth - editorLeft - kMargin,
                                kHeight - 2 * kMargin}},
                    .properties = {{"Styled", true}, {"TextSize", 16.0}, {"Enabled", false}},
                    .handlers = {{"TextChanged", edited}}}},
  });
  return sClass;
}

// A control is traced to its window first; any other object is taken for a window or a tray item.
// The result is null before Open has listed the window and after Closed, so every handler has to
// check it.
MainWindow* MainWindow::Of(RuntimeObject* object) {
  const Object window =
      IsA(object, "DesktopUIControl") ? Own(DesktopControl_WindowGetter(object)) : Share(object);
  for (MainWindow* open : sOpen) {
    if (open->mWindow == window || open->mTrayItem == object) return open;
  }
  return nullptr;
}

// Closed clears mWindow, so a window that the user has closed, or that was never opened, is not
// closed here.
MainWindow::~MainWindow() {
  if (mWindow) RuntimeCloseWindow(mWindow);
}

// The window is made before it is listed, so events during its making find no MainWindow. The list
// is attached last, when the search field and editor are already known.
void MainWindow::Open() {
  mWindow = NewWindow(WindowClass());
  sOpen.push_back(this);
  Set(mWindow, {{"Title", mName + " – Notebook"}});
  mSearch = Member(mWindow, "Search");
  mEditor = Member(mWindow, "Editor");
  AddMenus();
  AddTrayItem();
  mList.Attach(Member(mWindow, "Notes"));
}

// Quit gets no handler here, as its menu item type brings the behaviour. The other items are
// matched to their handlers by the name that MenuItems gave them.
void MainWindow::AddMenus() {
  std::vector<MenuDesign> file = MenuItems(kFileActions);
  file.push_back({.text = "-"});
  file.push_back({.name = "Quit", .text = "&Quit", .key = "Q", .type = "DesktopQuitMenuItem"});
  WindowMenuBarSetter(mWindow, 0,
                      NewMenuBar({{.text = "&File", .items = file},
                                  {.text = "&Edit", .items = MenuItems(kEditActions)}}));
  for (const std::span<const Action> actions : kActionGroups) {
    for (const Action& action : actions) AddMenuHandler(mWindow, action.name, action.onMenuItem);
  }
}

// A tray item is no control and has no window to ask for, so Of compares it with mTrayItem. The
// call at the end needs its "::", or it would name this method.
void MainWindow::AddTrayItem() {
  // Either button brings the window forward.
  const auto pressed = [](RuntimeObject* item, int64_t /*code*/) {
    if (MainWindow* self = Of(item)) RuntimeShowWindow(self->mWindow);
  };
  mTrayItem = New("DesktopTrayItem");
  TrayItemSetPicture(mTrayItem, 0, NewIcon());
  TrayItemSetHelpTag(mTrayItem, 0, Str(mName + " – Notebook"));
  AddHandler(mTrayItem, "Pressed", pressed);
  ::AddTrayItem(App(), mTrayItem);
}

// The tray item is removed while mTrayItem still names it, and the list lets go before the store
// closes. Once the window is off sOpen and the pointers are null, Of no longer finds it and the
// destructor leaves it alone. The MainWindow itself lives on in its owner.
void MainWindow::Closed() {
  RemoveTrayItem(App(), mTrayItem);
  mTrayItem = nullptr;
  mList.Detach();
  mStore.Close();
  std::erase(sOpen, this);
  mWindow = mEditor = mSearch = nullptr;
}

// Find needs no Attempt, and ToggleStyle has its own with a fitting message. The rest go through
// the second switch, where a new command needs a case, or it does nothing.
void MainWindow::Do(Command command) {
  switch (command) {
    case Command::kFind: return RuntimeSetFocus(mSearch);
    case Command::kBold: return ToggleStyle(kBold);
    case Command::kItalic: return ToggleStyle(kItalic);
    default: break;
  }
  Attempt("Notebook cannot do that.", [&] {
    switch (command) {
      case Command::kNewNote: return NewNote();
      case Command::kNewFolder: return NewFolder();
      case Command::kAttachPicture: return AttachPicture();
      case Command::kExportNote: return ExportNote();
      case Command::kExportList: return ExportList();
      case Command::kDeleteNote: return DeleteNote();
      default: return;
    }
  });
}

// Note 0 means none, and leaves the editor empty and disabled. The text is read before anything
// changes, so if the store throws, the old note stays in place. Styles come after the text they
// apply to.
void MainWindow::ShowNote(int64_t note) {
  const NoteText text = note ? mStore.Text(note) : NoteText();
  mNote = note;
  mIsLoading = true;
  editTextSetter(mEditor, 0, Str(text.body));
  ApplyStyles(Own(StyledTextObjectGetter(mEditor, 0)), text.styles);
  mIsLoading = false;
  controlEnabledSetter(mEditor, 0, note != 0);
  // Only a note is checked: to set the checker up reads the dictionary, which takes longer than to
  // open the window.
  if (note) EditSpellCheckSetter(mEditor, 0, true);
}

// Runs after each change of text, and from ToggleStyle. Text and styles are saved together, so the
// stored runs fit the stored text.
void MainWindow::SaveNote() {
  if (!mNote) return;
  mStore.SaveText(mNote, Take(editTextGetter(mEditor, 0)),
                  StylesOf(Own(StyledTextObjectGetter(mEditor, 0))));
  mList.Refresh(mNote);
}

// The folder is read from the selection before the list is filled again. The direct Show is needed
// even though clearing the search field also leads to one, because an empty field is not touched.
// Select comes after it, when the new note has its row.
void MainWindow::NewNote() {
  const int64_t note = mStore.AddNote(mList.SelectedFolder());
  // An empty note matches no search.
  if (!mList.Search().empty()) editTextSetter(mSearch, 0, Str(""));
  mList.Show("");
  mList.Select(note);
  ShowNote(note);
  RuntimeSetFocus(mEditor);
}

// The list is shown afresh first, so that the folder has a row whose name can be edited.
void MainWindow::NewFolder() {
  const int64_t folder = mStore.AddFolder("New Folder");
  // A search hides the folders that hold no note found, as an empty one.
  if (!mList.Search().empty()) editTextSetter(mSearch, 0, Str(""));
  mList.Show("");
  mList.EditFolderName(folder);
}

// The title is read while the note still exists. Passing the present search to Show keeps the list
// filtered as it was.
void MainWindow::DeleteNote() {
  if (!mNote) return;
  const std::string title = mStore.Summary(mNote).title;
  if (!Confirm("Delete “" + title + "”?", "The note cannot be brought back.", "Delete")) return;
  mStore.DeleteNote(mNote);
  mList.Show(mList.Search());
}

// Flips the style of the selection, then saves at once rather than waiting for a change of text.
void MainWindow::ToggleStyle(int style) {
  if (!mNote) return;
  if (style == kBold) editSelBoldSetter(mEditor, 0, !editSelBoldGetter(mEditor, 0));
  if (style == kItalic) editSelItalicSetter(mEditor, 0, !editSelItalicGetter(mEditor, 0));
  Attempt("The note cannot be saved.", [this] { SaveNote(); });
}

// Cancelling ends quietly. A file that does not open as an image is reported here, without an
// exception, and the store is not touched.
void MainWindow::AttachPicture() {
  if (!mNote) return;
  const auto file = AskWhatToOpen("Attach Picture");
  if (!file) return;
  const Object picture = Own(FolderItemOpenImage(FolderItemAt(file->string())));
  if (!picture) {
    return ReportFailure("“" + file->filename().string() + "” is no picture.",
                         "Notebook reads PNG, JPEG, GIF, BMP and TIFF files.");
  }
  mStore.AttachPicture(mNote, picture);
  mList.Refresh(mNote);
}

// Takes the body from the store, which each edit keeps up to date, and before the dialog opens.
// Only the text is written, without its styles. A failure to write reaches the user through the
// Attempt in Do.
void MainWindow::ExportNote() {
  if (!mNote) return;
  const std::string body = mStore.Text(mNote).body;
  const auto file = AskWhereToSave("Export Note", FileNameFor(mStore.Summary(mNote).title, ".txt"));
  if (file) WriteTextFile(*file, body);
}

// Needs no open note. The JSON is made only once a file has been chosen.
void MainWindow::ExportList() {
  const auto file = AskWhereToSave("Export List", "Notes.json");
  if (file) WriteTextFile(*file, mList.ToJson());
}

}  // namespace notebook
