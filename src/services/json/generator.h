#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vell {

// Writes one JSON text, value by value. Inside a map, keys and values alternate. After any status
// but kOk the text is of no use. A text that outgrows memory, or a String, throws std::bad_alloc.
class JSONGenerator {
 public:
  enum class Status { kOk, kKeyIsNoString, kTooDeep };

  // With an indentation, in spaces for each level, every value gets a line of its own.
  explicit JSONGenerator(std::optional<size_t> indentation = {}) : mIndentation(indentation) {}

  Status Null() { return Verbatim("null"); }
  Status Boolean(bool value) { return Verbatim(value ? "true" : "false"); }
  Status Integer(int64_t value);
  // Twenty significant digits of a finite number, whatever the locale.
  Status Double(double value);
  Status String(std::string_view utf8);
  // The caller's own spelling of a number.
  Status Verbatim(std::string_view text);

  Status OpenMap() { return Open('{', State::kMapStart); }
  Status OpenArray() { return Open('[', State::kArrayStart); }
  void CloseMap() { Close('}'); }
  void CloseArray() { Close(']'); }

  std::string_view Text() const { return mText; }

 private:
  // What a level expects next.
  enum class State : uint8_t { kStart, kMapStart, kMapKey, kMapValue, kArrayStart, kInArray };

  static constexpr size_t kMaxDepth = 128;

  Status Open(char bracket, State inside);
  void Close(char bracket);
  bool ExpectsKey() const;
  void BeginValue();
  void EndValue();
  void Indent();
  void BreakLine();

  std::optional<size_t> mIndentation;
  std::array<State, kMaxDepth> mStates = {};
  size_t mDepth = 0;
  std::string mText;
};

}  // namespace vell
