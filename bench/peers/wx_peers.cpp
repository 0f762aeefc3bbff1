// The rows that wxWidgets is measured on too, done with its own types. It has no JSON parser of
// its own.

#include <wx/arrstr.h>
#include <wx/hashmap.h>
#include <wx/object.h>
#include <wx/string.h>

#include <vector>

#include "bench/comparison.h"
#include "bench/inputs.h"
#include "bench/window_costs.h"

namespace bench {
namespace {

constexpr char kWx[] = "wxWidgets";
constexpr int32_t kKeyCount = 200'000;

WX_DECLARE_STRING_HASH_MAP(wxString, StringTable);

const Peer kSplitAndJoin("Split and Join of 200,000 fields", kWx, [](benchmark::State& state) {
  const wxString text = wxString::FromUTF8(CommaFields(200'000));
  // Without an escape character, as the language's Split has none.
  for (auto _ : state) benchmark::DoNotOptimize(wxJoin(wxSplit(text, ',', '\0'), ',', '\0'));
});

// Keys that are equal to the stored ones, but not the same strings, as on our side.
const Peer kStringKeys("Dictionary: set and get 200,000 String keys", kWx,
                       [](benchmark::State& state) {
                         std::vector<wxString> keys;
                         for (int32_t i = 0; i < 2 * kKeyCount; ++i) {
                           keys.push_back(wxString::FromUTF8(KeyWord(i % kKeyCount)));
                         }
                         for (auto _ : state) {
                           StringTable table;
                           for (int32_t i = 0; i < kKeyCount; ++i) table[keys[i]] = keys[i];
                           for (int32_t i = 0; i < kKeyCount; ++i) {
                             benchmark::DoNotOptimize(table.find(keys[kKeyCount + i]));
                           }
                         }
                       });

const Peer kCreation("create and destroy a small object", kWx, [](benchmark::State& state) {
  for (auto _ : state) delete new wxObject;
});

const WindowPeer kWindow(kWx, "wx_window");

}  // namespace
}  // namespace bench
