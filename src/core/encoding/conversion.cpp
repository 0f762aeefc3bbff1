/*
 * Converts text between encodings with iconv and decides when a new label will do instead.
 * Conversions of labelled text pass through ConvertIfNeeded, which runs Convert only if
 * KeepsItsBytes says no; IconvConvert goes straight to Convert. Convert feeds the input to iconv,
 * collects the result in an Output and writes a question mark for what iconv rejects. Failure
 * shows as an empty string. MakeEncodingsCompatible builds on this to bring two strings to one
 * encoding, and turns to Unicode only when no shared label fits.
 */
#include "core/encoding/conversion.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "core/encoding/iconv_descriptor.h"

namespace vell {
namespace {

struct IconvName {
  TextEncodingCode code;
  const char* name;
};

// In order of code.
constexpr IconvName kIconvNames[] = {
    {kEncodingMacRoman, "MAC"},
    {0x7, "MACCYRILLIC"},
    {0x1D, "MAC-CENTRALEUROPE"},
    {kEncodingUTF16, "UTF-16LE"},
    {kEncodingISOLatin1, "ISO_8859-1"},
    {0x202, "ISO_8859-2"},
    {0x203, "ISO_8859-3"},
    {0x204, "ISO_8859-4"},
    {0x205, "ISO_8859-5"},
    {0x206, "ISO_8859-6"},
    {0x207, "ISO_8859-7"},
    {0x208, "ISO_8859-8"},
    {0x209, "ISO_8859-9"},
    {0x20F, "ISO_8859-15:1998"},
    {0x400, "CP437"},
    {0x405, "CP737"},
    {0x406, "CP775"},
    {0x410, "CP850"},
    {0x411, "CP851"},
    {0x412, "CP852"},
    {0x413, "CP855"},
    {0x414, "CP857"},
    {0x415, "CP860"},
    {0x416, "CP861"},
    {0x417, "CP862"},
    {0x418, "CP863"},
    {0x419, "CP864"},
    {0x41A, "CP865"},
    {0x41B, "CP866"},
    {0x41C, "CP869"},
    {0x41D, "CP874"},
    {0x420, "CP932"},
    {0x421, "CP936"},
    {0x422, "CP949"},
    {0x423, "CP950"},
    {kEncodingWindowsLatin1, "CP1252"},
    {0x501, "CP1250"},
    {0x502, "CP1251"},
    {0x503, "CP1253"},
    {0x504, "CP1254"},
    {0x505, "CP1255"},
    {0x506, "CP1256"},
    {0x507, "CP1257"},
    {0x508, "CP1258"},
    {0x510, "CP1361"},
    {kEncodingASCII, "US-ASCII"},
    {0x631, "CP936"},
    {kEncodingISO2022JP, "ISO-2022-JP"},
    {kEncodingEUCJP, "EUCJP"},
    {kEncodingShiftJIS, "CP932"},
    {0xA02, "KOI8-R"},
    {kEncodingEBCDICLatinCore, "CP037"},
    {kEncodingEBCDIC037, "CP037"},
    {kEncodingUTF8, "UTF-8"},
    {kEncodingUTF32, "UTF-32LE"},
    {kEncodingUTF16BE, "UTF-16BE"},
    {kEncodingUTF16LE, "UTF-16LE"},
    {kEncodingUTF32BE, "UTF-32BE"},
    {kEncodingUTF32LE, "UTF-32LE"},
};

constexpr size_t kIconvFailed = static_cast<size_t>(-1);

bool IsEBCDIC(TextEncodingCode code) {
  return code == kEncodingEBCDICLatinCore || code == kEncodingEBCDIC037;
}

// Whether ASCII bytes mean the same under this label.
bool ContainsASCII(TextEncodingCode code) {
  return !IsUnicodeBase(code) && CodeUnitSize(code) == 1 && !IsEBCDIC(code);
}

std::string_view QuestionMarkIn(TextEncodingCode code) {
  if (IsEBCDIC(code)) return "\x6F";
  // The mark with enough zeros on either side for a unit of any size and byte order.
  constexpr std::string_view kPadded("\0\0\0?\0\0\0", 7);
  // kMark is 3, and the cut puts the mark in the unit's lowest byte: UTF-16LE takes 2 bytes from
  // 3, UTF-16BE 2 bytes from 2, UTF-32BE 4 bytes from 0.
  constexpr size_t kMark = kPadded.find('?');
  const size_t size = CodeUnitSize(code);
  return kPadded.substr(IsBigEndianEncoding(code) ? kMark + 1 - size : kMark, size);
}

// The String that a conversion writes, growing as needed.
class Output {
 public:
  explicit Output(uint64_t capacity) { mText.Allocate(std::min(capacity, kMaxStringLength)); }

