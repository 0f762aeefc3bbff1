#pragma once

#include <cstddef>
#include <string_view>

#include "base/byte_search.h"
#include "core/encoding/character_tables.h"
#include "core/string/string.h"

namespace vell {

// A search for one String in another, prepared once and run from any byte offset. Both Strings
// must outlive it. An empty pattern is never found.
class Finder {
 public:
  static constexpr size_t kNotFound = std::string_view::npos;

  // Matches the bytes of the pattern as they are, at any offset.
  static Finder Exact(StringRef source, StringRef pattern);

  // Matches whole characters in either case. A pattern that the source's encoding cannot express
  // is never found.
  static Finder IgnoringCase(StringRef source, StringRef pattern);

  // The byte offset of the first match at or after `from`.
  size_t Find(size_t from) const;

  // The bytes in a match; the two cases of a character are always equally long.
  size_t MatchLength() const { return mPattern.Length(); }

  // As many as ForEachField visits.
  size_t CountFields() const {
    if (mMethod == Method::kBytes && MatchLength() == 1) {
      return CountByte(mSource, mPattern.View().front()) + 1;
    }
    size_t count = 0;
    ForEachField([&count](std::string_view) {
      ++count;
      return true;
    });
    return count;
  }

  // Calls visit(bytes) for what lies before, between and after the matches, which do not overlap,
  // until it returns false.
  template <typename Visit>
  void ForEachField(Visit visit) const {
    if (mMethod == Method::kBytes && MatchLength() == 1) return ForEachFieldAtByte(visit);
    for (size_t start = 0;;) {
      const size_t match = Find(start);
      if (!visit(mSource.substr(start, match - start)) || match == kNotFound) return;
      start = match + MatchLength();
    }
  }

 private:
  enum class Method { kBytes, kByteTable, kUTF8, kStepwise };

  // The same for the commonest separator, one byte as it is, without a search's checks each time.
  template <typename Visit>
  void ForEachFieldAtByte(Visit visit) const {
    const char separator = mPattern.View().front();
    for (size_t start = 0;;) {
      const size_t match = mSource.find(separator, start);
      if (!visit(mSource.substr(start, match - start)) || match == kNotFound) return;
      start = match + 1;
    }
  }

  Finder(StringRef source, string pattern);

  size_t FindByTable(size_t from) const;
  size_t FindInUTF8(size_t from) const;
  size_t FindStepwise(size_t from) const;
  size_t FindBetweenShifts(size_t from) const;
  size_t CharLength(std::string_view text) const;
  bool MatchesAt(size_t offset) const;

  std::string_view mSource;
  TextEncodingCode mEncoding;
  string mPattern;
  // The pattern with every character in its other case.
  string mOtherCase;
  Method mMethod = Method::kBytes;
  const SingleByteCharacterTable* mTable = nullptr;
  const LeadByteSet* mLeads = nullptr;
  // How far a search of ISO-2022-JP has walked, and whether the text stands in ASCII there.
  struct ShiftWalk {
    size_t offset = 0;
    bool inASCII = true;
  };
  mutable ShiftWalk mShiftWalk;
};

// A pattern or replacement that is about to meet text in the given encoding. Bytes of unknown
// encoding count as being in that encoding, except where they cannot well be: they are then
// labelled with the system's, so that converting them has an effect.
string LabelledForUseIn(StringRef text, TextEncodingCode encoding);

}  // namespace vell
