// Searching Strings and cutting them into fields.
#include <algorithm>
#include <span>
#include <vector>

#include "core/encoding/character_tables.h"
#include "core/encoding/unicode.h"
#include "core/string/finder.h"
#include "core/string/string_ops.h"

namespace vell {
namespace {

// How many items lie before a 1-based start.
size_t ItemsBefore(int64_t start) { return std::clamp<int64_t>(start, 1, UINT32_MAX) - 1; }

// Turns a 1-based start in units into a byte offset and the match back again. With units of 2
// bytes, start 3 searches from byte 4, and a match at byte 6 is position 6 / 2 + 1 = 4. No match
// gives 0.
int64_t FindPosition(const Finder& finder, int64_t start, size_t unitSize = 1) {
  const size_t match = finder.Find(ItemsBefore(start) * unitSize);
  return match == Finder::kNotFound ? 0 : match / unitSize + 1;
}

// Counts characters only between the start and the match, as those before the start are known. In
// "éaéb", a search for "b" from 2 skips 2 bytes and matches at byte 5; the 3 bytes between hold 2
// characters, so the position is 1 + 2 + 1 = 4.
int64_t FindCharacterPosition(const Finder& finder, int64_t start, std::string_view utf8) {
  const size_t skipped = AdvanceUTF8(utf8, ItemsBefore(start));
  const size_t match = finder.Find(skipped);
  if (match == Finder::kNotFound) return 0;
  return ItemsBefore(start) + CountUTF8Characters(utf8.substr(skipped, match - skipped)) + 1;
}

int64_t CountFieldsOf(StringRef source, const Finder& separators) {
  // An empty source has no fields, not one empty field; both forms of SplitAtSeparators keep to
  // the same rule.
  return source.IsEmpty() ? 0 : static_cast<int64_t>(separators.CountFields());
}

string NthFieldOf(StringRef source, const Finder& separators, int64_t index) {
  string result;
  separators.ForEachField([&](std::string_view field) {
    if (index == 1) result = Substring(source, field);
    // `index` counts down to the wanted field and the walk stops there. If the fields run out
    // first, `result` is still Nil.
    return index-- > 1;
  });
  return result;
}

void SplitAtSeparators(StringRef source, const Finder& separators, const FieldReceiver& receive) {
  if (source.IsEmpty()) return;
  separators.ForEachField([&](std::string_view field) {
    receive(Substring(source, field));
    return true;
  });
}

// Substring, without a handle in between.
stringStorage* NewField(StringRef source, std::string_view field) {
  if (field.empty()) return nullptr;
  // A field as long as the source is the whole of it. Release hands the reference on to whoever
  // receives the record.
  if (field.size() == source.Length()) return string(source).Release();
  return NewStringStorage(field, source.Encoding());
}

void SplitAtSeparators(StringRef source, const Finder& separators, const FieldRoom& room) {
  // The fields are walked twice, first to learn how much room to ask for and then to fill it. The
  // room is asked for even when the count is 0; a null answer ends the split before any field is
  // made.
  const size_t count = source.IsEmpty() ? 0 : separators.CountFields();
  stringStorage** const first = room(count);
  if (!first || count == 0) return;
  std::span fields(first, count);
  separators.ForEachField([&](std::string_view field) {
    fields.front() = NewField(source, field);
    fields = fields.subspan(1);
    // Stops when the room is full, so `fields.front()` is not reached on an empty span.
    return !fields.empty();
  });
}

// The fields that a receiver would get, moved into their room.
void MoveIntoRoom(std::vector<string> fields, const FieldRoom& room) {
  stringStorage** const first = room(fields.size());
  // Each reference passes from its String to a slot. Without room, the Strings keep theirs and go
  // with the vector.
  if (first) std::ranges::transform(fields, first, &string::Release);
}

// The bytes in the first character, with a surrogate pair taken as one.
size_t WholeCharLength(std::string_view bytes, TextEncodingCode encoding) {
  if (encoding == kEncodingUTF8) return UTF8CharLength(bytes);
  if (const LeadByteSet* leads = GetDoubleByteParseTable(encoding)) return leads->CharLength(bytes);

  // Limited to what is left, so that an odd last byte of UTF-16 comes out alone: 5 bytes without a
  // pair are cut into 2, 2 and 1.
  const size_t unit = std::min<size_t>(CodeUnitSize(encoding), bytes.size());
  // The size is tested before the second unit is read. D83D followed by DE00 gives 4 bytes, a high
  // surrogate on its own 2.
  const bool isPair = IsUTF16Encoding(encoding) && bytes.size() >= 2 * unit &&
                      IsHighSurrogate(CodeUnitAt(bytes, encoding)) &&
                      IsLowSurrogate(CodeUnitAt(bytes.substr(unit), encoding));
  return isPair ? 2 * unit : unit;
}

void SplitIntoCharacters(std::string_view bytes, TextEncodingCode encoding,
                         const FieldReceiver& receive) {
  while (!bytes.empty()) {
    const size_t length = WholeCharLength(bytes, encoding);
    receive(string(bytes.substr(0, length), encoding));
    bytes.remove_prefix(length);
  }
}

}  // namespace

int64_t FindNoCase(int64_t start, StringRef source, StringRef find, SearchUnits units) {
  if (source.IsEmpty()) return 0;
  // An empty `find` gives back the start as it came, even one beyond the end.
  if (find.IsEmpty()) return start;

  const Finder finder = Finder::IgnoringCase(source, find);
  const TextEncodingCode encoding = source.Encoding();
  // UTF-16 positions count 16-bit units, whatever `units` asks for, and a surrogate pair counts as
  // two.
  if (encoding == kEncodingUTF16) return FindPosition(finder, start, sizeof(char16_t));

  const bool countsUTF8 = encoding == kEncodingUTF8 || encoding == kEncodingASCII;
  if (!countsUTF8 || units == SearchUnits::kBytes) return FindPosition(finder, start);
  // A loop of searches should not walk from the beginning each time if it need not.
  if (encoding == kEncodingUTF8 && start > 1 && GetStringOps().Len(source) == source.Length()) {
    return FindPosition(finder, start);
  }
  return FindCharacterPosition(finder, start, source.View());
}

int64_t StringOpsBase::InStrB(StringRef source, StringRef find, int64_t start) const {
  if (source.IsEmpty()) return 0;
  return find.IsEmpty() ? start : FindPosition(Finder::Exact(source, find), start);
}

int64_t StringOpsClassic::InStr(StringRef source, StringRef find, int64_t start) const {
  return FindNoCase(start, source, find, SearchUnits::kCharacters);
}

int64_t StringOpsBase::CountFieldsB(StringRef source, StringRef separator) const {
  return CountFieldsOf(source, Finder::Exact(source, separator));
}

int64_t StringOpsClassic::CountFields(StringRef source, StringRef separator) const {
  return CountFieldsOf(source, Finder::IgnoringCase(source, separator));
}

string StringOpsBase::NthFieldB(StringRef source, StringRef separator, int64_t index) const {
  if (separator.IsEmpty() || index < 1) return {};
  return NthFieldOf(source, Finder::Exact(source, separator), index);
}

string StringOpsClassic::NthField(StringRef source, StringRef separator, int64_t index) const {
  if (separator.IsEmpty() || index < 1) return {};
  return NthFieldOf(source, Finder::IgnoringCase(source, separator), index);
}

void StringOpsBase::SplitB(StringRef source, StringRef separator,
                           const FieldReceiver& receive) const {
  // The pieces are labelled kEncodingUnknown, not with the source's encoding.
  if (separator.IsEmpty()) return SplitIntoCharacters(source.View(), kEncodingUnknown, receive);
  SplitAtSeparators(source, Finder::Exact(source, separator), receive);
}

void StringOpsClassic::Split(StringRef source, StringRef separator,
                             const FieldReceiver& receive) const {
  if (separator.IsEmpty()) return SplitIntoCharacters(source.View(), source.Encoding(), receive);
  SplitAtSeparators(source, Finder::IgnoringCase(source, separator), receive);
}

void StringOpsBase::SplitB(StringRef source, StringRef separator, const FieldRoom& room) const {
  if (!separator.IsEmpty())
    return SplitAtSeparators(source, Finder::Exact(source, separator), room);
  std::vector<string> bytes;
  SplitB(source, separator, [&](string field) { bytes.push_back(std::move(field)); });
  MoveIntoRoom(std::move(bytes), room);
}

void StringOpsClassic::Split(StringRef source, StringRef separator, const FieldRoom& room) const {
  if (!separator.IsEmpty()) {
    return SplitAtSeparators(source, Finder::IgnoringCase(source, separator), room);
  }
  // How many characters there are is only known after cutting, so they are collected through the
  // receiver form before room is asked for.
  std::vector<string> characters;
  Split(source, separator, [&](string field) { characters.push_back(std::move(field)); });
  MoveIntoRoom(std::move(characters), room);
}

}  // namespace vell
