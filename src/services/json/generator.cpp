/*
 * Builds one JSON text in a string, while a state for each open container tells whether a value is
 * preceded by a comma, a colon or nothing. BeginValue writes what the state asks for, and EndValue
 * moves the state on. A container runs the first in its parent's state when it opens and the
 * second when it closes, so to the parent it is one value. Numbers and words go through Verbatim,
 * which refuses them where a key is due.
 */
#include "services/json/generator.h"

#include <charconv>
#include <new>

#include "base/bytes.h"

namespace vell {
namespace {

constexpr size_t kLongestText = UINT32_MAX - 1;
constexpr int kDoubleDigits = 20;

// The byte must be unsigned: as a signed char, the bytes C3 A9 of "é" would be less than a space
// and be escaped.
bool NeedsEscape(uint8_t byte) { return byte < ' ' || byte == '"' || byte == '\\'; }

void AppendEscape(std::string& text, uint8_t byte) {
  constexpr std::string_view kNamed = "\r\n\\\"\f\b\t";
  constexpr std::string_view kNames = "rn\\\"fbt";
  if (const size_t index = kNamed.find(static_cast<char>(byte)); index != kNamed.npos) {
    text += {'\\', kNames[index]};
  } else {
    text += {'\\', 'u', '0', '0', kHexDigits[byte >> 4], kHexDigits[byte & 0xF]};
  }
}

void AppendEscaped(std::string& text, std::string_view utf8) {
  size_t plainStart = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (!NeedsEscape(utf8[i])) continue;
    text += utf8.substr(plainStart, i - plainStart);
    AppendEscape(text, utf8[i]);
    plainStart = i + 1;
  }
  text += utf8.substr(plainStart);
}

}  // namespace

JSONGenerator::Status JSONGenerator::Integer(int64_t value) {
  char digits[24];
  return Verbatim({digits, std::to_chars(digits, std::end(digits), value).ptr});
}

JSONGenerator::Status JSONGenerator::Double(double value) {
  char digits[40];
  char* end =
      std::to_chars(digits, std::end(digits), value, std::chars_format::general, kDoubleDigits).ptr;
  // A whole number must still read back as a Double.
  if (std::string_view(digits, end).find_first_of(".e") == std::string_view::npos) {
    end = std::copy_n(".0", 2, end);
  }
  return Verbatim({digits, end});
}

JSONGenerator::Status JSONGenerator::String(std::string_view utf8) {
  BeginValue();
  mText += '"';
  AppendEscaped(mText, utf8);
  mText += '"';
  EndValue();
  return Status::kOk;
}

JSONGenerator::Status JSONGenerator::Verbatim(std::string_view text) {
  if (ExpectsKey()) return Status::kKeyIsNoString;
  BeginValue();
  mText += text;
  EndValue();
  return Status::kOk;
}

JSONGenerator::Status JSONGenerator::Open(char bracket, State inside) {
  if (ExpectsKey()) return Status::kKeyIsNoString;
  // Level 0 stands for the outside of the text, so 127 containers may be open and the next is
  // refused.
  if (mDepth + 1 == kMaxDepth) return Status::kTooDeep;
  BeginValue();
  mStates[++mDepth] = inside;
  mText += bracket;
  BreakLine();
  return Status::kOk;
}

void JSONGenerator::Close(char bracket) {
  // The level is dropped first, so that the bracket lines up with the parent and EndValue advances
  // the parent's state. An Open that succeeded must have gone before.
  --mDepth;
  BreakLine();
  Indent();
  mText += bracket;
  EndValue();
}

bool JSONGenerator::ExpectsKey() const {
  return mStates[mDepth] == State::kMapStart || mStates[mDepth] == State::kMapKey;
}

void JSONGenerator::BeginValue() {
  const State state = mStates[mDepth];
  if (state == State::kMapValue) {
    mText += ':';
    if (mIndentation) mText += ' ';
    return;
  }
  if (state == State::kMapKey || state == State::kInArray) {
    mText += ',';
    BreakLine();
  }
  Indent();
}

void JSONGenerator::EndValue() {
  State& state = mStates[mDepth];
  switch (state) {
    case State::kStart: BreakLine(); break;
    case State::kMapStart:
    case State::kMapKey: state = State::kMapValue; break;
    case State::kMapValue: state = State::kMapKey; break;
    case State::kArrayStart:
    case State::kInArray: state = State::kInArray; break;
  }
  if (mText.size() > kLongestText) throw std::bad_alloc();
}

void JSONGenerator::Indent() {
  if (!mIndentation || mDepth == 0) return;
  // Dividing keeps the product below from overflowing, and depth 0 has already returned.
  if (*mIndentation > kLongestText / mDepth) throw std::bad_alloc();
  mText.append(*mIndentation * mDepth, ' ');
}

void JSONGenerator::BreakLine() {
  if (mIndentation) mText += '\n';
}

}  // namespace vell
