/*
 * Turns character styles into byte records and reads such records back as ranges of style. The
 * writer builds a style's record once and repeats it for its characters, remembering the last font
 * so that a name goes out just where it changes. The reader keeps one open run for each attribute
 * and hands a range to the target when the value changes or the records stop. Counting uses the
 * same reader with a target that ignores what it gets, so the two agree on how many records are
 * whole.
 */
#include "ui/textedit/style_data.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "base/saturate.h"
#include "graphics/geometry/font_style.h"

namespace vell {

namespace {

constexpr uint8_t kFontFollows = 8;
constexpr uint8_t kColorFollows = 16;
constexpr size_t kLongestFontName = 255;

// A name longer than its length byte allows loses whole characters at its end.
std::string_view FontNameBytes(const string& font) {
  std::string_view bytes = font.View();
  if (bytes.size() <= kLongestFontName) return bytes;
  // Index 255 is the first byte that would be lost. If it continues a UTF-8 character, the cut
  // steps back to that character's first byte: with a three-byte character at 254 to 256, the name
  // keeps 254 bytes.
  size_t cut = kLongestFontName;
  while (cut > 0 && (static_cast<uint8_t>(bytes[cut]) & 0xC0) == 0x80) --cut;
  return bytes.substr(0, cut);
}

// A size of 0 or less, or none at all, shows the theme's size, which the byte writes as 0.
uint8_t SizeByte(float size) {
  // The negated test also catches a NaN, which `size <= 0` would let through.
  if (!(size > 0)) return 0;
  // Saturating comes before the mask because converting an out-of-range float to an integer is
  // undefined. A size of 300 writes 44, which is 300 - 256.
  return static_cast<uint8_t>(static_cast<uint64_t>(Saturate<int64_t>(size)) & 0xFF);
}

// A run of one value that is open from `start` until a character without it closes it.
template <typename Value>
struct OpenRun {
  // Empty while no run is open; `start` means nothing then.
  std::optional<Value> value;
  int64_t start = 0;

  // Hands the run up to `position` to `apply` if it is open with another value.
  template <typename Apply>
  void Continue(const std::optional<Value>& next, int64_t position, Apply apply) {
    // Two empty values are equal as well, so a stretch without the attribute passes through here
    // without a call.
    if (value == next) return;
    Close(position, apply);
    value = next;
    start = position;
  }

  template <typename Apply>
  void Close(int64_t position, Apply apply) {
    // A run that opens and closes at one position has no characters and is dropped, which keeps
    // the target's ranges from being empty. This happens when a record breaks off after its flags
    // have opened a run.
    if (value && position > start) apply(start, position, *value);
    value.reset();
  }
};

// The bytes of one record, read in order; a record that the bytes end in is not read.
class RecordReader {
 public:
  explicit RecordReader(std::string_view bytes) : mBytes(bytes) {}

  bool AtEnd() const { return mOffset >= mBytes.size(); }

  std::optional<uint8_t> Byte() {
    if (AtEnd()) return std::nullopt;
    return static_cast<uint8_t>(mBytes[mOffset++]);
  }

  // As many of the bytes as there are.
  std::string_view Take(size_t count) {
    // `substr` throws for a start beyond the end and shortens a count that is too large, so a
    // caller sees a cut record by the size of what it gets.
    const std::string_view taken = mBytes.substr(std::min(mOffset, mBytes.size()), count);
    mOffset += taken.size();
    return taken;
  }

