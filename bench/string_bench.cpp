/*
 * Times the library's string functions, some against a C library that does the same job and some
 * against themselves on a tenth of the input, which shows whether their cost stays linear. Each
 * workload builds its long text before the benchmark loop, so that only the string work is timed.
 * The functions that return a Workload take the size as a parameter, so one body serves both sides
 * of a scaling row.
 */
#include <glib.h>
#include <iconv.h>

#include <cstring>
#include <string>

#include "bench/comparison.h"
#include "bench/inputs.h"
#include "standin/class_builder.h"
#include "vell/array.h"
#include "vell/encoding.h"
#include "vell/string_functions.h"

namespace bench {
namespace {

using namespace standin;

constexpr size_t kMegabyte = 1 << 20;
constexpr char kAbsentWord[] = "Tempest";

// Adds whole sentences until the size is reached, so the text can run over by part of a sentence
// but never ends inside a multibyte character.
std::string Prose(size_t size) {
  std::string text;
  while (text.size() < size)
    text += "The temperate café by the river served crème brûlée, 日本茶. ";
  return text;
}

Workload SplitAndJoin(int fields) {
  return [fields](benchmark::State& state) {
    const String text = Str(CommaFields(fields));
    const String comma = Str(",");
    for (auto _ : state) Own(StringJoin(Own(StringSplit(text, comma)), comma));
  };
}

// The prose has "The" and "the" but no "THE", so there is something to replace only when case is
// ignored.
Workload ReplaceAll(size_t size) {
  return [size](benchmark::State& state) {
    const String text = Str(Prose(size));
    for (auto _ : state) Own(StringReplaceAll(text, Str("THE"), Str("a")));
  };
}

// There are blanks on both sides of one letter, so a megabyte for each side makes the 2 MB in the
// row's name.
Workload Trim(size_t blanks) {
  return [blanks](benchmark::State& state) {
    const String text = Str(std::string(blanks, ' ') + "é" + std::string(blanks, '\t'));
    for (auto _ : state) Own(runTrim(text));
  };
}

const Comparison kSplitAndJoin(
    "Split and Join of 200,000 fields", SplitAndJoin(200'000), "g_strsplit and g_strjoinv",
    [](benchmark::State& state) {
      const std::string text = CommaFields(200'000);
      for (auto _ : state) {
        // Every field is a separate allocation, and freeing them is part of the time.
        gchar** fields = g_strsplit(text.c_str(), ",", -1);
        g_free(g_strjoinv(",", fields));
        g_strfreev(fields);
      }
    },
    1.25);

const Comparison kSearch(
    "InStr, a miss in 2 MB",
    [](benchmark::State& state) {
      const String text = Str(Prose(2 * kMegabyte));
      // Ignoring case, "temperate" agrees with this word for five letters before it fails, so each
      // sentence offers a near miss and the search runs to the end of the text.
      const String word = Str(kAbsentWord);
      for (auto _ : state) benchmark::DoNotOptimize(StringInStr(1, text, word));
    },
    "strcasestr",
    [](benchmark::State& state) {
      const std::string text = Prose(2 * kMegabyte);
      for (auto _ : state) benchmark::DoNotOptimize(strcasestr(text.c_str(), kAbsentWord));
    },
    2);

const Comparison kConversion(
    "convert 2 MB from UTF-8 to UTF-16",
    [](benchmark::State& state) {
      const String text = Str(Prose(2 * kMegabyte));
      const Object utf16 = Own(getInternetTextEncoding(Str("UTF-16")));
      for (auto _ : state) Own(StringConvertEncoding(text, utf16));
    },
    "iconv",
    [](benchmark::State& state) {
      std::string text = Prose(2 * kMegabyte);
      // Twice the bytes is always enough: an ASCII byte becomes two, and longer sequences grow by
      // less or shrink.
      std::string converted(2 * text.size(), '\0');
      const iconv_t descriptor = iconv_open("UTF-16LE", "UTF-8");
      for (auto _ : state) {
        // iconv moves both pointers and lowers both counts, so each pass has to set them afresh.
        char* in = text.data();
        char* out = converted.data();
        size_t left = text.size();
        size_t room = converted.size();
        iconv(descriptor, &in, &left, &out, &room);
      }
      iconv_close(descriptor);
    },
    1.2);

// Linear work gives about 10, a little more once the data outgrows a cache; quadratic work 100.
constexpr double kLinear = 20;

const Comparison kSplitScales("Split and Join of 1,000,000 fields", SplitAndJoin(1'000'000),
                              "of a tenth of them", SplitAndJoin(100'000), kLinear);
const Comparison kReplaceAllScales("ReplaceAll in 1 MB", ReplaceAll(kMegabyte), "in a tenth of it",
                                   ReplaceAll(kMegabyte / 10), kLinear);
const Comparison kTrimScales("Trim of 2 MB of blanks", Trim(kMegabyte), "of a tenth of them",
                             Trim(kMegabyte / 10), kLinear);

}  // namespace
}  // namespace bench
