/*
 * Parses JSON text into dictionaries and arrays, generates text from them again, and checks both
 * directions through two APIs. The classic one works on objects (ParseJSONString,
 * GenerateJSONString), the newer one on Auto values (ParseJSON, GenerateJSON). Small helpers take
 * ownership of what a call returns and turn values into strings such as "Int32 1", so that a test
 * compares type and value together. Python's json module serves as an independent reader for round
 * trips. Failures surface as a pending exception, whose offset and message the tests inspect right
 * after the failing call.
 */
#include "vell/json.h"

#include <cmath>

#include "standin/arrays.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "vell/dictionary.h"
#include "vell/exception.h"

namespace test {
namespace {

// Holds one sample for each risk in a round trip: a surrogate pair, a control character, names
// that differ only by case, integers on both sides of the Int32 limit, and the name "a" given
// twice in one object, where Python keeps the last value.
constexpr auto kDocument =
    R"({"name": "Zoë \"Q\" \\ \ud83d\ude00 \u0001/", "Name": "", "tags": [true, false, null, []],
        "sizes": [1, -2147483648, 2147483648, 2.5, 0.1, 1e300, -3.0], "inner": {"a": 1, "a": {}}})";

// Python reads both texts, after `change` has been made to the first one's value `v`.
bool PythonFindsEqual(const std::string& original, const std::string& change,
                      const std::string& generated) {
  // Comparing sorted dumps ignores the order of keys but not the kind of number: 3 and 3.0 are
  // equal in Python yet dump differently, so -3.0 must come back with its fraction. The script
  // exits with True, status 1, on a difference, and an uncaught error such as unreadable JSON also
  // gives a nonzero status.
  const std::string script = "import json, sys\nv = json.loads(sys.argv[1])\n" + change +
                             "\ncanonical = lambda x: json.dumps(x, sort_keys=True)"
                             "\nsys.exit(canonical(v) != canonical(json.loads(sys.argv[2])))";
  // UTF-8 mode makes Python decode the arguments as UTF-8 whatever the locale, which matters
  // because one test switches to a German one.
  return RunProgram({"python3", "-X", "utf8", "-c", script, original, generated}).status == 0;
}

Object Parse(std::string_view text) { return Own(ParseJSONString(Str(text))); }
// Gives "" when generation fails, so a test for failure compares with "" and then looks at the
// exception.
std::string Generate(RuntimeObject* value) {
  return Take(GenerateJSONString(value, nullptr, false));
}

// The returned object needs a reference of its own, since callers pass temporary arrays that are
// gone by the time the value is used.
template <typename T>
Object AsVariant(const Array<T>& array) {
  return Share(array.AsObject());
}

template <typename Element>
std::vector<std::string> DescribeEach(RuntimeArray* array) {
  std::vector<std::string> described;
  // A failed parse arrives here as null and yields an empty list, so the caller's comparison fails
  // instead of the test crashing.
  if (!array) return described;
  for (const Element& each : Elements<Element>(array)) described.push_back(Describe(each));
  return described;
}

// The elements of an array that a parser made, each as Describe puts it. None when it made none.
std::vector<std::string> DescribeElements(const Object& parsed) {
  // The cast is unchecked: the parsed text must have an array at its top level, not a map.
  return DescribeEach<Object>(reinterpret_cast<RuntimeArray*>(parsed.Get()));
}

std::vector<std::string> DescribeElements(const Auto& parsed) {
  // The array made by the conversion is a temporary that lives until the end of this full
  // expression, long enough for DescribeEach to read it.
  return DescribeEach<Auto>(Own(RuntimeConvertAutoToArray(parsed, kArrayOfAuto)));
}

Object Pair(RuntimeObject* key, RuntimeObject* value) {
  Object dictionary = New("Dictionary");
  dictionaryValueSetter(dictionary, key, value);
  return dictionary;
}

