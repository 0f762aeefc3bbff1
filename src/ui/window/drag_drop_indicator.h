#pragma once

namespace vell {

// The marks that a window shows for the items of a drag while it passes over.
class DragDropIndicator {
 public:
  virtual ~DragDropIndicator() = default;

  // Removes all marks.
  virtual void Clear() {}
};

}  // namespace vell
