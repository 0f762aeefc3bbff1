// Building a String from pieces of others. Without memory for the list of pieces the result is Nil,
// as it is without memory for the String.
#include <algorithm>
#include <new>
#include <vector>

#include "base/bytes.h"
#include "core/encoding/conversion.h"
#include "core/string/finder.h"
#include "core/string/string_ops.h"

namespace vell {
namespace {

enum class Occurrences { kFirst, kAll };

// JoinBytes reads its pieces through these two, so one template serves views, Strings and records;
// the last two reach it as a StringRef.
std::string_view BytesOf(std::string_view bytes) { return bytes; }
std::string_view BytesOf(StringRef text) { return text.View(); }

// The bytes of at least one piece, `pieceBytes` in all, with the separator between them.
template <typename Pieces>
string JoinBytes(const Pieces& pieces, uint64_t pieceBytes, std::string_view separator,
                 TextEncodingCode encoding) {
  // The size is worked out before anything is written and has to match what the loop writes: "a"
  // and "bc" with ", " between them take 3 + 2 * 1 = 5 bytes. With no pieces, `size() - 1` would
  // wrap around.
  return WriteString(pieceBytes + separator.size() * (pieces.size() - 1), encoding, [&](char* out) {
    const auto between = [&separator](char* at) {
      // A separator of one byte is stored directly; an empty one goes through CopyBytes like the
      // longer ones.
      if (separator.size() != 1) return CopyBytes(separator, at);
      *at = separator.front();
      return at + 1;
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
      if (i > 0) out = between(out);
      out = CopyBytes(BytesOf(pieces[i]), out);
    }
    return out;
  });
}

template <typename Pieces>
string JoinBytes(const Pieces& pieces, std::string_view separator, TextEncodingCode encoding) {
  uint64_t pieceBytes = 0;
  // Summed in 64 bits, since the pieces together can be longer than the 32-bit length that a
  // String can have.
  for (const auto& piece : pieces) pieceBytes += BytesOf(piece).size();
  return JoinBytes(pieces, pieceBytes, separator, encoding);
}

// Text that cannot be converted still gives its own bytes.
string ConvertedOrUnchanged(StringRef text, TextEncodingCode encoding) {
  const string converted = WithBytesIn(encoding, text);
  return converted.IsEmpty() ? string(text) : converted;
}

// What is left of the source around the matches: a single piece when there is none.
std::vector<std::string_view> PiecesAround(StringRef source, const Finder& finder,
                                           Occurrences occurrences) {
  std::vector<std::string_view> pieces;
  finder.ForEachField([&](std::string_view piece) {
    pieces.push_back(piece);
    return occurrences == Occurrences::kAll;
  });
  // For kFirst the walk stopped after one piece, the text before the first match. If that is
  // shorter than the source, there was a match, and the rest begins behind it: "a-b-c" cut at "-"
  // gives "a" and, from offset 1 + 1, "b-c". A match at the very end adds an empty piece, so that
  // a single piece still means no match.
  if (occurrences == Occurrences::kFirst && pieces.front().size() < source.Length()) {
    pieces.push_back(source.View().substr(pieces.front().size() + finder.MatchLength()));
  }
  return pieces;
}

bool HoldsOnlyASCII(StringRef text) {
  // Judged after conversion, as raw bytes can mislead: U+4142 in UTF-16 is the bytes 41 and 42,
  // which look like ASCII, but E4 85 82 in UTF-8.
  return AllBytesAreASCII(ConvertedOrUnchanged(text, kEncodingUTF8).View());
}

// The source's encoding, unless that is ASCII and too small for the replacement.
TextEncodingCode EncodingAfterReplacing(StringRef source, StringRef replacement) {
  // The two label comparisons come first and spare most calls the conversion. An ASCII source
  // given a UTF-8 "e" stays ASCII, while "é" makes the result UTF-8, in which the source's ASCII
  // bytes can stay as they are.
  const bool outgrows = source.Encoding() == kEncodingASCII &&
                        replacement.Encoding() != kEncodingASCII && !HoldsOnlyASCII(replacement);
  return outgrows ? kEncodingUTF8 : source.Encoding();
}

string ReplaceCharacters(StringRef source, StringRef find, StringRef replacement,
                         Occurrences occurrences) try {
  const auto pieces = PiecesAround(source, Finder::IgnoringCase(source, find), occurrences);
  if (pieces.size() == 1) return string(source);

  const TextEncodingCode encoding = EncodingAfterReplacing(source, replacement);
  const string inserted = WithBytesIn(encoding, LabelledForUseIn(replacement, encoding));
  // A replacement that is lost in conversion leaves the source as it was, instead of deleting the
  // matches. One that was empty from the start does delete them: "a-b" becomes "ab".
  if (inserted.IsEmpty() && !replacement.IsEmpty()) return string(source);
  return JoinBytes(pieces, inserted.View(), encoding);
} catch (const std::bad_alloc&) {
  return {};
}

// All that a join needs to know beforehand. A long list of items is slow to go through twice.
struct JoinPlan {
  TextEncodingCode encoding;
  uint64_t itemBytes = 0;
  bool mayNeedConversion = false;

