// Vell.Core.Dictionary, the newer API's map from Auto keys to Auto values.
#pragma once

#include <cstdint>

#include "core/object/class_decl.h"
#include "values/auto/auto.h"
#include "values/dictionary/ordered_pairs.h"
#include "vell/dictionary.h"

namespace vell {

struct DictionaryData : RuntimeObject {
  OrderedPairs<AutoRef> pairs;
  // For a clone, the dictionary whose CompareKeys handler orders it. Otherwise Nil.
  ObjectHandle orderedBy;
  // Changes with every change, a replaced value included.
  uint64_t mutations = 0;
};

// Its event 0 is CompareKeys: int64_t (dictionary, RuntimeAuto a, RuntimeAuto b).
extern ClassDecl<DictionaryData> VellDictionaryClass;

// The key or value at an index in key order, with a reference for the caller. A Nil dictionary and
// a bad index give Nil and raise nothing.
RuntimeAuto Debugger_DictionaryKeyByIndex(RuntimeObject* dict, int64_t index);
RuntimeAuto Debugger_DictionaryValueByIndex(RuntimeObject* dict, int64_t index);

}  // namespace vell
