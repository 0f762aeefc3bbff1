#include "core/reflection/declaration_tokenizer.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/bytes.h"

namespace vell {
namespace {

constexpr uint32_t kFirstKeyword = 257;

// A keyword's token is its position here, counted from kFirstKeyword. One position is unused.
constexpr std::string_view kKeywordTable[] = {
    "If",      "Sub",     "Function",  "Until",   "As",        "Integer",    "End",
    "Mod",     "Dim",     "Then",      "Else",    "While",     "Wend",       "String",
    "Raise",   "For",     "Exception", "Array",   "Of",        "Not",        "Single",
    "Double",  "GoTo",    "And",       "Or",      "Nil",       "Rem",        "Next",
    "ElseIf",  "To",      "True",      "False",   "ByRef",     "Boolean",    "New",
    "Select",  "Case",    "Return",    "Self",    "Do",        "Loop",       "Exit",
    "Redim",   "downto",  "step",      "color",   "isa",       "me",         "#pragma",
    "",        "ByVal",   "Optional",  "Const",   "#if",       "#else",      "#endif",
    "Declare", "Private", "Protected", "Class",   "Interface", "Implements", "Inherits",
    "Public",  "Shared",  "Namespace", "Module",  "Static",    "Event",      "Handles",
    "Each",    "In",      "Catch",     "Try",     "Finally",   "Super",      "Lib",
    "Extends", "Assigns", "Call",      "Is",      "AddressOf", "Delegate",   "ParamArray",
    "#ElseIf", "Object",  "Soft",      "Continue"};

constexpr std::string_view kLargestInteger = "2147483647";
constexpr size_t kLongestColorText = std::string_view("&CRRGGBB").size();

constexpr size_t kLongestKeyword =
    std::ranges::max(kKeywordTable, {}, &std::string_view::size).size();

// The keywords' positions in the table grouped by length, each group in the table's order: the
// group of length n is positions[starts[n]] up to positions[starts[n + 1]].
struct KeywordsByLength {
  std::array<uint8_t, std::size(kKeywordTable)> positions{};
  std::array<uint8_t, kLongestKeyword + 2> starts{};
};

constexpr KeywordsByLength kKeywordsByLength = [] {
  KeywordsByLength grouped;
  uint8_t next = 0;
  for (size_t length = 0; length <= kLongestKeyword; ++length) {
    grouped.starts[length] = next;
    for (size_t i = 0; i < std::size(kKeywordTable); ++i) {
      if (kKeywordTable[i].size() == length) grouped.positions[next++] = static_cast<uint8_t>(i);
    }
  }
  grouped.starts[kLongestKeyword + 1] = next;
  return grouped;
}();

// Every word of a declaration is looked up here, so only keywords of its length are compared, and
// those whose first letter differs are passed over before a call.
std::optional<Token> FindKeyword(std::string_view word) {
  if (word.empty() || word.size() > kLongestKeyword) return std::nullopt;
  const uint8_t first = ASCIIToLower(static_cast<uint8_t>(word.front()));
  const uint8_t end = kKeywordsByLength.starts[word.size() + 1];
  for (uint8_t i = kKeywordsByLength.starts[word.size()]; i < end; ++i) {
    const uint8_t position = kKeywordsByLength.positions[i];
    const std::string_view keyword = kKeywordTable[position];
    if (ASCIIToLower(static_cast<uint8_t>(keyword.front())) == first &&
        EqualsIgnoringCase(word, keyword)) {
      return Token{kFirstKeyword + position};
    }
  }
  return std::nullopt;
}

Token CharacterToken(char character) { return Token{static_cast<uint8_t>(character)}; }

bool IsBinaryDigit(uint8_t c) { return c == '0' || c == '1'; }
bool IsOctalDigit(uint8_t c) { return c >= '0' && c <= '7'; }
bool IsHexDigit(uint8_t c) { return HexDigitValue(c) >= 0; }
bool IsLetter(uint8_t c) { return IsASCIILetter(c) || c == '_'; }
bool StartsWord(uint8_t c) { return IsLetter(c) || c >= 0x80; }
bool ContinuesWord(uint8_t c) { return StartsWord(c) || IsASCIIDigit(c) || c == '.'; }
bool ContinuesDirective(uint8_t c) { return IsLetter(c) || IsASCIIDigit(c); }

bool ExceedsInt32(std::string_view digits) {
  if (digits.size() != kLargestInteger.size()) return digits.size() > kLargestInteger.size();
  return digits > kLargestInteger;
}

// Old plug-ins still know two database classes by their former names.
void RenameFormerClass(std::string& name) {
  if (EqualsIgnoringCase(name, "DatabaseCursor")) name = "RecordSet";
  if (EqualsIgnoringCase(name, "DatabaseCursorField")) name = "DatabaseField";
}

}  // namespace

DeclarationTokenizer::DeclarationTokenizer(std::string_view input)
    : mRest(input.substr(0, input.find('\0'))) {}

Token DeclarationTokenizer::Next() {
  while (Peek() == ' ' || Peek() == '\t') Take();
  const Token token = Lex();
  RenameFormerClass(mText);
  if (token != Token::kRem) return token;
  mRest = {};
  return Token::kEnd;
}

Token DeclarationTokenizer::Lex() {
  if (mRest.empty()) return Token::kEnd;
  if (StartsWord(Peek())) return LexWord();
  if (IsASCIIDigit(Peek())) return LexNumber();

  const char first = Take();
  const Token itself = CharacterToken(first);
  switch (first) {
    case '"': return LexString();
    case '.': return LexPeriod();
    case '#': return LexDirective();
    case '&': return LexAmpersand();
    case '\'': return Token::kRem;
    case '/': return Skip('/') ? Token::kRem : itself;
    case ':': return Skip('=') ? Token::kAssign : itself;
    case '>': return Skip('=') ? Token::kGreaterEqual : itself;
    case '<':
      if (Skip('=')) return Token::kLessEqual;
      return Skip('>') ? Token::kNotEqual : itself;
    default: return itself;
  }
}

Token DeclarationTokenizer::LexWord() {
  mText.clear();
  CollectWhile(ContinuesWord);
  const Token token = FindKeyword(mText).value_or(Token::kIdentifier);
  return token == Token::kConst ? Token::kByVal : token;
}

Token DeclarationTokenizer::LexNumber() {
  mText.clear();
  CollectWhile(IsASCIIDigit);
  const bool hasFraction = CollectOneOf(".");
  CollectWhile(IsASCIIDigit);
  const bool hasExponent = CollectOneOf("eE");
  if (hasExponent) {
    CollectOneOf("+-");
    CollectWhile(IsASCIIDigit);
  }
  return hasFraction || hasExponent || ExceedsInt32(mText) ? Token::kFloat : Token::kInteger;
}

Token DeclarationTokenizer::LexString() {
  mText.clear();
  while (!mRest.empty()) {
    const char character = Take();
    if (character == '"' && !Skip('"')) return Token::kString;
    Collect(character);
  }
  return Token::kUnterminatedString;
}

Token DeclarationTokenizer::LexPeriod() {
  if (Skip('.')) return Skip('.') ? Token::kEllipsis : Token::kRange;
  if (!IsASCIIDigit(Peek())) return Token::kPeriod;
  mText = ".";
  CollectWhile(IsASCIIDigit);
  return Token::kFloat;
}

Token DeclarationTokenizer::LexDirective() {
  mText = "#";
  CollectWhile(ContinuesDirective);
  return FindKeyword(mText).value_or(CharacterToken('#'));
}

Token DeclarationTokenizer::LexAmpersand() {
  auto lexDigits = [this](const char* prefix, CharacterClass isDigit) {
    Take();
    mText = prefix;
    CollectWhile(isDigit);
  };
  switch (ASCIIToLower(Peek())) {
    case 'h': lexDigits("&H", IsHexDigit); return Token::kInteger;
    case 'o': lexDigits("&O", IsOctalDigit); return Token::kInteger;
    case 'b': lexDigits("&B", IsBinaryDigit); return Token::kInteger;
    case 'c':
      lexDigits("&C", IsHexDigit);
      return mText.size() <= kLongestColorText ? Token::kColor : Token::kLongColor;
    default: return CharacterToken('&');
  }
}

char DeclarationTokenizer::Take() {
  const char character = mRest.front();
  mRest.remove_prefix(1);
  return character;
}

bool DeclarationTokenizer::Skip(char expected) {
  if (Peek() != expected) return false;
  Take();
  return true;
}

void DeclarationTokenizer::Collect(char character) {
  if (mText.size() < kMaxTextLength) mText += character;
}

bool DeclarationTokenizer::CollectOneOf(std::string_view characters) {
  if (characters.find(Peek()) == std::string_view::npos) return false;
  Collect(Take());
  return true;
}

void DeclarationTokenizer::CollectWhile(CharacterClass belongs) {
  while (belongs(Peek())) Collect(Take());
}

}  // namespace vell
