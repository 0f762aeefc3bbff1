// Sketchpad: draw with the mouse, then save, export or print the drawing. To start it:
//
//   ./dev run
//   ./dev run sketchpad examples/sketchpad/harbour.json
//
// A good order in which to read it:
//
//   main_window   the window and its menus
//   toolbox       standard controls and their events
//   toolbar       items that stand for choices of the toolbox
//   paper         a canvas that follows the mouse
//   drawing       strokes, and painting them with a Graphics
//   document      the open drawing, with undo
//   commands      what the File menu does, with the help of dialogs, drawing_json and disk
//
// docs/events.md gives the parameters of each event's handler.

#include "examples/sketchpad/commands.h"
#include "examples/sketchpad/dialogs.h"
#include "examples/sketchpad/main_window.h"
#include "standin/application.h"
#include "standin/files.h"

using namespace sketchpad;

int main() {
  Document document;
  MainWindow window(document);

  const auto opening = [&](RuntimeObject*) {
    RegisterFileTypes();
    window.Open();
  };
  // Fires for each file that is named on the command line.
  const auto documentOpened = [&](RuntimeObject*, RuntimeObject* file) {
    OpenFile(document, standin::PathOf(file));
  };
  return standin::Run({.handlers = {{"Opening", opening}, {"DocumentOpened", documentOpened}}});
}
