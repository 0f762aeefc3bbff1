/*
 * Times parsing and generating JSON against yajl, on the text that JSONRecords builds for both
 * sides. Generate walks a yajl tree and sends each value to a generator, which makes it the
 * counterpart of GenerateJSONString. The generation row parses its records once, before the loop.
 */
#include <yajl/yajl_gen.h>
#include <yajl/yajl_tree.h>

#include <cstring>
#include <string>

#include "bench/comparison.h"
#include "bench/inputs.h"
#include "standin/values.h"
#include "vell/json.h"

namespace bench {
namespace {

using namespace standin;

void GenerateString(yajl_gen out, const char* text) {
  yajl_gen_string(out, reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

// Recurses into objects and arrays, so the depth of the calls follows the nesting of the value.
void Generate(yajl_gen out, yajl_val value) {
  if (YAJL_IS_OBJECT(value)) {
    yajl_gen_map_open(out);
    for (size_t i = 0; i < value->u.object.len; ++i) {
      GenerateString(out, value->u.object.keys[i]);
      Generate(out, value->u.object.values[i]);
    }
    yajl_gen_map_close(out);
  } else if (YAJL_IS_ARRAY(value)) {
    yajl_gen_array_open(out);
    for (size_t i = 0; i < value->u.array.len; ++i) Generate(out, value->u.array.values[i]);
    yajl_gen_array_close(out);
  } else if (YAJL_IS_STRING(value)) {
    GenerateString(out, value->u.string);
  } else if (YAJL_IS_INTEGER(value)) {
    // yajl marks an integer as a valid double too, so this test has to come first, or an id would
    // be written as a double.
    yajl_gen_integer(out, value->u.number.i);
  } else if (YAJL_IS_DOUBLE(value)) {
    yajl_gen_double(out, value->u.number.d);
  } else {
    // The records hold no null, so only true and false get here.
    yajl_gen_bool(out, YAJL_IS_TRUE(value));
  }
}

const Comparison kParsing(
    "JSON: parse and release 4 MB of small records",
    [](benchmark::State& state) {
      const String text = Str(JSONRecords());
      // The parsed tree is a temporary, so its release falls within the timed iteration, as
      // yajl_tree_free does in the baseline.
      for (auto _ : state) Own(ParseJSONString(text));
    },
    "yajl_tree_parse and free",
    [](benchmark::State& state) {
      const std::string text = JSONRecords();
      for (auto _ : state) yajl_tree_free(yajl_tree_parse(text.c_str(), nullptr, 0));
    },
    1.0);

const Comparison kGeneration(
    "JSON: generate 4 MB of small records",
    [](benchmark::State& state) {
      const Object records = Own(ParseJSONString(Str(JSONRecords())));
      for (auto _ : state) Own(GenerateJSONString(records, nullptr, false));
    },
    "yajl's generator",
    [](benchmark::State& state) {
      yajl_val records = yajl_tree_parse(JSONRecords().c_str(), nullptr, 0);
      for (auto _ : state) {
        // A generator that has completed its top-level value accepts no more, so each iteration
        // needs a new one.
        yajl_gen out = yajl_gen_alloc(nullptr);
        Generate(out, records);
        yajl_gen_free(out);
      }
      yajl_tree_free(records);
    },
    2);

}  // namespace
}  // namespace bench
