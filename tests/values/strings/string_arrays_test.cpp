/*
 * Exercises splitting strings into arrays, joining them again and converting arrays of Text.
 * Results are compared as bytes together with their encoding, because a wrong label would spoil
 * text whose bytes are right. A simple splitter written here serves as the reference for the byte
 * and text variants, and joining must restore the source. The last test chains these functions
 * with trimming, case and line-ending conversion on a small file.
 */
#include "standin/arrays.h"
#include "tests/support/process.h"
#include "tests/support/runtime.h"
#include "tests/support/strings.h"
#include "vell/encoding.h"
#include "vell/number.h"
#include "vell/string_functions.h"

namespace test {
namespace {

// Takes over the array and gives up its strings one by one, so neither may be used by the caller
// afterwards.
std::vector<Labelled> TakeFields(RuntimeArray* array) {
  std::vector<Labelled> fields;
  for (String& field : Elements<String>(Own(array))) {
    fields.push_back(TakeLabelled(field.Release()));
  }
  return fields;
}

TEST(StringSplit, KeepsEmptyFieldsAndTheSourcesEncoding) {
  // The delimiter is not in the source's encoding, yet matches, and matches "X" as well: "яxXbx"
  // has three separators and so four fields, two of them empty.
  for (const uint32_t encoding : {kUTF8, kUTF16, kUTF32BE, kShiftJIS, kKOI8R}) {
    const String source = StrIn(encoding, "яxXbx");
    EXPECT_THAT(
        TakeFields(StringSplit(source, Str("x"))),
        ElementsAre(In(encoding, "я"), In(encoding, ""), In(encoding, "b"), In(encoding, "")));
    EXPECT_EQ(TakeLabelled(StringJoin(Own(StringSplit(source, Str("x"))), Str("-"))),
              In(encoding, "я--b-"));
  }
  // The byte variant minds case and leaves "bXc" whole.
  EXPECT_THAT(Strings(Own(StringSplitB(Str("axbXc"), Str("x")))), ElementsAre("a", "bXc"));
  EXPECT_THAT(Strings(Own(StringSplit(nullptr, Str("x")))), IsEmpty());
}

// The fields between the separators, found left to right; every field is there, empty ones too.
std::vector<std::string> NaiveFields(std::string_view text, std::string_view separator) {
  // The separator must not be empty, or the search would stay at one place forever. ",a,,b," at
  // "," gives "", "a", "", "b", "", while ",,," at ",," gives "" and ",".
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    const size_t match = text.find(separator, start);
    // Without a match the length is huge, and substr cuts it to what remains, which is the last
    // field.
    fields.emplace_back(text.substr(start, match - start));
    if (match == std::string_view::npos) return fields;
    start = match + separator.size();
  }
}

TEST(StringSplit, CutsAtEverySeparatorAndKeepsEveryEmptyField) {
  using namespace std::string_literals;
  // The s suffix keeps the null bytes, which a plain literal would end at.
  const std::string texts[] = {"a", ",", ",,", "a,", ",a", ",a,,b,", "a,b,c", ",,,", "\0,\0"s};
  const std::string separators[] = {",", ",,", "\0"s, "\xFF", "a", "a,"};
  for (const std::string& separator : separators) {
    for (std::string text : texts) {
      // Commas in the table stand for the separator's first byte, so "\xFF" and the null byte do
      // occur in the texts. The loop copies the text, which leaves the table intact.
      std::ranges::replace(text, ',', separator.front());
      SCOPED_TRACE(testing::Message() << Bytes(Str(text)) << " at " << Bytes(Str(separator)));
      const std::vector<std::string> fields = NaiveFields(text, separator);
      // Carries no encoding, since "\xFF" would be malformed as UTF-8.
      const String source = Str(text, kNoEncoding);
      const String cut = Str(separator, kNoEncoding);
      EXPECT_THAT(Strings(Own(StringSplitB(source, cut))), testing::ElementsAreArray(fields));
      EXPECT_THAT(Strings(Own(StringSplit(source, cut))), testing::ElementsAreArray(fields));
      EXPECT_EQ(StringCountFieldsB(source, cut), std::ssize(fields));
      for (size_t i = 0; i < fields.size(); ++i) {
        // Fields are numbered from 1; one number past the last gives null, unlike an empty field
        // inside the text.
        EXPECT_EQ(Take(StringNthFieldB(source, cut, static_cast<int64_t>(i) + 1)), fields[i]);
      }
      EXPECT_EQ(StringNthFieldB(source, cut, std::ssize(fields) + 1), nullptr);
      EXPECT_EQ(Bytes(Own(StringJoin(Own(StringSplitB(source, cut)), cut))), text);
    }
  }
}

TEST(StringSplit, CountsEveryFieldOfALongText) {
  // Lengths on either side of 16 bytes and of 255 times that, all separators or one in five.
  for (const size_t length : {15, 16, 17, 33, 4079, 4080, 4081, 4096 * 3 + 5, 70'000}) {
    for (const size_t every : {1, 5}) {
      std::string text(length, '\xFF');
      // With 17 bytes and a comma in five, commas stand at 4, 9 and 14, which makes 17 / 5 + 1 = 4
      // fields, the last holding two bytes.
      for (size_t i = every - 1; i < length; i += every) text[i] = ',';
      SCOPED_TRACE(testing::Message() << length << " bytes, a comma in " << every);
      const int64_t fields = static_cast<int64_t>(length / every) + 1;
      const String source = Str(text, kNoEncoding);
      const Array<String> split(Own(StringSplit(source, Str(","))));
      EXPECT_EQ(StringCountFields(source, Str(",")), fields);
      EXPECT_EQ(StringCountFieldsB(source, Str(",")), fields);
      ASSERT_EQ(split.Count(), fields);
      EXPECT_THAT(Strings(split.Get()), testing::ElementsAreArray(NaiveFields(text, ",")));
      EXPECT_EQ(Bytes(Own(StringJoin(split, Str(",")))), text);
    }
  }
}

// Characters stay whole whatever their size: "😀" takes two units in UTF-16 and "ア" two bytes in
// Shift-JIS. The byte variant cuts "é" into two single bytes, which then carry no encoding.
TEST(StringSplit, GivesWholeCharactersForAnEmptyDelimiter) {
  for (const uint32_t encoding : {kUTF8, kUTF16, kUTF16BE, kUTF32}) {
    EXPECT_THAT(TakeFields(StringSplit(StrIn(encoding, "é😀"), nullptr)),
                ElementsAre(In(encoding, "é"), In(encoding, "😀")));
  }
  EXPECT_THAT(TakeFields(StringSplit(StrIn(kShiftJIS, "aア"), nullptr)),
              ElementsAre(In(kShiftJIS, "a"), In(kShiftJIS, "ア")));
  EXPECT_THAT(TakeFields(StringSplitB(Str("é"), nullptr)),
              ElementsAre(Labelled{"\xC3", kNoEncoding}, Labelled{"\xA9", kNoEncoding}));
}

TEST(StringJoin, LosesNeitherAnItemsTextNorTheDelimiters) {
  // Only parts that add text decide the encoding. One MacRoman item keeps its encoding beside an
  // unused "→", and a UTF-16 comma between ASCII items still gives ASCII. Where KOI8-R items meet
  // a Windows-1252 delimiter, the parts are converted so that no character is lost. Bytes that
  // cannot be converted, as in the last row, are appended unchanged.
  const struct {
    std::vector<Labelled> items;
    Labelled delimiter, joined;
  } cases[] = {
      {{}, {","}, {"", kASCII}},
      {{{""}, {""}}, {""}, {"", kASCII}},
      {{In(kMacRoman, "é")}, {"→"}, In(kMacRoman, "é")},
      {{In(kMacRoman, "é"), {"я"}}, {",", kASCII}, {"é,я"}},
      {{{"a", kASCII}, {"b", kASCII}}, In(kUTF16, ","), {"a,b", kASCII}},
      {{{"a", kASCII}, {"b", kASCII}}, {"→"}, {"a→b"}},
      {{In(kKOI8R, "я"), In(kKOI8R, "ю")}, In(kWindows1252, "é"), {"яéю"}},
      {{{""}, {"b", kASCII}}, In(kWindows1252, ","), In(kWindows1252, ",b")},
      {{{""}, In(kUTF16BE, "b")}, {""}, In(kUTF16BE, "b")},
      {{{"a", kASCII}, {"é"}, {"b", kASCII}}, {",", kASCII}, {"a,é,b"}},
      {{{"a", kASCII}, {"é"}, In(kWindows1252, "ü")}, {",", kASCII}, {"a,é,ü"}},
      {{In(kWindows1252, "ü"), {"a", kASCII}, {"é"}}, {",", kASCII}, {"ü,a,é"}},
      {{In(kUTF16LE, "a"), {"b", kASCII}}, {",", kASCII}, {"a,b"}},
      {{{"a"}, {"\xA4\x40", kUnconvertibleBig5}}, {","}, {"a,\xA4\x40"}},
  };
  for (const auto& [items, delimiter, joined] : cases) {
    const Array<String> array;
    for (const Labelled& item : items) array.Append(item.Make());
    EXPECT_EQ(TakeLabelled(StringJoin(array, delimiter.Make())), joined);
  }
  EXPECT_EQ(StringJoin(nullptr, Str(",")), nullptr);
}

TEST(StringArrayFromTextArray, GivesUTF8AndAnEmptyArrayForNil) {
  EXPECT_THAT(TakeFields(RuntimeStringArrayFromTextArray(TextArray({"é😀", "", "b"}))),
              ElementsAre(Labelled{"é😀"}, In(kUTF8, ""), Labelled{"b"}));

  // Nil raises an exception and records a failed check, yet an array still comes back, so a caller
  // can go on.
  RuntimeArray* forNil = RuntimeStringArrayFromTextArray(nullptr);
  EXPECT_RAISED("NilObjectException");
  EXPECT_THAT(TakeFields(forNil), IsEmpty());
  EXPECT_THAT(TakeFailedChecks(), testing::Contains("arr"));
}

TEST(StringFunctions, CleanUpAWindowsCSVFile) {
  // Mixes three kinds of line ending, padding with spaces, a tab and a no-break space, and letters
  // whose capitals lie in other parts of the code page.
  const std::string csv = " café ; 3.5\r\nœuf\u00A0;12 \rcrème brûlée;\t-0.25\nžluna ÿ;1e2";
  WriteFile(TemporaryPath("in.csv"), RunProgram({"iconv", "-t", "CP1252"}, csv).output);

  const String raw = Str(ReadFile(TemporaryPath("in.csv")), kNoEncoding);
  // Only labels the bytes, which iconv has already written in this code page; converting them here
  // would garble them.
  const String text =
      Own(StringSetEncoding(raw, Own(getInternetTextEncoding(Str("windows-1252")))));
  const String lineFeed = Own(RuntimeEndOfLine(nullptr));
  // Splitting at a single line feed works only after the endings are made alike; otherwise "\r\n"
  // would leave a stray "\r" and a lone "\r" would not cut.
  const Array<String> rows(
      Own(StringSplit(Own(RuntimeReplaceLineEndings(text, lineFeed)), lineFeed)));
  double total = 0;
  for (int32_t i = 0; i < rows.Count(); ++i) {
    const Array<String> cells(Own(StringSplit(rows.At(i), Str(";"))));
    // Set takes the value first and the index second.
    cells.Set(Own(StringUCase(Own(runTrim(cells.At(0))))), 0);
    cells.Set(Own(runTrim(cells.At(1))), 1);
    // Adds 3.5 + 12 - 0.25 + 100, so "1e2" must be read with its exponent.
    total += StringVal(cells.At(1));
    rows.Set(Own(StringJoin(cells, Str(","))), i);
  }
  const String joined = Own(StringJoin(rows, lineFeed));

  EXPECT_EQ(total, 115.25);
  // Case conversion, trimming and joining must not have changed the encoding on the way; the
  // conversion comes only afterwards, for the comparison.
  EXPECT_EQ(joined->mEncoding, kWindows1252);
  EXPECT_EQ(TakeLabelled(StringConvertEncoding(joined, Own(EncodingsGetter(1)))),
            Labelled{"CAFÉ,3.5\nŒUF,12\nCRÈME BRÛLÉE,-0.25\nŽLUNA Ÿ,1e2"});
}

}  // namespace
}  // namespace test
