// Building a String from pieces of others.
#include <algorithm>
#include <vector>

#include "base/bytes.h"
#include "core/encoding/conversion.h"
#include "core/string/finder.h"
#include "core/string/string_ops.h"

namespace vell {
namespace {

enum class Occurrences { kFirst, kAll };

/// The bytes with the separator between them, in one allocation.
string JoinBytes(std::span<const std::string_view> pieces, std::string_view separator,
                 TextEncodingCode encoding) {
  uint64_t length = separator.size() * (pieces.size() - 1);
  for (const std::string_view piece : pieces) length += piece.size();

  string result;
  char* out = result.Allocate(length);
  if (!out) return {};
  out = std::ranges::copy(pieces.front(), out).out;
  for (const std::string_view piece : pieces.subspan(1)) {
    out = std::ranges::copy(piece, std::ranges::copy(separator, out).out).out;
  }
  result.SetEncoding(encoding);
  return result;
}

/// What is left of the source around the matches: a single piece when there is none.
std::vector<std::string_view> PiecesAround(StringRef source, const Finder& finder,
                                           Occurrences occurrences) {
  std::vector<std::string_view> pieces;
  finder.ForEachField([&](std::string_view piece) {
    pieces.push_back(piece);
    return occurrences == Occurrences::kAll;
  });
  if (occurrences == Occurrences::kFirst && pieces.front().size() < source.Length()) {
    pieces.push_back(source.View().substr(pieces.front().size() + finder.MatchLength()));
  }
  return pieces;
}

bool HoldsOnlyASCII(StringRef text) {
  const string utf8 = ConvertStringEncoding(text, kEncodingUTF8);
  return AllBytesAreASCII(utf8.IsEmpty() ? text.View() : utf8.View());
}

/// The source's encoding, unless that is ASCII and too small for the replacement.
TextEncodingCode EncodingAfterReplacing(StringRef source, StringRef replacement) {
  const bool outgrows = source.Encoding() == kEncodingASCII &&
                        replacement.Encoding() != kEncodingASCII && !HoldsOnlyASCII(replacement);
  return outgrows ? kEncodingUTF8 : source.Encoding();
}

string ReplaceCharacters(StringRef source, StringRef find, StringRef replacement,
                         Occurrences occurrences) {
  const auto pieces = PiecesAround(source, Finder::IgnoringCase(source, find), occurrences);
  if (pieces.size() == 1) return string(source);

  const TextEncodingCode encoding = EncodingAfterReplacing(source, replacement);
  const string inserted = ConvertStringEncoding(LabelledForUseIn(replacement, encoding), encoding);
  if (inserted.IsEmpty() && !replacement.IsEmpty()) return string(source);
  return JoinBytes(pieces, inserted.View(), encoding);
}

TextEncodingCode EncodingForJoining(std::span<const StringRef> items, StringRef separator) {
  // An empty first item leaves the first word to the separator, if there is one.
  StringRef first = items.front().IsEmpty() ? separator : items.front();
  if (first.IsEmpty()) {
    const auto found = std::ranges::find_if_not(items, &StringRef::IsEmpty);
    if (found != items.end()) first = *found;
  }

  TextEncodingCode encoding = first.Encoding();
  for (const StringRef item : items) {
    if (item.IsEmpty() || item.Encoding() == encoding) continue;
    encoding = CombineEncodings(encoding, item.Encoding(), true);
  }
  if (separator.Encoding() == kEncodingUnknown || HoldsOnlyASCII(separator)) return encoding;
  return CombineEncodings(encoding, separator.Encoding(), true);
}

}  // namespace

string StringOpsClassic::Replace(StringRef source, StringRef find, StringRef replacement) const {
  return ReplaceCharacters(source, find, replacement, Occurrences::kFirst);
}

string StringOpsClassic::ReplaceAll(StringRef source, StringRef find, StringRef replacement) const {
  return ReplaceCharacters(source, find, replacement, Occurrences::kAll);
}

string StringOpsBase::ReplaceB(StringRef source, StringRef find, StringRef replacement) const {
  const auto pieces = PiecesAround(source, Finder::Exact(source, find), Occurrences::kFirst);
  if (pieces.size() == 1) return string(source);
  return JoinBytes(pieces, replacement.View(), source.Encoding());
}

string StringOpsBase::ReplaceAllB(StringRef source, StringRef find, StringRef replacement) const {
  const auto pieces = PiecesAround(source, Finder::Exact(source, find), Occurrences::kAll);
  if (pieces.size() == 1) return string(source);
  return JoinAround(pieces, source.Encoding(), replacement);
}

string JoinAround(std::span<const std::string_view> pieces, TextEncodingCode encoding,
                  StringRef filling) {
  if (filling.IsEmpty()) return JoinBytes(pieces, {}, encoding);
  if (std::ranges::all_of(pieces, &std::string_view::empty)) {
    return JoinBytes(pieces, filling.View(), filling.Encoding());
  }
  if (CombineEncodings(encoding, filling.Encoding(), false) == encoding &&
      encoding != kEncodingUnknown) {
    return JoinBytes(pieces, filling.View(), encoding);
  }

  std::vector<string> items;
  for (const std::string_view piece : pieces) {
    if (!items.empty()) items.emplace_back(filling);
    items.emplace_back(piece, encoding);
  }
  return GetStringOps().Join(items, {});
}

string StringOpsClassic::Join(std::span<const StringRef> items, StringRef separator) const {
  if (items.empty()) return {};
  if (items.size() == 1) return string(items.front());

  const TextEncodingCode encoding = EncodingForJoining(items, separator);
  std::vector<string> conversions;
  // Text that cannot be converted still gives its own bytes.
  const auto bytesOf = [&](StringRef text) {
    if (text.IsEmpty() || text.Encoding() == encoding) return text.View();
    const string& converted = conversions.emplace_back(ConvertStringEncoding(text, encoding));
    return converted.IsEmpty() ? text.View() : converted.View();
  };

  std::vector<std::string_view> pieces(items.size());
  std::ranges::transform(items, pieces.begin(), bytesOf);
  return JoinBytes(pieces, bytesOf(LabelledForUseIn(separator, encoding)), encoding);
}

string StringOpsClassic::Join(std::span<const string> items, StringRef separator) const {
  return Join(std::vector<StringRef>(items.begin(), items.end()), separator);
}

}  // namespace vell
