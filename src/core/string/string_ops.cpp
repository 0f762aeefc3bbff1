// Measuring and cutting Strings, and single characters.
#include "core/string/string_ops.h"

#include <algorithm>
#include <cstring>

#include "base/bytes.h"
#include "core/encoding/character_tables.h"
#include "core/encoding/conversion.h"
#include "core/encoding/unicode.h"

namespace vell {
namespace {

// How many items a 1-based range passes over and how many it then takes.
struct Range {
  uint64_t skip = 0;
  uint64_t take = 0;
};

// Drops the part of the range before position 1 and limits both numbers, so that they can be
// multiplied by a unit size.
Range ClipRange(int64_t start, int64_t count) {
  constexpr int64_t kLimit = kMaxStringLength;
  if (count < 1) return {};
  if (start < 1) {
    count = count - 1 + start;
    start = 1;
  }
  return {static_cast<uint64_t>(std::min(start - 1, kLimit)),
          static_cast<uint64_t>(std::clamp<int64_t>(count, 0, kLimit))};
}

uint64_t CountCharacters(std::string_view bytes, TextEncodingCode encoding) {
  if (encoding == kEncodingUTF8) return CountUTF8Characters(bytes);
  const LeadByteSet* leads = GetDoubleByteParseTable(encoding);
  if (!leads) return bytes.size() / CodeUnitSize(encoding);

  uint64_t count = 0;
  for (; !bytes.empty(); ++count) bytes.remove_prefix(leads->CharLength(bytes));
  return count;
}

// The encoding by which a String is cut. UTF-8 without a long character needs no walking.
TextEncodingCode CuttingEncoding(StringRef text) {
  if (text.Encoding() == kEncodingUTF8 && GetStringOps().Len(text) == text.Length()) {
    return kEncodingASCII;
  }
  return EffectiveEncoding(text.Encoding());
}

// The bytes that the first `count` characters take, or all there are.
size_t Advance(std::string_view bytes, TextEncodingCode encoding, uint64_t count) {
  if (count >= bytes.size()) return bytes.size();
  if (encoding == kEncodingUTF8) return AdvanceUTF8(bytes, count);
  const LeadByteSet* leads = GetDoubleByteParseTable(encoding);
  if (!leads) return std::min(count * CodeUnitSize(encoding), bytes.size());

  size_t offset = 0;
  for (; count > 0 && offset < bytes.size(); --count) {
    offset += leads->CharLength(bytes.substr(offset));
  }
  return offset;
}

// The text is UTF-8, kEncodingUTF16 or ASCII, and not empty.
bool BeginsWithWhitespace(std::string_view bytes, TextEncodingCode encoding) {
  if (encoding == kEncodingASCII) return IsASCIIWhitespace(CodeUnitAt(bytes, encoding));
  if (encoding == kEncodingUTF16) return IsWhitespace(CodeUnitAt(bytes, encoding));
  return WellFormedUTF8Length(bytes) == UTF8CharLength(bytes) && IsWhitespace(DecodeUTF8(bytes));
}

std::string_view WithoutWhitespace(std::string_view bytes, TextEncodingCode encoding,
                                   TrimEnds ends) {
  while (ends != TrimEnds::kRight && !bytes.empty() && BeginsWithWhitespace(bytes, encoding)) {
    bytes.remove_prefix(Advance(bytes, encoding, 1));
  }
  while (ends != TrimEnds::kLeft && !bytes.empty()) {
    const size_t last = encoding == kEncodingUTF8 ? RetreatUTF8(bytes, 1) : CodeUnitSize(encoding);
    if (bytes.size() % CodeUnitSize(encoding) != 0) break;
    if (!BeginsWithWhitespace(bytes.substr(bytes.size() - last), encoding)) break;
    bytes.remove_suffix(last);
  }
  return bytes;
}

}  // namespace

string StringOpsBase::MidB(StringRef text, int64_t start, int64_t count) const {
  const Range range = ClipRange(start, count);
  if (range.skip >= text.Length()) return {};
  return Substring(text, text.View().substr(range.skip, range.take));
}

string StringOpsBase::MidBFrom(StringRef text, int64_t start) const {
  return MidB(text, std::max<int64_t>(start, 1), INT64_MAX);
}

string StringOpsBase::LeftB(StringRef text, int64_t count) const { return MidB(text, 1, count); }

string StringOpsBase::RightB(StringRef text, int64_t count) const {
  return count < 1 ? string() : MidBFrom(text, LenB(text) - count + 1);
}

string StringOpsBase::ChrB(uint8_t byte) const {
  return string(ViewBytes(&byte, 1), kEncodingUnknown);
}

int64_t StringOpsBase::AscB(StringRef text) const { return static_cast<uint8_t>(*text.CString()); }

uint64_t StringOpsClassic::Len(StringRef text) const {
  if (!text.Get()) return 0;
  // Threads that race here store the same number.
  std::atomic_ref cached(text.Get()->mCharCount);
  uint64_t count = cached.load(std::memory_order_relaxed);
  if (count == 0) {
    count = CountCharacters(text.View(), text.Encoding());
    cached.store(count, std::memory_order_relaxed);
  }
  return count;
}

string StringOpsClassic::Mid(StringRef text, int64_t start, int64_t count) const {
  const Range range = ClipRange(start, count);
  const TextEncodingCode encoding = CuttingEncoding(text);
  std::string_view rest = text.View();
  rest.remove_prefix(Advance(rest, encoding, range.skip));
  return Substring(text, rest.substr(0, Advance(rest, encoding, range.take)));
}

string StringOpsClassic::MidFrom(StringRef text, int64_t start) const {
  return Mid(text, std::max<int64_t>(start, 1), INT64_MAX);
}

string StringOpsClassic::Left(StringRef text, int64_t count) const { return Mid(text, 1, count); }

string StringOpsClassic::Right(StringRef text, int64_t count) const {
  if (count < 1) return {};
  count = std::min(count, LenB(text));
  const TextEncodingCode encoding = CuttingEncoding(text);
  if (encoding == kEncodingUTF8) return RightB(text, RetreatUTF8(text.View(), count));
  if (GetDoubleByteParseTable(encoding)) {
    return MidFrom(text, static_cast<int64_t>(Len(text)) - count + 1);
  }
  return RightB(text, count * CodeUnitSize(encoding));
}

string StringOpsClassic::Trim(StringRef text, TrimEnds ends) const {
  const TextEncodingCode encoding = text.Encoding();
  if (encoding == kEncodingUnknown) {
    return Substring(text, WithoutWhitespace(text.View(), kEncodingASCII, ends));
  }
  if (encoding == kEncodingUTF8 || encoding == kEncodingUTF16 || encoding == kEncodingASCII) {
    return Substring(text, WithoutWhitespace(text.View(), encoding, ends));
  }
  const string utf16 = ConvertStringEncoding(text, kEncodingUTF16);
  const std::string_view all = utf16.View();
  const std::string_view kept = WithoutWhitespace(all, kEncodingUTF16, ends);
  if (kept.size() == all.size()) return string(text);

  // What is kept keeps its own bytes: converted back, a byte that is no character would become a
  // question mark, and a character with two codes could come back as the other one. The white
  // space that goes must then be found again, unchanged, at the ends of the String's bytes.
  const auto bytesOf = [encoding](std::string_view units) {
    return units.empty() ? string() : IconvConvert(units, kEncodingUTF16, encoding);
  };
  const size_t keptOffset = kept.data() - all.data();
  const string leading = bytesOf(all.substr(0, keptOffset));
  const string trailing = bytesOf(all.substr(keptOffset + kept.size()));
  const std::string_view bytes = text.View();
  const bool foundAgain = leading.Length() + trailing.Length() <= bytes.size() &&
                          bytes.starts_with(leading.View()) && bytes.ends_with(trailing.View());
  if (!foundAgain) return IconvConvert(kept, kEncodingUTF16, encoding);
  return Substring(
      text, bytes.substr(leading.Length(), bytes.size() - leading.Length() - trailing.Length()));
}

string StringOpsClassic::Chr(int64_t codePoint, TextEncodingCode encoding) const {
  if (codePoint < 0) return {};
  const string character =
      codePoint < 0x80 ? string(static_cast<char>(codePoint)) : StringFromCodePoint(codePoint);
  return ConvertStringEncoding(character, encoding);
}

int64_t StringOpsClassic::Asc(StringRef text) const { return StringCharIterator(text).Peek(); }

int64_t StringOpsClassic::AscAt(StringRef text, int64_t position) const {
  return Asc(Mid(text, position, 1));
}

int64_t StringOpsClassic::CharBoundary(StringRef text, int64_t offset) const {
  if (text.IsEmpty()) return 0;
  if (offset < 1) return offset;
  const std::string_view bytes = text.View();
  if (text.Encoding() == kEncodingUTF8) {
    while (offset > 0 && offset < LenB(text) && IsUTF8Continuation(bytes[offset])) --offset;
    return offset;
  }
  const LeadByteSet* leads = GetDoubleByteParseTable(text.Encoding());
  if (!leads || offset >= LenB(text)) return offset - offset % CodeUnitSize(text.Encoding());

  // A second byte can look like a lead byte too, but a run of such bytes starts with a true one.
  int64_t runStart = offset;
  while (runStart > 0 && leads->IsLeadByte(bytes[runStart - 1])) --runStart;
  return offset - (offset - runStart) % 2;
}

StringCharIterator StringOpsClassic::NewCharIterator(StringRef text, int64_t start,
                                                     int64_t count) const {
  return StringCharIterator(text, start, count);
}

int64_t StringOpsClassic::GetBytes(StringRef text, void* buffer, int64_t size,
                                   TextEncodingCode encoding) const {
  const string converted = WithBytesIn(encoding, text);
  if (!buffer) return LenB(converted);
  if (size < 1) return 0;
  const int64_t copied = std::min(LenB(converted), size);
  std::memcpy(buffer, converted.Data(), copied);
  std::memset(static_cast<uint8_t*>(buffer) + copied, 0, size - copied);
  return copied;
}

}  // namespace vell
