#pragma once

#include <functional>
#include <string>

#include "examples/sketchpad/disk.h"
#include "examples/sketchpad/drawing.h"

namespace sketchpad {

// The open drawing, the file that it belongs to, and the strokes that have been undone.
class Document {
 public:
  // `listener` is called after every change.
  void OnChange(std::function<void()> listener) { mListener = std::move(listener); }

  const Drawing& Strokes() const { return mStrokes; }
  bool IsModified() const { return mStrokes != mSavedStrokes; }
  bool HasFile() const { return !mFile.empty(); }

  // Without a file, the one to suggest to the user.
  Path File() const;
  std::string Name() const { return File().filename(); }

  void Reset(Drawing drawing = {}, Path file = {});
  void MarkSaved(Path file);

  void Add(Stroke stroke);
  bool CanUndo() const { return !mStrokes.empty(); }
  bool CanRedo() const { return !mUndone.empty(); }
  void Undo() { MoveLastStroke(mStrokes, mUndone); }
  void Redo() { MoveLastStroke(mUndone, mStrokes); }

 private:
  void MoveLastStroke(Drawing& from, Drawing& to);

  Drawing mStrokes;
  Drawing mSavedStrokes;
  Drawing mUndone;
  Path mFile;
  std::function<void()> mListener = [] {};
};

}  // namespace sketchpad