void ChangeAndGenerateThroughBothAPIs() {
  const Object classic = Parse(kDocument);
  dictionaryValueSetter(classic, Box("price"), Box(9.75));
  // Must take out "Name" and leave "name" in place, so this also checks that removal tells case
  // apart.
  dictionaryRemove(classic, Box("Name"));
  const std::string change = "v['price'] = 9.75; del v['Name']";
  EXPECT_PRED3(PythonFindsEqual, kDocument, change, Generate(classic));

  const Auto newer = OwnAuto(ParseJSON(Txt(kDocument)));
  // The dictionary is the same object that the Auto holds, not a copy: the changes below go
  // through it, and GenerateJSON(newer) is expected to show them.
  const Object dictionary = Own(RuntimeConvertAutoToObject(newer));
  Vell_DictionarySetValueForKey(dictionary, ToAuto("price"), ToAuto(9.75));
  Vell_DictionaryRemoveByKey(dictionary, ToAuto("Name"));
  EXPECT_PRED3(PythonFindsEqual, kDocument, change, Take(GenerateJSON(newer)));
}

TEST(JSON, SurvivesParsingChangingAndGenerating) { ChangeAndGenerateThroughBothAPIs(); }

TEST(JSON, IgnoresADecimalComma) {
  // German writes 2.5 as 2,5. Number conversion that followed the locale would misread the
  // document's fractions or write text that is no longer the same JSON.
  UseLocale("de_DE");
  ChangeAndGenerateThroughBothAPIs();
}

TEST(JSON, ParsesNumbersToTheSmallestTypeAndKeysByCase) {
  // 2147483648 is one more than an Int32 holds, while -2147483648 still fits. A fraction or
  // exponent makes a Double, and 1e-400, too small for one, becomes 0 rather than an error.
  EXPECT_THAT(DescribeElements(Parse("[1, 2147483648, 1.5, -2147483648, -0, 1e-400]")),
              ElementsAre("Int32 1", "Int64 2147483648", "Double 1.5", "Int32 -2147483648",
                          "Int32 0", "Double 0"));

  constexpr auto kKeys = R"({"b":0,"a":1,"A":2,"a":3})";
  // The second "a" replaces the value but keeps the first one's place, so the classic order is b,
  // a, A. The newer generator below writes the same keys sorted: A, a, b.
  EXPECT_EQ(Generate(Parse(kKeys)), R"({"b":0,"a":3,"A":2})");
  const Object parsed = Parse(kKeys);
  EXPECT_EQ(Describe(Own(dictionaryValueGetter(parsed, Box("A")))), "Int32 2");
  EXPECT_EQ(Describe(Own(dictionaryValueGetter(parsed, Box("a")))), "Int32 3");
  EXPECT_EQ(Take(GenerateJSON(OwnAuto(ParseJSON(Txt(kKeys))))), R"({"A":2,"a":3,"b":0})");
}

// Names that the application adds as Strings, or keys of other kinds beside them, must neither hide
// a parsed name nor be added a second time.
TEST(JSON, FindsNamesBesideStringsAndNumbersThatTheApplicationAdds) {
  const Auto parsed = OwnAuto(ParseJSON(Txt(R"({"a":1,"~":2,"b":3,"k0":4,"k1":5,"k2":6})")));
  const Object dictionary = Own(RuntimeConvertAutoToObject(parsed));
  Vell_DictionarySetValueForKey(dictionary, ToAuto(Str("~")), ToAuto(20));
  Vell_DictionarySetValueForKey(dictionary, ToAuto(Str("A")), ToAuto(10));
  for (int32_t i = 0; i < 8; ++i) Vell_DictionarySetValueForKey(dictionary, ToAuto(i), ToAuto(i));
  // Six parsed names, plus "A", plus eight integers make 15. The String "~" must match the parsed
  // "~" and replace its value, or the count would be 16.
  EXPECT_EQ(Vell_DictionaryCount(dictionary), 15);
  EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryValueForKey(dictionary, ToAuto(Txt("~"))))),
            "Int32 20");
  EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryValueForKey(dictionary, ToAuto(Str("a"))))), "Int32 1");
  for (int32_t i = 0; i < 3; ++i) {
    const Auto name = ToAuto(Txt("k" + std::to_string(i)));  // Made apart from the parsed one.
    EXPECT_EQ(Describe(OwnAuto(Vell_DictionaryLookup(dictionary, name, 0))),
              "Int32 " + std::to_string(i + 4));
  }
}

