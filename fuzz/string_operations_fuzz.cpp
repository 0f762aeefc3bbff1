/*
 * Cuts, splits, searches and replaces in a String made from the input, and aborts where two ways
 * to the same answer disagree. The input supplies an encoding, two patterns and two numbers, and
 * what is left becomes the text. CheckCutting and CheckFields compare results with one another,
 * while most later calls only have the form of their result looked at by Checked.
 */
#include "fuzz/strings.h"
#include "standin/arrays.h"
#include "vell/string_functions.h"

using namespace fuzz;
using namespace standin;

namespace {

void CheckCutting(const String& text, int64_t start, int64_t count) {
  Checked(StringDBCSMid3(text, start, count));
  Checked(StringMid3(text, start, count));
  Checked(StringDBCSRight(text, count));
  // The two parts must join to the whole text, as "ab" and "cde" do for a cut at 2, even if start
  // lies past the end.
  if (start >= 0) {
    const String left = Checked(StringDBCSLeft(text, start));
    Require(Bytes(left) + Bytes(Checked(StringMiddle(text, start))) == Bytes(text));
  }
  for (const auto function : {runTrim, StringUCase, StringLCase, StringTitleCase}) {
    Checked(function(text));
  }
  StringDBCSAsc(text);
  Require(StringLen(Checked(StringJoin(Own(StringSplit(text, nullptr)), nullptr))) ==
          StringLen(text));
}

// Every way of finding the separator has to find the same ones.
void CheckFields(const String& text, const String& separator) {
  const std::vector<std::string> fields = Strings(Own(StringSplit(text, separator)));
  Require(StringCountFields(text, separator) == std::ssize(fields));
  Require((StringInStr(1, text, separator) > 0) == (fields.size() > 1));

  std::string rest;
  for (const std::string& field : fields) rest += field;
  Require(Bytes(Checked(StringReplaceAll(text, separator, nullptr))) == rest);
  // Fields are counted from one, so the number of fields is also the number of the last.
  Require(Bytes(Checked(StringNthField(text, separator, std::ssize(fields)))) == fields.back());
  // Without a match, find gives npos, and adding 1 wraps it to the 0 expected here. A match at
  // offset 3 becomes position 4.
  Require(StringInStrB(1, text, separator) ==
          static_cast<int64_t>(Bytes(text).find(Bytes(separator)) + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr size_t kMaxPatternLength = 16;
  FuzzedDataProvider input(data, size);
  // The first call also binds the classes, so it has to come before the Strings are made.
  const uint32_t encoding = PickEncoding(input);
  const auto pickPattern = [&] {
    const uint32_t label = input.ConsumeBool() ? encoding : PickEncoding(input);
    return Str(input.ConsumeRandomLengthString(kMaxPatternLength), label);
  };
  // A one-byte number often falls within the text or just past its ends, which an eight-byte one
  // seldom does.
  const auto pickNumber = [&] {
    return input.ConsumeBool() ? input.ConsumeIntegral<int8_t>() : input.ConsumeIntegral<int64_t>();
  };
  const String find = pickPattern();
  const String replacement = pickPattern();
  const int64_t start = pickNumber();
  const int64_t count = pickNumber();
  const String text = Str(input.ConsumeRemainingBytesAsString(), encoding);

  CheckCutting(text, start, count);
  if (text && find) CheckFields(text, find);
  for (const auto function : {StringReplace, StringReplaceAll, StringReplaceB, StringReplaceAllB}) {
    Checked(function(text, find, replacement));
  }
  for (const auto function : {RuntimeAddString, RuntimeReplaceLineEndings, StringLastField}) {
    Checked(function(text, find));
  }
  Checked(StringJoin(Own(StringSplitB(text, find)), replacement));
  StringDBCSInStr(start, text, find);
  StringExtends_EndsWith(text, find, count, nullptr);
  Require(RuntimeStringCompare(text, Str(Bytes(text), encoding)) == 0);
  RuntimeStringCompare(text, find);
  return 0;
}