  // One call of iconv, repeated while it only lacks room. Null input asks for the closing bytes.
  size_t Convert(iconv_t descriptor, std::string_view* input) {
    char* next = input ? const_cast<char*>(input->data()) : nullptr;
    size_t left = input ? input->size() : 0;
    size_t result = kIconvFailed;
    // When iconv stops with E2BIG it has moved next and left past what it converted, so a retry
    // goes on from there. The output pointer and room are taken anew each time, because Grow may
    // move the storage.
    do {
      if (mText.IsEmpty()) break;
      char* out = End();
      size_t room = mText.Length() - mUsed;
      result = iconv(descriptor, input ? &next : nullptr, &left, &out, &room);
      mUsed = mText.Length() - room;
    } while (result == kIconvFailed && errno == E2BIG && Grow());
    // Leaves the caller the unread rest, which after a rejected character begins with that
    // character.
    if (input) *input = {next, left};
    return result;
  }

  void Write(std::string_view bytes) {
    // One doubling is enough, since the room starts with 16 spare bytes and a question mark takes
    // at most four.
    if (mUsed + bytes.size() > mText.Length() && !Grow()) return;
    std::memcpy(End(), bytes.data(), bytes.size());
    mUsed += bytes.size();
  }

  bool IsOutOfMemory() const { return mText.IsEmpty(); }

  string Finish(TextEncodingCode encoding) {
    if (IsOutOfMemory()) return {};
    mText.SetEncoding(encoding);
    return AdoptString(ResizeStringStorage(mText.Release(), mUsed));
  }

 private:
  char* End() { return const_cast<char*>(mText.CString()) + mUsed; }

  bool Grow() {
    if (!IsOutOfMemory()) {
      const uint64_t capacity = 2 * mText.Length();
      mText.Adopt(ResizeStringStorage(mText.Release(), capacity));
    }
    return !IsOutOfMemory();
  }

