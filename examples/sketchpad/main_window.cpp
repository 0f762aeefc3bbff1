/*
 * Puts the window together and connects its menus, toolbar, toolbox and paper to one document and
 * one style. Open creates the window, adds the menus and their handlers, and then listens to the
 * document. From then on each change that the document reports runs ShowDocument, which renews the
 * title, the Undo and Redo items and the paper. Menu commands and closing finish the stroke under
 * the mouse first, so that they work on the complete drawing.
 */
#include "examples/sketchpad/main_window.h"

#include "examples/sketchpad/commands.h"
#include "examples/sketchpad/toolbox.h"
#include "standin/menu_builder.h"
#include "vell/window.h"

using namespace standin;

namespace sketchpad {
namespace {

// A key that stands alone goes with Control.
Object NewMenus() {
  const MenuDesign separator = {.text = "-"};
  // The names are what AddMenuHandlers and ShowDocument look the items up by, so a name has to
  // change in all these places together.
  const MenuDesign file = {
      .text = "&File",
      .items = {{.name = "New", .text = "&New", .key = "N"},
                {.name = "Open", .text = "&Open…", .key = "O"},
                separator,
                {.name = "Save", .text = "&Save", .key = "S"},
                {.name = "SaveAs", .text = "Save &As…", .key = "Shift-Ctrl-S"},
                {.name = "Export", .text = "&Export as PNG…", .key = "E"},
                separator,
                {.name = "Print", .text = "&Print…", .key = "P"},
                separator,
                {.name = "Quit", .text = "&Quit", .key = "Q", .type = "DesktopQuitMenuItem"}}};
  const MenuDesign edit = {.text = "&Edit",
                           .items = {{.name = "Undo", .text = "&Undo", .key = "Z"},
                                     {.name = "Redo", .text = "&Redo", .key = "Shift-Ctrl-Z"}}};
  return NewMenuBar({file, edit});
}

}  // namespace

void MainWindow::Open() {
  mWindow = OpenWindow(Design());
  WindowMenuBarSetter(mWindow, 0, NewMenus());
  AddMenuHandlers();
  // ShowDocument uses the window, its menu bar and the paper's canvas, so it can be the listener
  // only once they exist. The listener holds `this`, so the MainWindow must outlast the document's
  // last change. The call that follows shows the state from before there was a listener.
  mDocument.OnChange([this] { ShowDocument(); });
  ShowDocument();
  // At once, since a message about a file on the command line may come before the main loop does.
  RuntimeShowWindow(mWindow);
}

WindowDesign MainWindow::Design() {
  // Fires for the close box and for Quit alike. True keeps the window open.
  const auto cancelClosing = [this](RuntimeObject*, bool /*isQuitting*/) {
    // Adds a half-drawn stroke before the question. Otherwise MayDiscard would judge the drawing
    // without it, and might find nothing to save.
    mPaper.FinishStroke();
    return !MayDiscard(mDocument);
  };
  WindowDesign design = {.name = "MainWindow",
                         .bounds = {100, 100, kToolboxWidth + kPaperWidth, kPaperHeight},
                         .properties = {{"GrowIcon", false}, {"ZoomIcon", false}},
                         .handlers = {{"CancelClosing", cancelClosing}},
                         .controls = {mToolbar.Design()}};
  // The toolbox works on the same style as the toolbar and the paper. The callback lets the
  // toolbar follow when the toolbox has changed it.
  for (ControlDesign& control : DesignToolbox(mStyle, [this] { mToolbar.ShowStyle(); })) {
    design.controls.push_back(std::move(control));
  }
  design.controls.push_back(mPaper.Design(kToolboxWidth, 0));
  return design;
}

void MainWindow::AddMenuHandlers() {
  // Quit gets no handler here, as its item has a type of its own and CancelClosing deals with
  // unsaved changes.
  OnMenuItem("New", StartAfresh);
  OnMenuItem("Open", ChooseAndOpen);
  // The bool that Save and SaveAs return is dropped by std::function<void(Document&)>.
  OnMenuItem("Save", Save);
  OnMenuItem("SaveAs", SaveAs);
  OnMenuItem("Export", ExportAsPng);
  OnMenuItem("Print", Print);
  OnMenuItem("Undo", &Document::Undo);
  OnMenuItem("Redo", &Document::Redo);
}

void MainWindow::OnMenuItem(const char* name, std::function<void(Document&)> command) {
  // The command is captured by value, since the parameter is gone by the time the user picks the
  // item.
  AddMenuHandler(mWindow, name, [this, command](RuntimeObject*, int64_t /*index*/) {
    mPaper.FinishStroke();  // A shortcut can come in the middle of a drag.
    command(mDocument);
    return true;
  });
}

void MainWindow::ShowDocument() {
  // A modified harbour.json shows as "*harbour.json – Sketchpad". Undoing back to the saved
  // strokes takes the asterisk away again.
  const std::string mark = mDocument.IsModified() ? "*" : "";
  Set(mWindow, {{"Title", mark + mDocument.Name() + " – Sketchpad"}});

  const Object menus = Own(WindowMenuBarGetter(mWindow, 0));
  Set(MenuItemNamed(menus, "Undo"), {{"Enabled", mDocument.CanUndo()}});
  Set(MenuItemNamed(menus, "Redo"), {{"Enabled", mDocument.CanRedo()}});
  mPaper.ShowDocument();
}

}  // namespace sketchpad
