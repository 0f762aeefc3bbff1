#include "services/files/file_types.h"

#include <algorithm>

#include "core/encoding/unicode.h"
#include "core/string/string_functions.h"
#include "vell/folder_item.h"
#include "vell/string.h"

namespace vell {
namespace {

enum class Match { kNone, kEveryFile, kExtension };

// In the order of registration.
std::vector<FileTypeEntry>& FileTypes() {
  static auto& sTypes = *new std::vector<FileTypeEntry>;
  return sTypes;
}

auto FindFileType(const string& name) {
  return std::ranges::find(FileTypes(), name, &FileTypeEntry::name);
}

std::vector<string> Fields(StringRef list) { return splitToVectorAtChar(list, ';'); }

// A final ";" starts no further name.
std::vector<string> FilterFields(StringRef filter) {
  std::vector<string> names = Fields(filter);
  if (!names.empty() && names.back().IsEmpty()) names.pop_back();
  return names;
}

bool NameHasSuffix(const string& name, const string& suffix) {
  return name.Right(static_cast<int64_t>(suffix.Length())) == suffix;
}

Match FileTypeMatchScore(const FileTypeEntry& type, StringRef fileName) {
  const string& extensions = type.extensions;
  if (extensions.IsEmpty() || extensions == "*" || extensions == "*.*") return Match::kEveryFile;
  const string name = string(fileName).ToUTF8();
  for (const string& extension : Fields(extensions)) {
    if (NameHasSuffix(name, extension)) return Match::kExtension;
  }
  return Match::kNone;
}

bool NamesTypeCode(const string& name, uint32_t typeCode) {
  if (name.Length() != sizeof typeCode) return false;
  return name == "????" || StringToOSType(name.Get()) == typeCode;
}

}  // namespace

string BestFileTypeNameForPath(StringRef path) {
  string bestName;
  Match best = Match::kNone;
  for (const FileTypeEntry& type : FileTypes()) {
    const Match match = FileTypeMatchScore(type, path);
    if (match <= best) continue;
    best = match;
    bestName = type.name;
  }
  return bestName;
}

std::vector<FileTypeEntry> FileTypeListFromFilter(StringRef filter) {
  std::vector<FileTypeEntry> types;
  for (const string& name : FilterFields(filter)) {
    const auto type = FindFileType(name);
    if (type != FileTypes().end()) types.push_back(*type);
  }
  return types;
}

bool FileTypeListAcceptsFile(StringRef typeNames, StringRef fileName, uint32_t typeCode) {
  for (const string& name : FilterFields(typeNames)) {
    for (const FileTypeEntry& type : FileTypes()) {
      if (type.name == name && FileTypeMatchScore(type, fileName) != Match::kNone) return true;
    }
    if (NamesTypeCode(name, typeCode)) return true;
  }
  return false;
}

bool ApplyFileExtension(string& name, StringRef extensionList, StringRef extension,
                        uint64_t maxLength) {
  if (extension.IsEmpty()) return false;
  const string dot('.');
  const string utf8 = name.ToUTF8();
  for (const string& known : Fields(extensionList)) {
    if (!known.IsEmpty() && NameHasSuffix(utf8, dot + known)) return false;
  }

  const std::string suffix = '.' + string(extension).ToStdString();
  std::string_view stem = utf8.View();
  // A leading dot hides a file; it starts no extension.
  if (const size_t lastDot = stem.rfind('.'); lastDot > 0) stem = stem.substr(0, lastDot);
  if (maxLength >= suffix.size() && maxLength - suffix.size() < stem.size()) {
    // Cut between characters, never inside one.
    size_t length = maxLength - suffix.size();
    while (length > 0 && IsUTF8Continuation(stem[length])) --length;
    stem = stem.substr(0, length);
  }
  name = string(std::string(stem) + suffix, kEncodingUTF8);
  return true;
}

}  // namespace vell

using namespace vell;

void RuntimeRegisterFileType(stringStorage* name, stringStorage*, stringStorage*,
                             stringStorage* extensions, stringStorage*) {
  FileTypes().push_back({string(name), string(extensions).ToUTF8()});
}

void RuntimeDeregisterFileType(stringStorage* name) {
  const auto type = FindFileType(string(name));
  if (type != FileTypes().end()) FileTypes().erase(type);
}