  void Include(TextEncodingCode other) {
    if (other == encoding) return;
    const TextEncodingCode combined = CombineEncodings(encoding, other, true);
    // A part can keep its bytes if it already has the combined encoding, or is ASCII going into
    // UTF-8.
    const auto fits = [combined](TextEncodingCode part) {
      return part == combined || (part == kEncodingASCII && combined == kEncodingUTF8);
    };
    // The encoding so far is tested as well, on behalf of the items already included, so this has
    // to come before it is overwritten. Once set, the flag stays.
    mayNeedConversion |= !fits(encoding) || !fits(other);
    encoding = combined;
  }
};

template <typename Items>
JoinPlan PlanJoin(Items items, StringRef separator) {
  // An empty first item leaves the first word to the separator, if there is one.
  StringRef first = StringRef(items.front()).IsEmpty() ? separator : StringRef(items.front());
  // With no separator either, the first item that has text decides.
  for (auto item = items.begin(); first.IsEmpty() && item != items.end(); ++item) first = *item;

  JoinPlan plan = {first.Encoding()};
  for (const StringRef item : items) {
    if (!item.IsEmpty()) plan.Include(item.Encoding());
    plan.itemBytes += item.Length();
  }
  // A separator of plain ASCII characters has no say here: a UTF-16 comma between UTF-8 items
  // leaves the result in UTF-8.
  if (separator.Encoding() != kEncodingUnknown && !HoldsOnlyASCII(separator)) {
    plan.Include(separator.Encoding());
  }
  return plan;
}

template <typename Items>
string JoinItems(Items items, StringRef separator) try {
  if (items.empty()) return {};
  // A single item keeps its own encoding, and the separator plays no part.
  if (items.size() == 1) return string(items.front());

  const JoinPlan plan = PlanJoin(items, separator);
  const TextEncodingCode encoding = plan.encoding;
  const string between = ConvertedOrUnchanged(LabelledForUseIn(separator, encoding), encoding);
  if (!plan.mayNeedConversion) return JoinBytes(items, plan.itemBytes, between.View(), encoding);

  // Conversion can change lengths, so `plan.itemBytes` no longer holds and the shorter JoinBytes
  // adds them up again.
  std::vector<string> converted;
  converted.reserve(items.size());
  for (const StringRef item : items) converted.push_back(ConvertedOrUnchanged(item, encoding));
  return JoinBytes(converted, between.View(), encoding);
} catch (const std::bad_alloc&) {
  return {};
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
  // The replacement's bytes go in unconverted, under the source's label.
  return JoinBytes(pieces, replacement.View(), source.Encoding());
}

string StringOpsBase::ReplaceAllB(StringRef source, StringRef find, StringRef replacement) const
    try {
  const auto pieces = PiecesAround(source, Finder::Exact(source, find), Occurrences::kAll);
  if (pieces.size() == 1) return string(source);
  return JoinAround(pieces, source.Encoding(), replacement);
} catch (const std::bad_alloc&) {
  return {};
}

string JoinAround(std::span<const std::string_view> pieces, TextEncodingCode encoding,
                  StringRef filling) {
  if (filling.IsEmpty()) return JoinBytes(pieces, {}, encoding);
  // Nothing of the source is left, as when each "-" in "--" is replaced, so the filling alone
  // decides the encoding.
  if (std::ranges::all_of(pieces, &std::string_view::empty)) {
    return JoinBytes(pieces, filling.View(), filling.Encoding());
  }
  if (CombineEncodings(encoding, filling.Encoding(), false) == encoding &&
      encoding != kEncodingUnknown) {
    return JoinBytes(pieces, filling.View(), encoding);
  }

  // Otherwise Join settles the encoding, from a list in which pieces and fillings alternate: "a"
  // and "b" around "x" become "a", "x", "b". An empty first piece still takes its place in the
  // list, so the next one gets its filling.
  std::vector<string> items;
  for (const std::string_view piece : pieces) {
    if (!items.empty()) items.emplace_back(filling);
    items.emplace_back(piece, encoding);
  }
  return GetStringOps().Join(items, {});
}

string StringOpsClassic::Join(std::span<stringStorage* const> items, StringRef separator) const {
  return JoinItems(items, separator);
}

string StringOpsClassic::Join(std::span<const string> items, StringRef separator) const {
  return JoinItems(items, separator);
}

}  // namespace vell
