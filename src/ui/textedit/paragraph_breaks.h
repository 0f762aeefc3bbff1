#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/string/string.h"

namespace vell {

// Where the paragraphs of a text lie, in characters. Line ends that follow each other (CR LF, CR
// and LF, in any mix) make one break.
class ParagraphBreaks {
 public:
  ParagraphBreaks() = default;
  explicit ParagraphBreaks(StringRef text);

  // 0 for an empty text; a break at the very end opens no paragraph.
  int64_t Count() const;

  struct Bounds {
    int64_t start = 0;
    int64_t end = 0;
  };

  // Nothing for an empty text. The range leaves out the line ends; an index past the last
  // paragraph gives the last, and a negative one the empty range at 0. A text that begins with a
  // break has a first paragraph that holds its first line end.
  std::optional<Bounds> At(int64_t index) const;

 private:
  std::vector<Bounds> mBreaks;
  int64_t mLength = 0;
  int64_t mFirstLineEndLength = 0;
};

}  // namespace vell
