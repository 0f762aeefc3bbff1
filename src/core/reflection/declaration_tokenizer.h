#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vell {

// A token of the language. Values 1 to 255 are single characters and 257 to 344 keywords; only the
// keywords that a declaration can hold have a name here.
enum class Token : uint32_t {
  kEnd = 0xFFFFFFFF,

  kOpenParenthesis = '(',
  kCloseParenthesis = ')',
  kComma = ',',
  kMinus = '-',
  kPeriod = '.',
  kEquals = '=',

  kSub = 258,
  kFunction = 259,
  kAs = 261,
  kIntegerType = 262,
  kStringType = 270,
  kSingleType = 277,
  kDoubleType = 278,
  kRem = 283,
  kByRef = 289,
  kBooleanType = 290,
  kColorType = 302,
  kByVal = 307,
  kConst = 309,
  kShared = 321,
  kSuper = 332,
  kExtends = 334,
  kAssigns = 335,
  kObjectType = 342,

  kIdentifier = 400,
  kInteger = 401,
  kString = 402,
  kAssign = 403,
  kGreaterEqual = 404,
  kLessEqual = 405,
  kNotEqual = 406,
  kEllipsis = 407,
  kRange = 408,
  kFloat = 409,
  kColor = 410,

  kUnterminatedString = 601,
  kLongColor = 602,
};

// Cuts declaration text into tokens. It never fails: malformed input gives error tokens or single
// characters. The input ends at its first NUL byte or comment, and must outlive the tokenizer.
class DeclarationTokenizer {
 public:
  explicit DeclarationTokenizer(std::string_view input);

  Token Next();

  // The text of the last word, number, string, directive or &-literal, cut to kMaxTextLength.
  const std::string& Text() const { return mText; }

  static constexpr size_t kMaxTextLength = 2046;

 private:
  using CharacterClass = bool (*)(uint8_t);

  Token Lex();
  Token LexWord();
  Token LexNumber();
  Token LexString();
  Token LexPeriod();
  Token LexDirective();
  Token LexAmpersand();

  char Peek() const { return mRest.empty() ? '\0' : mRest.front(); }
  char Take();
  bool Skip(char expected);
  void Collect(char character);
  bool CollectOneOf(std::string_view characters);
  void CollectWhile(CharacterClass belongs);

  std::string_view mRest;
  std::string mText;
};

}  // namespace vell
