/*
 * Keeps the open drawing, its undone strokes and a copy of the strokes as last saved, with which
 * IsModified compares. Changes end by calling the listener, which therefore sees the finished
 * state.
 */
#include "examples/sketchpad/document.h"

#include <utility>

namespace sketchpad {

Path Document::File() const {
  std::error_code ignored;
  return HasFile() ? mFile : std::filesystem::current_path(ignored) / "Untitled.json";
}

void Document::Reset(Drawing drawing, Path file) {
  mStrokes = std::move(drawing);
  mUndone.clear();
  MarkSaved(std::move(file));
}

void Document::MarkSaved(Path file) {
  mFile = std::move(file);
  mSavedStrokes = mStrokes;
  mListener();
}

void Document::Add(Stroke stroke) {
  mStrokes.push_back(std::move(stroke));
  // The undone strokes followed a drawing that no longer exists, so Redo must not bring them back.
  mUndone.clear();
  mListener();
}

void Document::MoveLastStroke(Drawing& from, Drawing& to) {
  if (from.empty()) return;
  to.push_back(std::move(from.back()));
  from.pop_back();
  mListener();
}

}  // namespace sketchpad