TEST(JSON, ReadsBackTheLeastAndGreatestInt64) {
  // The least value cannot be read as a positive number that is then negated, because
  // 9223372036854775808 is one more than the greatest Int64.
  const Array<int64_t> extremes{INT64_MIN, INT64_MAX};
  constexpr auto kText = "[-9223372036854775808,9223372036854775807]";
  EXPECT_EQ(Generate(AsVariant(extremes)), kText);
  EXPECT_EQ(Take(GenerateJSON(ToAuto(extremes))), kText);

  EXPECT_THAT(DescribeElements(Parse(kText)),
              ElementsAre("Int64 -9223372036854775808", "Int64 9223372036854775807"));
  EXPECT_THAT(DescribeElements(OwnAuto(ParseJSON(Txt(kText)))),
              ElementsAre("Int64 -9223372036854775808", "Int64 9223372036854775807"));
}

TEST(JSON, KeepsKeysThatDifferOnlyByACharacterThatCollationPassesOver) {
  // The six keys differ only by a NUL, a backspace, a soft hyphen, a byte order mark or a zero
  // width space. A comparison that ignored these would merge keys, and Python would then find
  // fewer entries.
  constexpr auto kKeys =
      R"({"ab": 0, "a\u0000b": 1, "a\bb": 2, "a\u00adb": 3, "a\ufeffb": 4, "a\u200bb": 5})";
  EXPECT_PRED3(PythonFindsEqual, kKeys, "", Generate(Parse(kKeys)));
  EXPECT_PRED3(PythonFindsEqual, kKeys, "", Take(GenerateJSON(OwnAuto(ParseJSON(Txt(kKeys))))));
}

TEST(JSON, SaysWhatIsWrongWithATextAndWhere) {
  const struct {
    const char* text;
    const char* message;
    // Counts characters, not bytes: in ["é",x] the x is character 5 but byte 6. It is not always
    // the exact spot: an overflowing number is reported one character before its start, so 3 for a
    // number at 4, and a premature end gives 0.
    int64_t offset;
  } cases[] = {
      {"[1,x]", "lexical error: invalid char in json text.\n", 3},
      {"[\"é\",x]", "lexical error: invalid char in json text.\n", 5},
      {"[1] 2 ", "parse error: trailing garbage\n", 4},
      {"[1]\"", "parse error: trailing garbage\n", 0},
      {"{\"a\":1} \"garbage", "parse error: trailing garbage\n", 0},
      {"[9223372036854775808]", "parse error: integer overflow\n", 0},
      {"[1, -9223372036854775809]", "parse error: integer overflow\n", 3},
      {"[\"é\", 1e999]", "parse error: numeric (floating point) overflow\n", 5},
      {"[1, /* c */ 2]",
       "lexical error: probable comment found in input text, comments are not enabled.\n", 3},
      {"[\"a\x01\"]", "lexical error: invalid character inside string.\n", 2},
      {"[1,", "parse error: premature EOF\n", 0},
      {"", "parse error: premature EOF\n", 0},
      {"42", "Top level JSON objects can only be maps or arrays.", 0},
  };
  for (const auto& [text, message, offset] : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Parse(text));
    EXPECT_EQ(InvalidJSONException_Offset(RuntimeGetCurrentException()), offset);
    EXPECT_RAISED("JSONException", message);

    EXPECT_FALSE(ParseJSON(Txt(text)));
    EXPECT_EQ(VellCore_InvalidJSONException_Offset(RuntimeGetCurrentException()), offset);
    EXPECT_RAISED("Vell.Data.InvalidJSONException", message);
  }

  // Vertical tab and form feed are not white space in the JSON standard, yet both parsers accept
  // them after the value.
  constexpr auto kWhiteSpace = "[1] \t\n\v\f\r";
  EXPECT_TRUE(Parse(kWhiteSpace));
  EXPECT_TRUE(OwnAuto(ParseJSON(Txt(kWhiteSpace))));
}

