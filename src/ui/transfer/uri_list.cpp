/*
 * Turns a dropped list of URIs into local paths. The list is cut at each CR or LF, and PathInURI
 * answers each piece with a path or with an empty string, which is skipped.
 */
#include "ui/transfer/uri_list.h"

#include <algorithm>

#include "base/bytes.h"
#include "core/string/byte_coding.h"
#include "services/files/folder_item_imp.h"

namespace vell {
namespace {

constexpr std::string_view kFileScheme = "file:";
constexpr std::string_view kLocalRoot = "//localhost/";

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  // A text shorter than the prefix is compared whole, and so does not match.
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// Empty for a line that names no file.
string PathInURI(std::string_view uri) {
  if (!StartsWithIgnoringCase(uri, kFileScheme)) return {};
  uri.remove_prefix(kFileScheme.size());
  // Leaves the last slash in place: "//localhost/a" becomes "/a".
  if (StartsWithIgnoringCase(uri, kLocalRoot)) uri.remove_prefix(kLocalRoot.size() - 1);
  while (uri.starts_with("//")) uri.remove_prefix(1);
  if (!uri.starts_with('/')) return {};
  const string path = URLPercentDecode(string(uri, kEncodingUTF8), kEncodingUTF8);
  return IsPlainPath(path) ? path : string();
}

}  // namespace

bool IsFileURIList(std::string_view list) { return StartsWithIgnoringCase(list, kFileScheme); }

std::vector<string> PathsInURIList(std::string_view list) {
  std::vector<string> paths;
  // Lines should end in CR LF, but some programs send only one of the two.
  for (size_t start = 0, end = 0; start < list.size(); start = end + 1) {
    // CR LF leaves an empty piece between its two characters, which PathInURI rejects.
    end = std::min(list.find_first_of("\r\n", start), list.size());
    string path = PathInURI(list.substr(start, end - start));
    if (!path.IsEmpty()) paths.push_back(std::move(path));
  }
  return paths;
}

}  // namespace vell
