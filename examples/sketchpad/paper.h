#pragma once

#include <optional>

#include "examples/sketchpad/document.h"
#include "standin/window_builder.h"

namespace sketchpad {

// The canvas on which the user draws. The finished strokes are its backdrop, so that only the one
// under the mouse is painted again and again.
class Paper {
 public:
  // A new stroke takes whatever `style` is at that moment.
  Paper(Document& document, const Style& style) : mDocument(document), mStyle(style) {}

  standin::ControlDesign Design(int left, int top);

  void ShowDocument();

  // Ends the stroke under the mouse, if there is one, and adds it to the document.
  void FinishStroke();

 private:
  void BeginStroke(Point point);
  void ExtendStroke(Point point);

  Document& mDocument;
  const Style& mStyle;
  std::optional<Stroke> mStroke;
  RuntimeObject* mCanvas = nullptr;  // Its window holds it.
};

}  // namespace sketchpad