 private:
  std::string_view mBytes;
  size_t mOffset = 0;
};

class NoStyles final : public StyleDataTarget {
 public:
  void SetBold(int64_t, int64_t) override {}
  void SetItalic(int64_t, int64_t) override {}
  void SetUnderline(int64_t, int64_t) override {}
  void SetFont(int64_t, int64_t, const string&) override {}
  void SetColor(int64_t, int64_t, RGBAColor) override {}
  void SetSize(int64_t, int64_t, float) override {}
};

}  // namespace

void StyleDataWriter::Append(const CharacterStyle& style, int64_t count) {
  // An empty run also leaves mFont alone, so its font does not count as written.
  if (count <= 0) return;
  const auto flags =
      static_cast<uint8_t>((style.bold ? kTextBold : 0) | (style.italic ? kTextItalic : 0) |
                           (style.underline ? kTextUnderline : 0));
  const RGBAColor color(style.textColor);
  const bool colored = color.red != 0 || color.green != 0 || color.blue != 0;
  // The comparison ignores letter case, so "arial" after "Arial" writes no name and reads back in
  // the first spelling.
  const bool newFont = !SameValue(style.font, mFont);

  // This is the record without a font, the form that the second and later characters of the run
  // repeat.
  std::string record(1, static_cast<char>(flags | (colored ? kColorFollows : 0)));
  if (colored) {
    record += static_cast<char>(color.red);
    record += static_cast<char>(color.green);
    record += static_cast<char>(color.blue);
  }
  record += static_cast<char>(SizeByte(style.size));

  if (newFont) {
    const std::string_view name = FontNameBytes(style.font);
    // The name goes between the flags and the rest of the record. Three bold characters of 12
    // points in a new font "Arial" give 9, 5, the five letters and 12, then 1 and 12 twice.
    mBytes += static_cast<char>(record[0] | kFontFollows);
    mBytes += static_cast<char>(name.size());
    mBytes += name;
    mBytes.append(record, 1);
    // The whole name is remembered, even if fewer of its bytes were written, so later styles are
    // compared with the full name.
    mFont = style.font;
  } else {
    mBytes += record;
  }
  for (int64_t i = 1; i < count; ++i) mBytes += record;
}

string StyleDataWriter::Finish() { return string(mBytes, kEncodingUTF8); }

int64_t ReadStyleData(StringRef data, int64_t characters, StyleDataTarget& target) {
  RecordReader reader(data.View());
  OpenRun<bool> bold;
  OpenRun<bool> italic;
  OpenRun<bool> underline;
  OpenRun<string> font;
  OpenRun<RGBAColor> color;
  OpenRun<uint8_t> size;

  const auto setBold = [&](int64_t from, int64_t to, bool) { target.SetBold(from, to); };
  const auto setItalic = [&](int64_t from, int64_t to, bool) { target.SetItalic(from, to); };
  const auto setUnderline = [&](int64_t from, int64_t to, bool) { target.SetUnderline(from, to); };
  const auto setFont = [&](int64_t from, int64_t to, const string& name) {
    target.SetFont(from, to, name);
  };
  const auto setColor = [&](int64_t from, int64_t to, RGBAColor value) {
    target.SetColor(from, to, value);
  };
  const auto setSize = [&](int64_t from, int64_t to, uint8_t value) {
    target.SetSize(from, to, value);
  };
  // A clear flag becomes no value instead of false, so it closes the run and the target hears just
  // of characters that have the attribute.
  const auto flag = [](bool set) { return set ? std::optional(true) : std::nullopt; };

  int64_t position = 0;
  // The end test guarantees the flags byte that is dereferenced next. `position` moves on after a
  // whole record, so each `break` below leaves it at the count of records read in full.
  for (; position < characters && !reader.AtEnd(); ++position) {
    const uint8_t flags = *reader.Byte();
    bold.Continue(flag(flags & kTextBold), position, setBold);
    italic.Continue(flag(flags & kTextItalic), position, setItalic);
    underline.Continue(flag(flags & kTextUnderline), position, setUnderline);
    if (flags & kFontFollows) {
      // A font lasts until the next one, so it may also follow itself.
      font.Close(position, setFont);
      const std::optional<uint8_t> length = reader.Byte();
      if (!length) break;
      // A name that the bytes cut short leaves nothing for the size, so the loop breaks below and
      // this run is dropped as empty.
      font.value = string(reader.Take(*length), kEncodingUTF8);
      font.start = position;
    }
    std::optional<RGBAColor> rgb;
    if (flags & kColorFollows) {
      const std::string_view bytes = reader.Take(3);
      if (bytes.size() < 3) break;
      rgb = RGBAColor(static_cast<uint8_t>(bytes[0]), static_cast<uint8_t>(bytes[1]),
                      static_cast<uint8_t>(bytes[2]));
    }
    color.Continue(rgb, position, setColor);
    const std::optional<uint8_t> sizeByte = reader.Byte();
    if (!sizeByte) break;
    size.Continue(sizeByte, position, setSize);
  }
  // Runs that a broken record opened start at `position` and vanish here; the older ones end just
  // before that record.
  bold.Close(position, setBold);
  italic.Close(position, setItalic);
  underline.Close(position, setUnderline);
  font.Close(position, setFont);
  color.Close(position, setColor);
  size.Close(position, setSize);
  return position;
}

int64_t CountStyleData(StringRef data, int64_t characters) {
  NoStyles none;
  return ReadStyleData(data, characters, none);
}

}  // namespace vell