  // Its length is the room, not the text written, which mUsed counts. Being empty stands for a
  // failed allocation, so the room asked for must not be zero.
  string mText;
  uint64_t mUsed = 0;
};

string Convert(std::string_view input, TextEncodingCode from, TextEncodingCode to,
               Fidelity fidelity) {
  const char* fromName = IconvNameForEncoding(from);
  const char* toName = IconvNameForEncoding(to);
  if (!fromName || !toName || input.empty()) return {};
  const IconvDescriptor descriptor(fromName, toName, fidelity);
  if (!descriptor) return {};

  constexpr uint64_t kRoomForShifts = 16;
  // A first guess that Grow can extend: 10 bytes of input get 36 for UTF-8 and 56 for UTF-32LE.
  Output output(input.size() * std::max(2u, CodeUnitSize(to)) + kRoomForShifts);
  while (!input.empty()) {
    const size_t substitutions = output.Convert(descriptor.Get(), &input);
    // iconv returns how many characters it converted irreversibly. An exact conversion gives up at
    // the first such count, and also on kIconvFailed, which is not zero either.
    if (output.IsOutOfMemory() || (substitutions != 0 && fidelity == Fidelity::kExact)) return {};
    if (substitutions != kIconvFailed) break;
    // An invalid or cut-off character is replaced below; other errors end the conversion. errno
    // must still be that of the iconv call, so nothing that may set it belongs in between.
    if (errno != EILSEQ && errno != EINVAL) return {};

    // The mark has to follow any character that iconv is holding back, and stand outside a shifted
    // run. Asking for that also resets the reading side, which a shifted source cannot afford.
    if (from != kEncodingISO2022JP) output.Convert(descriptor.Get(), nullptr);
    output.Write(QuestionMarkIn(to));
    // Skips one unit of the source and tries again from the next. An odd last byte of UTF-16 is
    // shorter than the unit of 2, so just 1 is removed.
    input.remove_prefix(std::min<size_t>(CodeUnitSize(from), input.size()));
  }
  output.Convert(descriptor.Get(), nullptr);
  return output.Finish(to);
}

// Whether ASCII text reaches the encoding by a change of label alone.
bool CanRelabelASCII(TextEncodingCode to) {
  constexpr TextEncodingCode kISOSeriesBase = 0x200;
  if (to == kEncodingUTF8) return true;
  return to == TextEncodingBase(to) && to != kISOSeriesBase && ContainsASCII(to);
}

string ConvertIfNeeded(StringRef text, TextEncodingCode to, Fidelity fidelity) {
  const TextEncodingCode from = text.Encoding();
  if (!KeepsItsBytes(from, to)) return Convert(text.View(), from, to, fidelity);
  const bool unlabelled = from == kEncodingUnknown || to == kEncodingUnknown;
  // With either side unknown the text keeps the label it has; otherwise it takes the new one.
  return unlabelled ? string(text) : string(text).WithEncoding(to);
}

// Leaves the String alone when it cannot be converted.
bool TryToConvert(string& text, TextEncodingCode to) {
  string converted = ConvertStringEncoding(text, to);
  if (converted.IsEmpty()) return false;
  text = std::move(converted);
  return true;
}

}  // namespace

const char* IconvNameForEncoding(TextEncodingCode code) {
  code = EffectiveEncoding(code);
  // Relies on the table's order. For a code without an entry this finds the next larger one, as
  // 0x20A would find 0x20F, so the code is compared again.
  const auto* found = std::ranges::lower_bound(kIconvNames, code, {}, &IconvName::code);
  return found != std::end(kIconvNames) && found->code == code ? found->name : nullptr;
}

string IconvConvert(std::string_view bytes, TextEncodingCode from, TextEncodingCode to) {
  return Convert(bytes, from, to, Fidelity::kTransliterate);
}

string ConvertStringEncoding(StringRef text, TextEncodingCode to) {
  return ConvertIfNeeded(text, to, Fidelity::kTransliterate);
}

string ConvertStringEncodingExactly(StringRef text, TextEncodingCode to) {
  return ConvertIfNeeded(text, to, Fidelity::kExact);
}

bool KeepsItsBytes(TextEncodingCode from, TextEncodingCode to) {
  if (from == to || from == kEncodingUnknown || to == kEncodingUnknown) return true;
  return from == kEncodingASCII && CanRelabelASCII(to);
}

string ConvertToSystemEncoding(StringRef text) {
  return ConvertStringEncoding(text, GetSystemTextEncoding());
}

TextEncodingCode FontNameTextEncoding(StringRef fontName) {
  static constinit std::atomic<TextEncodingCode> sLastAnswer = kEncodingASCII;
  // The first name that is not empty switches the answer from ASCII to UTF-8 for good.
  if (!fontName.IsEmpty()) sLastAnswer = kEncodingUTF8;
  return sLastAnswer;
}

TextEncodingCode CombineEncodings(TextEncodingCode a, TextEncodingCode b, bool allowUnicode) {
  if (a == b) return a;
  if (a == kEncodingASCII && ContainsASCII(b)) return b;
  if (b == kEncodingASCII && ContainsASCII(a)) return a;
  if (!allowUnicode) return kEncodingUnknown;
  if (a == kEncodingUTF8 || b == kEncodingUTF8) return kEncodingUTF8;
  // UTF-8 has already won over UTF-16 here. Mac Roman with Windows Latin-1 gives UTF-8, and either
  // of them with UTF-16 gives UTF-16.
  return a == kEncodingUTF16 || b == kEncodingUTF16 ? kEncodingUTF16 : kEncodingUTF8;
}

TextEncodingCode MakeEncodingsCompatible(string& first, string& second) {
  if (first.IsEmpty()) return second.Encoding();
  if (second.IsEmpty()) return first.Encoding();
  if (first.Encoding() == kEncodingUnknown || second.Encoding() == kEncodingUnknown) {
    return kEncodingUnknown;
  }
  const TextEncodingCode shared = CombineEncodings(first.Encoding(), second.Encoding(), false);
  if (shared != kEncodingUnknown) return shared;

  const TextEncodingCode unicode = CombineEncodings(first.Encoding(), second.Encoding(), true);
  // Neither string is empty by now, which TryToConvert needs, as it takes an empty result for a
  // failure.
  return TryToConvert(first, unicode) && TryToConvert(second, unicode) ? unicode : kEncodingUnknown;
}

}  // namespace vell