TEST(JSON, TheClassicParserRefusesBytesThatAreNoUTF8) {
  // In order: an overlong form, an encoded surrogate, a code point above U+10FFFF, and a lead byte
  // that UTF-8 does not use. The second offset is 3 because the two bytes of é before it count as
  // one character.
  const std::pair<const char*, int64_t> cases[] = {
      {"[\"\xC0\xAF\"]", 2},
      {"[\"\xC3\xA9\xED\xA0\x80\"]", 3},
      {"[\"\xF4\x90\x80\x80\"]", 2},
      {"{\"a\": 1, \"\xF5\x80\x80\x80\": 1}", 10},
  };
  for (const auto& [text, offset] : cases) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(Parse(text));
    EXPECT_EQ(InvalidJSONException_Offset(RuntimeGetCurrentException()), offset);
    EXPECT_RAISED("JSONException", "lexical error: invalid bytes in UTF8 string.\n");
  }

  // The x comes before the bad bytes and must be the error reported, so a check of the whole
  // text's encoding may not take precedence over an earlier syntax error.
  EXPECT_FALSE(Parse("[x, \"\xC0\xAF\"]"));
  EXPECT_EQ(InvalidJSONException_Offset(RuntimeGetCurrentException()), 1);
  EXPECT_RAISED("JSONException", "lexical error: invalid char in json text.\n");
}

TEST(JSON, TheNewerParserRefusesAnEscapeThatIsNoCharacter) {
  // Here the two parsers differ: the classic one reads a lone low surrogate as a question mark,
  // while this one fails with an exception of another class than for malformed JSON.
  EXPECT_FALSE(ParseJSON(Txt(R"([["\udc00"]])")));
  const Object exception = Own(RuntimeTakeCurrentException());
  ASSERT_TRUE(exception);
  EXPECT_FALSE(IsA(exception, "Vell.Data.InvalidJSONException"));
}

TEST(JSON, ReadsAHighSurrogateThatNoLowOneFollowsAsAQuestionMark) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(["\ud800\u0041"])", R"(["?A"])"},
      {R"(["\ud800\ud800\ud83d\ude00"])", R"(["??😀"])"},
      {R"(["\\ud800\u0041", "\ud800\n"])", R"(["\\ud800A","?\n"])"},
      {R"({"\"\ud800\u005c": []})", R"({"\"?\\":[]})"},
  };
  for (const auto& [text, generated] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Generate(Parse(text)), generated);
    EXPECT_EQ(Take(GenerateJSON(OwnAuto(ParseJSON(Txt(text))))), generated);
  }

  EXPECT_FALSE(Parse(R"(["\ud800\u0041",x])"));
  // The x is character 16 of the text as the caller wrote it, with each six-character escape
  // counted in full, so replacing the surrogate must not shift the offset.
  EXPECT_EQ(InvalidJSONException_Offset(RuntimeGetCurrentException()), 16);
  EXPECT_RAISED("JSONException", "lexical error: invalid char in json text.\n");
}

// The parser writes such an escape out as it stands, in three bytes that are no UTF-8.
TEST(JSON, TheClassicParserReadsALowSurrogateThatNoHighOneLeadsAsAQuestionMark) {
  // The Hangul characters U+D33D and U+D7FF begin with the byte ED, as an encoded surrogate does.
  // Only the second byte tells them apart: 8C and 9F here, but A0 or above for a surrogate.
  // Replacing on ED alone would destroy them.
  const Object parsed =
      Parse(R"({"\udc00": ["\udfffx", "a\udc00\udc00b", "\ud83d\ude00", "\ud33d\udc00\ud7ff"]})");
  EXPECT_EQ(Generate(parsed), R"({"?":["?x","a??b","😀","팽?퟿"]})");
  const Object values = Own(dictionaryValueGetter(parsed, Box("?")));
  EXPECT_THAT(DescribeElements(values),
              ElementsAre("String ?x", "String a??b", "String 😀", "String 팽?퟿"));
}

