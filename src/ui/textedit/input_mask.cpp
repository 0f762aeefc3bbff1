#include "ui/textedit/input_mask.h"

#include "core/encoding/unicode.h"

namespace vell {
namespace {

enum class Case { kAsTyped, kUpper, kLower };

bool IsDigit(uint8_t byte) { return byte >= '0' && byte <= '9'; }
bool IsLetter(uint8_t byte) { return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'); }
bool IsPrintable(uint8_t byte) { return (byte >= 32 && byte <= 126) || byte >= 128; }

// The first character of a text that is not empty.
std::string_view FirstCharacter(std::string_view text) {
  return text.substr(0, UTF8CharLength(text));
}

std::string Converted(std::string_view character, Case letterCase) {
  if (letterCase == Case::kAsTyped) return std::string(character);
  const char32_t code = DecodeUTF8(character);
  const char32_t mapped = letterCase == Case::kUpper ? UnicodeToUpper(code) : UnicodeToLower(code);
  if (mapped == code) return std::string(character);
  char bytes[4];
  return std::string(bytes, EncodeUTF8(mapped, bytes));
}

std::string_view SeparatorFor(uint8_t maskByte, const NumberSeparators& separators) {
  switch (maskByte) {
    case ',': return separators.thousands;
    case '.': return separators.decimal;
    case '/': return "/";
    case ':': return ":";
    default: return {};
  }
}

bool IsPlaceholder(uint8_t maskByte) {
  return std::string_view("#&9<>?ACa~").find(static_cast<char>(maskByte)) != std::string_view::npos;
}

// The literals from `mask`'s start to its first placeholder.
std::string LiteralsAhead(std::string_view mask, const NumberSeparators& separators) {
  std::string tail;
  while (!mask.empty()) {
    const auto maskByte = static_cast<uint8_t>(mask.front());
    if (IsPlaceholder(maskByte)) break;
    if (const std::string_view separator = SeparatorFor(maskByte, separators); !separator.empty()) {
      tail += separator;
      mask.remove_prefix(1);
      continue;
    }
    if (maskByte == '\\') {
      mask.remove_prefix(1);
      if (mask.empty()) break;
    }
    const std::string_view literal = FirstCharacter(mask);
    tail += literal;
    mask.remove_prefix(literal.size());
  }
  return tail;
}

}  // namespace

MaskMatch MatchMask(std::string_view text, std::string_view mask,
                    const NumberSeparators& separators) {
  MaskMatch match;
  Case letterCase = Case::kAsTyped;
  while (!text.empty()) {
    const std::string_view typed = FirstCharacter(text);
    std::string character = Converted(typed, letterCase);
    const auto first = static_cast<uint8_t>(character.front());
    bool fits = letterCase != Case::kAsTyped;
    bool uses = true;
    size_t maskStep = 0;

    if (!mask.empty()) {
      const auto maskByte = static_cast<uint8_t>(mask.front());
      maskStep = 1;
      switch (maskByte) {
        case '#': fits = IsDigit(first); break;
        case '?': fits = IsLetter(first); break;
        case 'A': fits = fits || IsDigit(first) || IsLetter(first); break;
        case '9':
          fits = true;
          uses = IsDigit(first);
          break;
        case 'a':
          fits = true;
          uses = IsDigit(first) || IsLetter(first);
          break;
        case '&':
        case 'C':
          fits = true;
          uses = IsPrintable(first);
          break;
        case ',':
        case '.':
        case '/':
        case ':': {
          const std::string_view separator = SeparatorFor(maskByte, separators);
          const std::string_view mark = separator.empty() ? separator : FirstCharacter(separator);
          if (!mark.empty() && text.starts_with(mark)) {
            fits = true;
            character = mark;
          }
          break;
        }
        case '>':
        case '<':
          fits = true;
          uses = false;
          letterCase = maskByte == '>' ? Case::kUpper : Case::kLower;
          break;
        case '~': match.outcome = MaskMatch::Outcome::kReserved; return match;
        default: {
          std::string_view literal = mask;
          if (maskByte == '\\') {
            if (mask.size() == 1) {
              fits = false;
              break;
            }
            literal.remove_prefix(1);
          }
          literal = FirstCharacter(literal);
          maskStep = literal.data() - mask.data() + literal.size();
          if (DecodeUTF8(literal) == DecodeUTF8(typed)) {
            fits = true;
            character = literal;
          }
        }
      }
    }

    if (!fits) {
      match.outcome = MaskMatch::Outcome::kFails;
      return match;
    }
    mask.remove_prefix(maskStep);
    if (!uses) continue;
    match.accepted += character;
    text.remove_prefix(typed.size());
  }
  match.tail = LiteralsAhead(mask, separators);
  return match;
}

}  // namespace vell
