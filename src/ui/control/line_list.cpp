/*
 * Cuts a text into lines by first making every line ending a carriage return, then taking pieces
 * up to the next ending.
 */
#include "ui/control/line_list.h"

#include <algorithm>
#include <string>

#include "core/string/line_endings.h"

namespace vell {

std::vector<string> SplitLineList(const string& text, std::string_view otherEndings) {
  const std::string endings = '\r' + std::string(otherEndings);
  const string list = ReplaceLineEndings(text.ToUTF8(), string('\r'));
  std::vector<string> lines;
  for (std::string_view rest = list.View(); !rest.empty();) {
    const std::string_view line = rest.substr(0, rest.find_first_of(endings));
    lines.emplace_back(line, list.Encoding());
    // With "|" as another ending, "a||b" gives "a", "" and "b". The last line may lack an ending,
    // hence the minimum.
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
  }
  return lines;
}

}  // namespace vell
