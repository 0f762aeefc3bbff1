// Input: the style data given to a styled text area, which an application may have kept in a file
// or taken from elsewhere. The styles read from it, written out again, must read back the same for
// as many characters, and what is written must read back the same once more.

#include <cstdlib>
#include <vector>

#include "base/bytes.h"
#include "ui/textedit/style_data.h"

namespace {

using namespace vell;

// Each character's style, as the records gave it. A character without a font has the first
// record's, and one without a colour is black.
class StyleList final : public StyleDataTarget {
 public:
  explicit StyleList(int64_t characters) : mStyles(static_cast<size_t>(characters)) {
    for (CharacterStyle& style : mStyles) style.font = string("System", kEncodingASCII);
  }

  void SetBold(int64_t from, int64_t to) override {
    Each(from, to, [](CharacterStyle& style) { style.bold = true; });
  }
  void SetItalic(int64_t from, int64_t to) override {
    Each(from, to, [](CharacterStyle& style) { style.italic = true; });
  }
  void SetUnderline(int64_t from, int64_t to) override {
    Each(from, to, [](CharacterStyle& style) { style.underline = true; });
  }
  void SetFont(int64_t from, int64_t to, const string& name) override {
    Each(from, to, [&](CharacterStyle& style) { style.font = name; });
  }
  void SetColor(int64_t from, int64_t to, RGBAColor color) override {
    Each(from, to, [&](CharacterStyle& style) { style.textColor = color.ToColor(); });
  }
  void SetSize(int64_t from, int64_t to, float size) override {
    Each(from, to, [&](CharacterStyle& style) { style.size = size; });
  }

  const std::vector<CharacterStyle>& Styles() const { return mStyles; }

 private:
  // Every range is whole, within the characters and given each value once.
  template <typename Apply>
  void Each(int64_t from, int64_t to, Apply apply) {
    if (from < 0 || from >= to || to > std::ssize(mStyles)) std::abort();
    for (int64_t index = from; index < to; ++index) apply(mStyles[static_cast<size_t>(index)]);
  }

  std::vector<CharacterStyle> mStyles;
};

string Written(const std::vector<CharacterStyle>& styles) {
  StyleDataWriter writer;
  for (const CharacterStyle& style : styles) writer.Append(style, 1);
  return writer.Finish();
}

std::vector<CharacterStyle> Read(const string& data, int64_t characters) {
  StyleList list(characters);
  if (ReadStyleData(data, characters, list) != characters) std::abort();
  return list.Styles();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const string input(ViewBytes(data, size), kEncodingUTF8);
  // No record is shorter than two bytes, so this is more characters than the data can give.
  const auto most = static_cast<int64_t>(size / 2 + 1);
  StyleList list(most);
  const int64_t characters = ReadStyleData(input, most, list);
  if (characters < 0 || characters > static_cast<int64_t>(size) / 2) std::abort();
  std::vector<CharacterStyle> styles = list.Styles();
  styles.resize(static_cast<size_t>(characters));

  const string written = Written(styles);
  if (Read(written, characters) != styles) std::abort();
  if (Written(Read(written, characters)).View() != written.View()) std::abort();
  return 0;
}