TEST(JSON, NeverRecursesWithoutALimit) {
  const auto nested = [](size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
  };
  const std::string abyss = nested(1'000'000);
  // The parsed value is released at the end of the statement, so both parsing and freeing a
  // million levels must manage without a stack frame for each.
  EXPECT_TRUE(Parse(abyss));
  EXPECT_TRUE(OwnAuto(ParseJSON(Txt(abyss))));
  std::string maps;
  for (int level = 0; level < 1'000'000; ++level) maps += R"({"a":)";
  maps += "{}" + std::string(1'000'000, '}');
  EXPECT_TRUE(Parse(maps));
  EXPECT_TRUE(OwnAuto(ParseJSON(Txt(maps))));

  // Generating has a limit that parsing lacks: 127 levels pass and 128 fail. The error names the
  // innermost array, which lies 127 steps below the root, hence 127 times "[0]".
  EXPECT_EQ(Generate(Parse(nested(127))), nested(127));
  EXPECT_EQ(Generate(Parse(nested(128))), "");
  std::string path = "root";
  for (int level = 0; level < 127; ++level) path += "[0]";
  EXPECT_RAISED("InvalidArgumentException", path + ": Maximum JSON depth exceeded");

  const Object loop = New("Vell.Core.Dictionary");
  Vell_DictionarySetValueForKey(loop, ToAuto("self"), ToAuto(loop));
  EXPECT_FALSE(GenerateJSON(ToAuto(loop)));
  EXPECT_RAISED("Vell.Core.InvalidArgumentException");
  // The dictionary holds a reference to itself, so it would never be freed unless the cycle is
  // broken here.
  Vell_DictionaryRemoveAll(loop);
}

