#pragma once

#include <functional>

#include "examples/sketchpad/document.h"
#include "examples/sketchpad/paper.h"
#include "examples/sketchpad/toolbar.h"

namespace sketchpad {

// The one window: a menu bar, the toolbar, the toolbox and the paper. The application quits when it
// closes.
class MainWindow {
 public:
  explicit MainWindow(Document& document) : mDocument(document) {}

  void Open();

 private:
  standin::WindowDesign Design();
  void AddMenuHandlers();
  void OnMenuItem(const char* name, std::function<void(Document&)> command);
  void ShowDocument();

  Document& mDocument;
  Style mStyle;
  Paper mPaper{mDocument, mStyle};
  Toolbar mToolbar{mStyle};
  RuntimeObject* mWindow = nullptr;  // The library holds a window for as long as it is open.
};

}  // namespace sketchpad