TEST(JSON, WritesEachKindOfValue) {
  constexpr uint32_t kLatin1 = 0x201;
  // Doubles get up to 20 significant digits, so 1e19 is written out in full and 1e20 takes an
  // exponent. A whole number gains ".0", without which 1e19 would read back as an integer too
  // large for an Int64.
  const std::pair<Object, const char*> cases[] = {
      {nullptr, "null"},
      {Box(uint32_t{4'000'000'000}), "4000000000"},
      {Box(uint64_t{INT64_MAX}), "9223372036854775807"},
      {Box(-0.0), "-0.0"},
      {Box(0.1), "0.10000000000000000555"},
      {Box(0.1F), "0.10000000149011611938"},
      {Box(1e19), "10000000000000000000.0"},
      {Box(1e20), "1e+20"},
      {Box("\t\x1F/é"), R"("\t\u001F/é")"},
      {Box(Str("\xE9", kLatin1)), R"("é")"},
      {Box(Str("é", kNoEncoding)), R"("é")"},
      {Box(Txt("")), R"("")"},
      {AsVariant(Array<int8_t>{-1, 2}), "[-1,2]"},
      {AsVariant(Array<bool>{true}), "[true]"},
      {AsVariant(Array<Auto>{ToAuto("a"), Auto(), ToAuto(1.0)}), R"(["a",null,1.0])"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(Generate(value), text);
}

TEST(JSON, NamesThePlaceOfAValueThatItCannotWrite) {
  const Object currencies = Own(&CreateArray(1, kArrayOfCurrency, 0)->header);
  const Object pointers = Own(&CreateArray(1, kArrayOfPtr, 0)->header);
  const Object points = Own(&RuntimeCreateStructureArray("Point", 1, 8, 0)->header);
  // The path before the colon leads to the offending value: {"a"} for a String key, {?} for a Text
  // key and [1] for an index. Arrays of an unsupported element type are refused as a whole, so
  // their path has no index.
  const std::pair<Object, const char*> cases[] = {
      {Pair(Box(1), nullptr), "root: Map keys must be Text values"},
      {Pair(Box("a"), AsVariant(Array<double>{1, NAN})),
       R"(root{"a"}[1]: Floating point NaN is not a valid JSON value)"},
      {Pair(Box(Txt("a")), currencies), "root{?}: Currency() is not valid JSON type"},
      {Pair(Box("a"), AsVariant(Array<double>{-INFINITY})),
       R"(root{"a"}[0]: Floating point infinity is not a valid JSON value)"},
      {Box(INFINITY), "root: Floating point infinity is not a valid JSON value"},
      {pointers, "root: Ptr() is not valid JSON type"},
      {points, "root: Structure arrays are not valid JSON types"},
      {Box(UINT64_MAX),
       "root: Value 18446744073709551615 is outside of the maximum range of an Int64"},
      {Box(Str("\xE9", kNoEncoding)), "root: String is not valid UTF-8."},
      {New("WeakRef"), "root: WeakRef is not a valid JSON type"},
      {AsVariant(Array<int32_t>::WithBounds(1, 1)),
       "root: Multi-dimensional arrays are not valid JSON types"},
  };
  for (const auto& [value, message] : cases) {
    EXPECT_EQ(Generate(value), "");
    EXPECT_RAISED("InvalidArgumentException", message);
  }

  // The newer generator refuses a String without an encoding even when it is plain ASCII, whereas
  // the classic one takes its bytes as UTF-8 and fails only if they are not valid.
  EXPECT_FALSE(GenerateJSON(ToAuto(Array<String>{Str("a", kNoEncoding)})));
  EXPECT_RAISED("Vell.Core.InvalidArgumentException",
                "root[0]: String value does not have a specified encoding.");
}

// The application's only reference to what is being written goes while it is written: the
// conversion of an object in it lets the dictionary or the array go.
TEST(JSON, KeepsWhatItWritesWhenAConversionLetsItGo) {
  // Static so that the lambda, which captures nothing, can reach it.
  static Object sHeld;
  RuntimeClass* const forgetful =
      Define({.name = "Forgetful", .methods = {{"Operator_Convert", "%s%", [](RuntimeObject*) {
                                                  // Drops the last reference in the middle of
                                                  // generation. "b" is still to be written then, so
                                                  // the generator must hold the container itself or it
                                                  // would read freed memory.
                                                  sHeld = nullptr;
                                                  return Str("gone").Release();
                                                }}}});
  sHeld = Pair(Box("a"), New("Forgetful"));
  dictionaryValueSetter(sHeld, Box("b"), Box(2));
  EXPECT_EQ(Generate(sHeld.Get()), R"({"a":"gone","b":2})");

  sHeld = AsVariant(Array<Object>{New("Forgetful"), Box(3)});
  EXPECT_EQ(Generate(sHeld.Get()), R"(["gone",3])");
  // Safe to destroy only now: the conversions have cleared sHeld, and with it went the last
  // instance of the class.
  RuntimeDestroyClass(forgetful);
}

TEST(JSON, LaysTheTextOutAsAsked) {
  const Object value = Parse(R"({"a": [1.256, []], "b": 2})");
  // Two decimals turn 1.256 into 1.26 but leave the integer 2 alone, and an indentation of 1 adds
  // one space per level. The compact form below ignores its indentation of 9 and ends without a
  // line break.
  EXPECT_EQ(Take(GenerateJSONStringWithOptions(value, false, 2, 1)),
            "{\n \"a\": [\n  1.26,\n  [\n\n  ]\n ],\n \"b\": 2\n}\n");
  EXPECT_EQ(Take(GenerateJSONStringWithOptions(value, true, 0, 9)), R"({"a":[1,[]],"b":2})");
  // The format applies to the number as it would for display, so its thousands separator ends up
  // in the text: 1234.5 becomes 1,234.50.
  EXPECT_EQ(Take(GenerateJSONString(Parse("[1234.5]"), Str("#,##0.00"), true)),
            "[\n    1,234.50\n]\n");

  // An indentation this wide cannot be allocated, and the size computed from it must not wrap
  // round to a small number. The call has to fail with an exception instead.
  EXPECT_FALSE(GenerateJSONStringWithOptions(value, false, -1, INT64_MAX));
  EXPECT_RAISED("OutOfMemoryException");
}

}  // namespace
}  // namespace test
